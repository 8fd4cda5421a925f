/*
 * Builds scene objects in code: the world creates a named object, components are added and set,
 * and a reference to the new piece comes back for the caller to go on with. Pictures and buttons
 * need a parent object, such as the one addCanvas returns, and addButton is addImage with a button
 * put on the same object.
 */
#include "game/scenes/SceneKit.h"

#include "game/core/SoundManager.h"

namespace rt {

namespace {
constexpr int kVoiceOverLines = 35;  // indices 0..31 play in the missions, 32..34 by scene values
}  // namespace

SoundManager& addSoundManager(eng::World& w) {
  eng::GameObject& root = w.createObject("SoundManager");
  auto& sm = root.AddComponent<SoundManager>();
  // Gives each source a child object of its own under root; the loop flag parts the sources that
  // repeat their clip from those that play it once.
  auto source = [&](const char* name, bool loop) {
    auto& s = w.createObject(name, &root).AddComponent<eng::AudioSource>();
    s.loop = loop;
    s.volume = 1.0f;
    return eng::Ref<eng::AudioSource>(&s);
  };
  sm.effectSource = source("effectSource", false);
  sm.effectSource2 = source("effectSource2", false);
  sm.effectSource3 = source("effectSource3", false);
  sm.effectSource4 = source("effectSource4", false);
  sm.loopSource = source("loopSource", true);
  sm.loopSource2 = source("loopSource2", true);
  sm.loopSource3 = source("loopSource3", true);

// One assignment per slot of the list, with the member's own name as the clip name, so a slot
// added to the list is filled too.
#define RT_FILL_CLIP(n) sm.n = eng::makeClip(#n);
  RT_SOUND_SLOTS(RT_FILL_CLIP, RT_SOUND_NOTHING)
#undef RT_FILL_CLIP
  // Named like the built sound files ("VoiceOvers_3"), so the window plays the real sounds.
  auto fill = [](eng::List<eng::ClipRef>& list, const std::string& slot, int n) {
    // Counts from 0: cheersVO with 5 gives cheersVO_0 to cheersVO_4.
    for (int i = 0; i < n; ++i) list.push_back(eng::makeClip(slot + "_" + std::to_string(i)));
  };
  fill(sm.VoiceOvers, "VoiceOvers", kVoiceOverLines);
  sm.praise = {3, 4, 6, 7, 8, 16, 28};  // as the shipped sound manager has them
  fill(sm.cheersVO, "cheersVO", 5);
  fill(sm.swoop, "swoop", 3);
  fill(sm.dinoSounds, "dinoSounds", 3);
  return sm;
}

}  // namespace rt

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"

namespace rt {

eng::Camera& addMainCamera(eng::World& w, float orthographicSize) {
  eng::GameObject& o = w.createObject("Main Camera");
  o.tag = "MainCamera";
  o.transform.setLocalPosition({0, 0, -10});
  auto& cam = o.AddComponent<eng::Camera>();
  cam.orthographicSize = orthographicSize;
  return cam;
}

eng::GameObject& addCanvas(eng::World& w, const std::string& name, eng::Camera& camera, int sortingOrder) {
  eng::GameObject& o = w.createObject(name);
  o.setLayer(5);  // UI
  auto& c = o.AddComponent<eng::Canvas>();
  c.renderCamera = eng::Ref<eng::Camera>(&camera);
  c.sortingOrder = sortingOrder;
  c.matchWidthOrHeight = 0.5f;
  o.AddComponent<eng::RectTransform>();
  return o;
}

eng::Image& addImage(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite,
                     eng::vec2 pos, eng::vec2 size) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.setLayer(5);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  // The size serves twice, for the rectangle and for the sprite's pixels, so the two agree.
  return o.AddComponent<eng::Image>(eng::Sprite::fromPixels(sprite, size));
}

eng::Image& addFullImage(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.setLayer(5);
  auto& rt = o.AddComponent<eng::RectTransform>();
  // Anchors at the parent's corners with a size delta of 0 make the rectangle equal to the
  // parent's at any size; the 1920 by 1080 below is only the sprite's.
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  auto& img = o.AddComponent<eng::Image>(eng::Sprite::fromPixels(sprite, {1920, 1080}));
  // A picture over the whole parent that took presses would keep them from what lies behind it.
  img.raycastTarget = false;
  return img;
}

eng::Button& addButton(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite,
                       eng::vec2 pos, eng::vec2 size) {
  eng::Image& img = addImage(w, parent, name, sprite, pos, size);
  // The button shares the picture's object, and addImage, unlike addFullImage, leaves
  // raycastTarget as it is.
  auto& b = img.gameObject().AddComponent<eng::Button>();
  b.targetGraphic = eng::Ref<eng::Graphic>(&img);
  return b;
}

}  // namespace rt
