// The shipped scene files: every scene of the build list loads, the sound manager prefab
// holds what the scripts expect, the title scene has its objects and bindings, and every
// registered script can be set up from a file.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "game/core/SoundManager.h"
#include "game/game.h"
#include "game/registry.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

// One world goes through the whole build list in turn, so each scene is loaded on top of what the
// one before it left behind. The error log is read once at the end and covers all of them;
// SCOPED_TRACE names the scene in the other failures.
TEST(ShippedScenes, EveryBuildListSceneLoadsWithItsSoundManager) {
  const auto list = buildList();
  // A scene added to or taken from the build list needs this number changed too.
  ASSERT_EQ(list.size(), 27u);
  GameWorld gw;
  for (const eng::SceneEntry& e : list) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(gw->loadSceneNow(e.index));
    gw.frames(2);
    EXPECT_EQ(gw->activeScene().index, e.index);
    EXPECT_EQ(gw->activeScene().name, e.name);
    const eng::GameObject* sm = gw->find("SoundManager");
    ASSERT_NE(sm, nullptr);
    // Compares addresses: the static instance must be the very component found in the running
    // scene, not one left from an earlier scene.
    EXPECT_EQ(SoundManager::instance.get(), sm->findComponent<SoundManager>());
    // Each scene except the one at index 0 must hold an object with the scene's own name, as
    // RiverPicking does.
    if (e.index != 0) {
      EXPECT_NE(gw->find(e.name), nullptr) << "the stand-in's object";
    }
  }
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The prefab sets up the sound manager exactly like the code helper that tests use.
TEST(ShippedScenes, TheSoundManagerPrefabMatchesTheCodeBuiltOne) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("Loading"));
  // Fetched before the second manager is built, so the lookup by name cannot meet the code-built
  // one.
  const SoundManager& fromFile = *gw->find("SoundManager")->findComponent<SoundManager>();
  SoundManager* fromCode = nullptr;
  gw->build([&] { fromCode = &addSoundManager(gw.world()); });

// The field's name does double duty: #n turns it into text, so a source field must point at the
// child of SoundManager that bears the same name. Loop and volume are then compared with the
// code-built manager's source.
#define RT_SAME_SOURCE(n)                                              \
  ASSERT_TRUE(fromFile.n) << #n;                                       \
  EXPECT_EQ(fromFile.n->gameObject().path(), "SoundManager/" #n);      \
  EXPECT_EQ(fromFile.n->loop, fromCode->n->loop) << #n;                \
  EXPECT_EQ(fromFile.n->volume, fromCode->n->volume) << #n;
  RT_SOUND_SOURCES(RT_SAME_SOURCE)
#undef RT_SAME_SOURCE
  auto sameClip = [](const eng::ClipRef& a, const eng::ClipRef& b, const std::string& slot) {
    // The ASSERT leaves only this lambda, so an empty slot is reported and the remaining slots are
    // still compared.
    ASSERT_TRUE(a && b) << slot;
    // Name and length decide, not identity: the two managers need not share one clip object.
    EXPECT_EQ(a->name, b->name) << slot;
    EXPECT_EQ(a->length, b->length) << slot;
  };
  auto sameList = [&](const eng::List<eng::ClipRef>& a, const eng::List<eng::ClipRef>& b, const std::string& slot) {
    // Equal counts are required first, since the loop indexes both lists by the length of the
    // first. Entries are reported with their place, as in "slot[2]".
    ASSERT_EQ(a.count(), b.count()) << slot;
    for (int i = 0; i < a.count(); ++i) sameClip(a[i], b[i], slot + "[" + std::to_string(i) + "]");
  };
#define RT_SAME_CLIP(n) sameClip(fromFile.n, fromCode->n, #n);
#define RT_SAME_LIST(n) sameList(fromFile.n, fromCode->n, #n);
  // Calls the first macro for the single clips and the second for the lists; both paste the slot's
  // name into the code and into the failure text.
  RT_SOUND_SLOTS(RT_SAME_CLIP, RT_SAME_LIST)
#undef RT_SAME_CLIP
#undef RT_SAME_LIST
}

namespace {

// The expected layout of one element of the title's canvas. The values are compared exactly, so
// they must be written as the scene file has them.
struct UiElement {
  const char* path;
  eng::vec2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
  const char* sprite;  // "" for none
};

// Keeps the order in which the object holds its components. The test compares whole lists, so a
// missing, extra or reordered component fails.
std::vector<std::string> componentNames(const eng::GameObject& o) {
  std::vector<std::string> out;
  for (const auto& c : o.components()) out.push_back(c->typeName());
  return out;
}

}  // namespace

TEST(ShippedScenes, TheTitleSceneHasItsObjectsComponentsAndBindings) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("MainMenu"));
  using V = std::vector<std::string>;
  // The plain transform does not appear among the components, so the empty list of MoneyParticles
  // means an object with nothing added to it.
  const std::pair<const char*, V> objects[] = {
      {"Main Camera", {"Camera"}},
      {"SoundManager", {"SoundManager"}},
      {"GameServices", {"DontDestroy"}},
      {"MusicPlayer", {"BgSoundController"}},
      {"MusicPlayer/BgS", {"AudioSource"}},
      {"AdsManager", {"AdsManagerCustom"}},
      {"Canvas", {"Canvas", "RectTransform"}},
      {"Canvas/Background", {"RectTransform", "Image"}},
      {"Canvas/Logo", {"RectTransform", "Image"}},
      {"Canvas/PlayButton", {"RectTransform", "Image", "Button", "TweenAnimation"}},
      {"Canvas/WorkshopButton", {"RectTransform", "Image", "Button"}},
      {"Canvas/MoneyParticles", {}},
      {"TitleScripts", {"particleControl", "mainemenu", "BackKey"}},
  };
  // findAny is needed because MoneyParticles is switched off in the shipped scene.
  for (const auto& [path, comps] : objects) {
    const eng::GameObject* o = gw->findAny(path);
    ASSERT_NE(o, nullptr) << path;
    EXPECT_EQ(componentNames(*o), comps) << path;
  }
  // The seven paths without a slash in the table above. The table alone would not notice an
  // additional root object; this count does.
  EXPECT_EQ(gw->roots().size(), 7u);
  EXPECT_FALSE(gw->findAny("Canvas/MoneyParticles")->activeSelf());
  EXPECT_EQ(gw->findAny("Main Camera")->tag, "MainCamera");
  EXPECT_EQ(gw->mainCamera()->orthographicSize, 5.4f);
  EXPECT_EQ(gw->findAny("Canvas")->findComponent<eng::Canvas>()->renderCamera.get(), gw->mainCamera());

  const UiElement elements[] = {
      {"Canvas/Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "title_background"},
      {"Canvas/Logo", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 300}, {0, 300}, "title_logo"},
      {"Canvas/PlayButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 360}, {0, -110}, "button_play"},
      {"Canvas/WorkshopButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {-640, -280}, "button_workshop"},
  };
  for (const UiElement& e : elements) {
    const eng::GameObject& o = *gw->findAny(e.path);
    const auto& rt = *o.findComponent<eng::RectTransform>();
    EXPECT_EQ(rt.anchorMin(), e.anchorMin) << e.path;
    EXPECT_EQ(rt.anchorMax(), e.anchorMax) << e.path;
    EXPECT_EQ(rt.sizeDelta(), e.sizeDelta) << e.path;
    EXPECT_EQ(rt.anchoredPosition(), e.anchoredPosition) << e.path;
    EXPECT_EQ(o.layer, 5) << e.path;
    EXPECT_EQ(o.findComponent<eng::Image>()->sprite->name, e.sprite) << e.path;
  }

  const std::tuple<const char*, const char*, const char*> bindings[] = {
      {"Canvas/PlayButton", "particleControl", "forLevel"},
      {"Canvas/WorkshopButton", "mainemenu", "OnPlay"},
  };
  // Exactly one binding is allowed, so a tap makes one call. Both buttons target the same object,
  // TitleScripts, which holds both scripts; the script name in the binding tells which of them is
  // called.
  for (const auto& [button, script, method] : bindings) {
    const auto& b = *gw->findAny(button)->findComponent<eng::Button>();
    ASSERT_EQ(b.onClick.bindings().size(), 1u) << button;
    const eng::EventBinding& binding = b.onClick.bindings()[0];
    EXPECT_EQ(binding.target->gameObject().name, "TitleScripts");
    EXPECT_EQ(binding.scriptName, script);
    EXPECT_EQ(binding.method, method);
    EXPECT_EQ(b.targetGraphic.get(), gw->findAny(button)->findComponent<eng::Image>());
  }
}

namespace {

// Decides whether a scene file can give the field a value. References pass at once and a list is
// judged by its elements, so a list of numbers is settable exactly when a decoder for that number
// type is registered. Only the remaining types are looked up themselves.
bool settable(const eng::FieldType& t) {
  if (t.ref) return true;
  if (t.element) return settable(*t.element);
  return scriptRegistry().decoder(t.type) != nullptr;
}

}  // namespace

TEST(ScriptRegistry, HoldsTheGameScriptsWithFieldsThatFilesCanSet) {
  const eng::ScriptRegistry& r = scriptRegistry();
  for (const char* name : {"SoundManager", "DontDestroy", "BgSoundController", "particleControl", "mainemenu", "Load",
                           "vehicleSelection", "modeSelectio", "LoadNew", "SettingPopup", "PopUpManager",
                           "GrownUpCheck", "AdsManagerCustom", "ShowInterAd", "TweenAnimation"})
    EXPECT_NE(r.find(name), nullptr) << name;
  EXPECT_EQ(r.find("GameManager"), nullptr) << "the game state is not a script";
  // Registered state that only the script itself sets at run time.
  const std::set<std::string> runTimeOnly = {"AdsManagerCustom.bannerView", "AdsManagerCustom.interstitial1",
                                             "RopeBridge.ropeSegments"};
  // Goes through every registered script, not just those named above, so a newly registered one is
  // checked without a line here.
  for (const std::string& name : r.names()) {
    const eng::ScriptType& type = *r.find(name);
    EXPECT_EQ(type.name(), name);
    for (const eng::FieldInfo& f : type.fields()) {
      const std::string field = name + "." + f.name;
      // Works both ways. A field outside the set has count 0 and must be settable;
      // RopeBridge.ropeSegments has count 1 and must not be, so a listed field that gains a
      // decoder fails until it is taken off the list.
      EXPECT_EQ(settable(*f.shape), !runTimeOnly.count(field)) << field;
    }
  }
}
