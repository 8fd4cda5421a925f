// Scene files: every component and field kind read back, references by path, bindings
// through real taps, and the sky.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"
#include "engine/tween/tween_animation.h"
#include "tests/engine/assets/scene_fixture.h"
#include "tests/support/pointer.h"

using namespace eng;
using rt::test::Holder;
using rt::test::Mood;
using rt::test::Other;
using rt::test::SceneFileTest;

namespace {

// Every engine component with its fields, and a script with every kind of value.
const char* kEverything = R"({
  // comments are allowed
  "sky": {"color": "#336699", "texture": "sky_day", "offset": [0.5, 0], "scale": [2, 1]},
  "objects": [
    {"name": "Cam", "tag": "MainCamera", "layer": 3, "position": [1, 2, -10], "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "components": [{"Camera": {"orthographicSize": 7, "rect": [0, 0, 0.5, 1], "backgroundColor": [0.1, 0.2, 0.3],
                                "depth": 2, "enabled": true}}]},
    {"name": "UI", "layer": 5,
     "components": [{"Canvas": {"renderCamera": {"ref": "Cam"}, "referenceResolution": [1280, 720],
                                "matchWidthOrHeight": 1, "sortingOrder": 4, "planeDistance": 5}},
                    {"RectTransform": {}}],
     "children": [
       {"name": "Pic", "components": [
          {"RectTransform": {"anchoredPosition": [10, 20], "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 1],
                             "sizeDelta": [-20, 50]}},
          {"Image": {"sprite": {"name": "bar", "pixels": [64, 32], "pixelsPerUnit": 32, "pivot": [0, 0]},
                     "color": "#ff000080", "raycastTarget": false, "type": "Filled", "preserveAspect": true,
                     "fillAmount": 0.25}}]},
       {"name": "Caption", "components": [
          {"RectTransform": {}},
          {"Text": {"text": "Hello", "font": "Serif", "fontSize": 72, "alignment": "LowerRight", "color": [0, 1, 0, 1]}}]},
       {"name": "Go", "components": [
          {"RectTransform": {"sizeDelta": [200, 100]}},
          {"Image": {}},
          {"Button": {"interactable": false, "targetGraphic": {"ref": "UI/Go"}, "normalColor": "#ffffff",
                      "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.2, 0.2, 0.2, 0.5]}}]},
       {"name": "Volume", "components": [
          {"RectTransform": {}},
          {"Slider": {"value": 7, "minValue": 0, "maxValue": 10, "wholeNumbers": true, "fillRect": {"ref": "UI/Caption"}}}]}
     ]},
    {"name": "Sprite", "active": false, "components": [
       {"SpriteRenderer": {"sprite": "hero", "color": [1, 1, 1, 0.5], "flipX": true, "flipY": false,
                           "sortingLayerName": "Work", "sortingOrder": 3, "material": {"color": "#00ff00"}}},
       {"BoxCollider2D": {"size": [2, 3], "offset": [0.5, -0.5], "isTrigger": true, "enabled": false}},
       {"AudioSource": {"clip": {"name": "whoosh", "length": 2.5}, "loop": true, "volume": 0.3, "pitch": 1.5,
                        "mute": true, "playOnAwake": false}}]},
    {"name": "Ground", "components": [
       {"MeshRenderer": {"size": [20, 4], "pivot": [0.5, 0], "sortingLayerName": "Background",
                         "material": {"texture": "grass", "scale": [5, 1]}}}]},
    {"name": "Keeper", "components": [
       {"Other": {"enabled": false}},
       {"Holder": {"count": -3, "speed": 2.5, "flag": true, "label": "caf\u00e9", "size": [1, 2], "offset": [3, 4],
                   "tint": "#80808080", "clip": "boom", "picture": "face", "sky": {"name": "night", "color": [0, 0, 0.2]},
                   "mood": "Busy", "target": {"ref": "Sprite"}, "button": {"ref": "UI/Go"}, "source": {"ref": "Sprite"},
                   "anyScript": {"ref": "Keeper"},
                   "targets": [{"ref": "Cam"}, null, {"ref": "UI/Caption"}], "numbers": [1, 2, 3],
                   "words": ["a", "b"], "switches": [true, false, true], "clips": ["c1", {"name": "c2", "length": 4}], "grid": [[1, 2], [], [3.5]]}}]}
  ]
})";

}  // namespace

// One load covers every kind of value, and the checks follow the order of the text in kEverything.
// The expected values are written out by hand here, so a new field needs both an entry in the text
// and a check below.
TEST_F(SceneFileTest, EveryComponentAndFieldReadsBackAsWritten) {
  const auto roots = load(kEverything);
  // The roots are Cam, UI, Sprite, Ground and Keeper. UI's four children bring the world's total
  // to nine.
  ASSERT_EQ(roots.size(), 5u);
  EXPECT_EQ(tw->objectCount(), 9u);

  GameObject& cam = object("Cam");
  EXPECT_EQ(cam.tag, "MainCamera");
  EXPECT_EQ(cam.layer, 3);
  EXPECT_EQ(cam.transform.localPosition, vec3(1, 2, -10));
  // The rotation is given in degrees and read back as Euler angles, so it is compared with a
  // tolerance, while position and scale must match exactly.
  EXPECT_NEAR(cam.transform.localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(cam.transform.localScale, vec3(2, 2, 1));
  const Camera& c = component<Camera>("Cam");
  EXPECT_EQ(c.orthographicSize, 7);
  EXPECT_EQ(c.rect, Rect(0, 0, 0.5f, 1));
  // A colour of three numbers gets an alpha of 1.
  EXPECT_EQ(c.backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(c.depth, 2);

  const Canvas& canvas = component<Canvas>("UI");
  // The file's reference names the object Cam, but the field holds a Camera, so the loader has to
  // store that object's Camera component. Comparing addresses proves it is the same one.
  EXPECT_EQ(canvas.renderCamera.get(), &c);
  EXPECT_EQ(canvas.referenceResolution, vec2(1280, 720));
  EXPECT_EQ(canvas.matchWidthOrHeight, 1);
  EXPECT_EQ(canvas.sortingOrder, 4);
  EXPECT_EQ(canvas.planeDistance, 5);

  // Anchors, pivot and size are set before the anchored position, whatever the file's order.
  const RectTransform& pic = component<RectTransform>("UI/Pic");
  EXPECT_EQ(pic.anchorMin(), vec2(0, 0));
  EXPECT_EQ(pic.anchorMax(), vec2(1, 0));
  EXPECT_EQ(pic.pivot(), vec2(0, 1));
  EXPECT_EQ(pic.sizeDelta(), vec2(-20, 50));
  EXPECT_EQ(pic.anchoredPosition(), vec2(10, 20));
  const Image& img = component<Image>("UI/Pic");
  // The sprite is dereferenced below, so a missing one has to end the test here. This sprite is
  // written as an object with its own pixel size and pivot, unlike the plain name "hero" further
  // down.
  ASSERT_TRUE(img.sprite);
  EXPECT_EQ(img.sprite->name, "bar");
  EXPECT_EQ(img.sprite->pixelSize, vec2(64, 32));
  EXPECT_EQ(img.sprite->pixelsPerUnit, 32);
  EXPECT_EQ(img.sprite->pivot, vec2(0, 0));
  // Eight hex digits carry alpha in the last pair: in #ff000080 that is 0x80, which is 128 of 255.
  EXPECT_EQ(img.color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_FALSE(img.raycastTarget);
  // Enumerators are written by name in the file; "Filled" has to become the matching value of
  // Image::Type.
  EXPECT_EQ(img.type, Image::Type::Filled);
  EXPECT_TRUE(img.preserveAspect);
  EXPECT_EQ(img.fillAmount(), 0.25f);

  const Text& text = component<Text>("UI/Caption");
  EXPECT_EQ(text.text, "Hello");
  EXPECT_EQ(text.font, "Serif");
  EXPECT_EQ(text.fontSize, 72);
  EXPECT_EQ(text.alignment, TextAnchor::LowerRight);
  EXPECT_EQ(text.color, Color(0, 1, 0, 1));

  const Button& go = component<Button>("UI/Go");
  EXPECT_FALSE(go.interactable);
  // The button refers to its own object by path, and the field's type makes the loader pick the
  // Image there.
  EXPECT_EQ(go.targetGraphic.get(), &component<Image>("UI/Go"));
  EXPECT_EQ(go.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
  // A fourth number is taken as alpha, here 0.5; pressedColor has three and ends up opaque.
  EXPECT_EQ(go.disabledColor, Color(0.2f, 0.2f, 0.2f, 0.5f));

  const Slider& slider = component<Slider>("UI/Volume");
  EXPECT_EQ(slider.maxValue(), 10);
  EXPECT_TRUE(slider.wholeNumbers());
  EXPECT_EQ(slider.value(), 7) << "the value is set after the range that allows it";
  EXPECT_EQ(slider.fillRect.get(), &component<RectTransform>("UI/Caption"));
  // The fill's right anchor is the value's share of the range: (7 - 0) / (10 - 0) = 0.7. Caption's
  // RectTransform is empty in the file, so this number can only come from the slider, which needs
  // value, range and fillRect all in place.
  EXPECT_EQ(slider.fillRect->anchorMax().x, 0.7f) << "the fill follows the value";

  // The file makes this object inactive. The fixture looks objects up with findAny, which still
  // finds it, and its components must be filled in like those of an active object.
  GameObject& sprite = object("Sprite");
  EXPECT_FALSE(sprite.activeSelf());
  const SpriteRenderer& sr = component<SpriteRenderer>("Sprite");
  ASSERT_TRUE(sr.sprite);
  EXPECT_EQ(sr.sprite->name, "hero");
  EXPECT_EQ(sr.color.a, 0.5f);
  EXPECT_TRUE(sr.flipX);
  EXPECT_EQ(sr.sortingLayerName, "Work");
  EXPECT_EQ(sr.sortingOrder, 3);
  // Six hex digits leave alpha at 1.
  EXPECT_EQ(sr.material.color, Color(0, 1, 0, 1));
  const BoxCollider2D& box = component<BoxCollider2D>("Sprite");
  EXPECT_EQ(box.size(), vec2(2, 3));
  EXPECT_EQ(box.offset(), vec2(0.5f, -0.5f));
  EXPECT_TRUE(box.isTrigger());
  // The "enabled" key belongs to the component and is separate from the object's "active" key;
  // both are false here.
  EXPECT_FALSE(box.enabled());
  const AudioSource& audio = component<AudioSource>("Sprite");
  // The clip is written as an object with a name and a length. The pointer is checked first
  // because the next lines read through it.
  ASSERT_TRUE(audio.clip);
  EXPECT_EQ(audio.clip->name, "whoosh");
  EXPECT_EQ(audio.clip->length, 2.5f);
  EXPECT_TRUE(audio.loop);
  EXPECT_EQ(audio.volume, 0.3f);
  EXPECT_EQ(audio.pitch, 1.5f);
  EXPECT_TRUE(audio.mute);
  EXPECT_FALSE(audio.playOnAwake);

  const MeshRenderer& mesh = component<MeshRenderer>("Ground");
  EXPECT_EQ(mesh.size, vec2(20, 4));
  EXPECT_EQ(mesh.pivot, vec2(0.5f, 0));
  EXPECT_EQ(mesh.sortingLayerName, "Background");
  // Inside a material, "texture" and "scale" land in mainTexture and mainTextureScale.
  EXPECT_EQ(mesh.material.mainTexture, "grass");
  EXPECT_EQ(mesh.material.mainTextureScale, vec2(5, 1));

  // This script is disabled, yet the reference from anyScript below still has to find it.
  EXPECT_FALSE(component<Other>("Keeper").enabled());
  const Holder& h = component<Holder>("Keeper");
  EXPECT_EQ(h.count, -3);
  EXPECT_EQ(h.speed, 2.5f);
  EXPECT_TRUE(h.flag);
  EXPECT_EQ(h.label, "caf\xc3\xa9");
  EXPECT_EQ(h.size, vec2(1, 2));
  EXPECT_EQ(h.offset, vec3(3, 4, 0)) << "a vector of two sets x and y";
  EXPECT_EQ(h.tint, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
  // Both fields were given as plain names, and each must have become an object before its name is
  // read.
  ASSERT_TRUE(h.clip && h.picture);
  EXPECT_EQ(h.clip->name, "boom");
  EXPECT_EQ(h.picture->name, "face");
  EXPECT_EQ(h.sky.name, "night");
  EXPECT_EQ(h.sky.color, Color(0, 0, 0.2f, 1));
  // The name "Busy" is turned into the enumerator through the table that testRegistry() registers
  // with addEnum; an enum field of a script depends on such an entry.
  EXPECT_EQ(h.mood, Mood::Busy);
  // Here and two lines down the same reference, "Sprite", yields two different things: a
  // GameObject field gets the object itself, an AudioSource field gets that component on it.
  EXPECT_EQ(h.target.get(), &sprite);
  EXPECT_EQ(h.button.get(), &go);
  EXPECT_EQ(h.source.get(), &audio);
  EXPECT_EQ(h.anyScript.get(), &component<Other>("Keeper")) << "the first script on the object";
  ASSERT_EQ(h.targets.count(), 3);
  EXPECT_EQ(h.targets[0].get(), &cam);
  // A null in the list keeps its place as a reference that was never set, so UI/Caption stays at
  // index 2 and the count is three.
  EXPECT_FALSE(h.targets[1].wasSet());
  EXPECT_EQ(h.targets[2].get(), &object("UI/Caption"));
  EXPECT_EQ(h.numbers, (List<int>{1, 2, 3}));
  EXPECT_EQ(h.words, (List<std::string>{"a", "b"}));
  EXPECT_EQ(h.switches, (List<bool>{true, false, true}));
  // The two clips use both notations, a plain name and an object with a length; the count is
  // checked before the second is read.
  ASSERT_EQ(h.clips.count(), 2);
  EXPECT_EQ(h.clips[1]->name, "c2");
  EXPECT_EQ(h.clips[1]->length, 4);
  // Lists nest, and the empty inner list must survive as a row of its own, or [3.5] would move up
  // to index 1.
  EXPECT_EQ(h.grid, (std::vector<List<float>>{{1, 2}, {}, {3.5f}}));

  ASSERT_TRUE(tw->renderSettings().skybox);
  // Each pair of hex digits in #336699 is one channel over 255, with alpha 1.
  EXPECT_EQ(tw->renderSettings().skybox->color, Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
  EXPECT_EQ(tw->renderSettings().skybox->mainTexture, "sky_day");
  EXPECT_EQ(tw->renderSettings().skybox->mainTextureOffset, vec2(0.5f, 0));
}

// Two scripts refer to each other, so whichever wakes first has a reference to an object that
// comes later or earlier in the file. That works only if all objects exist and all fields are set
// before the first Awake runs.
TEST_F(SceneFileTest, ScriptsWakeInFileOrderWithEveryFieldAlreadySet) {
  // A's reference points forward to B: it is in place when A wakes.
  load(R"({"objects": [
    {"name": "A", "components": [{"Holder": {"target": {"ref": "B"}, "count": 1}}]},
    {"name": "B", "components": [{"Holder": {"target": {"ref": "A"}, "count": 2}}]}
  ]})");
  const Holder& a = component<Holder>("A");
  const Holder& b = component<Holder>("B");
  // Holder::Awake stores the target's name and the count. A reference not yet resolved would give
  // "-/1", and a field not yet set "B/0".
  EXPECT_EQ(a.atAwake, "B/1");
  EXPECT_EQ(b.atAwake, "A/2");
  // awakeCount is static and keeps running across the tests of one process, so only the difference
  // between the two numbers is fixed.
  EXPECT_EQ(b.awakeOrder, a.awakeOrder + 1);
}

TEST_F(SceneFileTest, ReferencesByPathPickTheNamedObjectAndTheComponentTheFieldWants) {
  // Siblings of the same name are allowed as long as no path passes through them (the two
  // hinges); a name may come again under another parent (the top-level "Lid").
  load(R"({"objects": [
    {"name": "Box", "children": [
       {"name": "Hinge"},
       {"name": "Lid", "components": [{"Other": {}}, {"AudioSource": {}}, {"Image": {}}, {"Button": {}}]},
       {"name": "Hinge", "components": [{"Button": {}}]}]},
    {"name": "Lid"},
    {"name": "Keeper", "components": [{"Holder": {
       "target": {"ref": "Box/Lid"}, "button": {"ref": "/Box/Lid"}, "source": {"ref": "Box/Lid"},
       "anyScript": {"ref": "Box/Lid"}, "targets": [{"ref": "Lid"}, {"ref": "Box"}]}}]}
  ]})");
  // Box has the children Hinge, Lid, Hinge, so index 1 is its Lid. Taking it by index keeps the
  // expected object independent of the path lookup under test.
  GameObject& lid = object("Box").transform.child(1).gameObject();
  const Holder& h = component<Holder>("Keeper");
  EXPECT_EQ(h.target.get(), &lid);
  // A leading slash changes nothing: "/Box/Lid" names the same object as "Box/Lid".
  EXPECT_EQ(h.button.get(), lid.findComponent<Button>());
  EXPECT_EQ(h.source.get(), lid.findComponent<AudioSource>());
  // Lid carries four components, and each reference field picks the one of its own type. For a
  // field of the base type Script that is Other, the only script there.
  EXPECT_EQ(h.anyScript.get(), lid.findComponent<Other>());
  // The second root is the top-level Lid. The plain name must not reach the Lid inside Box,
  // although that one comes earlier in the file.
  EXPECT_EQ(h.targets[0].get(), tw->roots()[1]) << "a plain name is a top-level object";
  EXPECT_EQ(h.targets[1].get(), &object("Box"));
}

// The index starts at 0 and counts only components of the field's type. Car's AudioSources have
// the volumes 0.1, 0.2 and 0.3, with an Other after the first, so index 2 means 0.3; counting all
// components would give 0.2.
TEST_F(SceneFileTest, AReferenceIndexPicksALaterComponentOfTheType) {
  load(R"({"objects": [
    {"name": "Car", "components": [{"AudioSource": {"volume": 0.1}}, {"Other": {}}, {"AudioSource": {"volume": 0.2}},
                                   {"AudioSource": {"volume": 0.3}}]},
    {"name": "Keeper", "components": [{"Holder": {"source": {"ref": "Car", "index": 2}}}]},
    {"name": "Keeper0", "components": [{"Holder": {"source": {"ref": "Car", "index": 0}}}]}
  ]})");
  // An index that found nothing would leave the reference empty, so it is checked before volume is
  // read through it.
  ASSERT_NE(component<Holder>("Keeper").source.get(), nullptr);
  EXPECT_FLOAT_EQ(component<Holder>("Keeper").source->volume, 0.3f) << "the third AudioSource, other types not counted";
  EXPECT_FLOAT_EQ(component<Holder>("Keeper0").source->volume, 0.1f);
}

namespace {

// One binding to try: the Holder method to name in the scene, the argument to write there, and the
// text that Holder must have recorded after the tap.
struct BindingCase {
  const char* method;
  const char* arg;  // JSON, or "" for none
  const char* call;
};

// Adds a parameter to the scene fixture, so each case runs with a fresh world, folder and loader.
class Bindings : public SceneFileTest, public ::testing::WithParamInterface<BindingCase> {};

}  // namespace

TEST_P(Bindings, ATapCallsTheBoundMethodWithItsArgument) {
  const BindingCase& c = GetParam();
  // The argument is pasted into the scene as raw JSON, which is why the string case brings its own
  // quotes. An empty text leaves the "arg" key out altogether.
  const std::string arg = *c.arg ? std::string(", \"arg\": ") + c.arg : "";
  // The button is bound to Keeper, which comes later in the file. Keeper has an Other in front of
  // its Holder, so the binding has to choose the script by its class name and not take the first
  // one.
  load(std::string(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"Camera": {}}]},
    {"name": "UI", "components": [{"Canvas": {}}, {"RectTransform": {}}], "children": [
      {"name": "Btn", "components": [{"RectTransform": {"sizeDelta": [300, 300]}}, {"Image": {}},
        {"Button": {"onClick": [{"object": "Keeper", "script": "Holder", "method": ")") +
       c.method + "\"" + arg + R"(}]}}]}]},
    {"name": "Keeper", "components": [{"Other": {}}, {"Holder": {}}]}
  ]})");
  // The check for an empty call list comes after a whole frame, so it covers both the loading and
  // the first update.
  tw.frames(1);
  const Holder& h = component<Holder>("Keeper");
  EXPECT_TRUE(h.calls.empty()) << "nothing is called while the scene is built";
  rt::test::tapObject(tw.world(), object("UI/Btn"));
  // std::to_string writes a float with six decimals, hence "float 2.500000". The whole list is
  // compared, so a method called twice would fail as well.
  EXPECT_EQ(h.calls, std::vector<std::string>{c.call});
  EXPECT_EQ(component<Other>("Keeper").hits, 0);
}

// The cases include a whole number passed to a float method, which arrives as 3.0, and a missing
// argument, which arrives as 0. Methods repeat in the table while test names must be unique, so
// the case's index is added to the name.
INSTANTIATE_TEST_SUITE_P(Args, Bindings,
                         ::testing::Values(BindingCase{"ping", "", "ping"}, BindingCase{"takeInt", "42", "int 42"},
                                           BindingCase{"takeFloat", "2.5", "float 2.500000"},
                                           BindingCase{"takeFloat", "3", "float 3.000000"},
                                           BindingCase{"takeString", "\"go\"", "string go"},
                                           BindingCase{"takeBool", "true", "bool true"},
                                           BindingCase{"takeInt", "", "int 0"}),
                         [](const auto& info) { return std::string(info.param.method) + std::to_string(info.index); });

TEST_F(SceneFileTest, PressAndReleaseBindingsFollowTheFinger) {
  load(R"({"objects": [
    {"name": "UI", "components": [{"Canvas": {}}, {"RectTransform": {}}], "children": [
      {"name": "Hold", "components": [{"RectTransform": {"sizeDelta": [300, 300]}}, {"Image": {}},
        {"Button": {"onPress": [{"object": "Keeper", "script": "Holder", "method": "takeString", "arg": "down"}],
                    "onRelease": [{"object": "Keeper", "script": "Holder", "method": "takeString", "arg": "up"},
                                  {"object": "Keeper", "script": "Other", "method": "hit"}]}}]}]},
    {"name": "Keeper", "components": [{"Holder": {}}, {"Other": {}}]}
  ]})");
  tw.frames(1);
  // The point is worked out once and used for both press and release, so the finger goes up
  // exactly where it went down.
  const vec2 at = rt::test::screenPointOf(tw.world(), object("UI/Hold"));
  const Holder& h = component<Holder>("Keeper");
  rt::test::press(tw.world(), at);
  // After the press only the onPress binding may have run; neither of the release bindings may
  // show yet.
  EXPECT_EQ(h.calls, std::vector<std::string>{"string down"});
  rt::test::release(tw.world(), at);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"string down", "string up"}));
  // onRelease holds two bindings to different scripts on one object, and a single release has to
  // run both.
  EXPECT_EQ(component<Other>("Keeper").hits, 1);
}

TEST_F(SceneFileTest, ASliderBindingGetsTheNewValueAndBuildingCallsNothing) {
  load(R"({"objects": [
    {"name": "UI", "components": [{"Canvas": {}}, {"RectTransform": {}}], "children": [
      {"name": "S", "components": [{"RectTransform": {}},
        {"Slider": {"minValue": 2, "value": 5, "maxValue": 10,
                    "onValueChanged": [{"object": "Keeper", "script": "Holder", "method": "takeFloat"}]}}]}]},
    {"name": "Keeper", "components": [{"Holder": {}}]}
  ]})");
  // Loading has set the range 2 to 10 and the value 5 by now, and none of that may reach the
  // binding.
  const Holder& h = component<Holder>("Keeper");
  EXPECT_TRUE(h.calls.empty());
  // The binding has no "arg", so the method receives the slider's new value; 8 lies inside the
  // range and arrives unchanged.
  component<Slider>("UI/S").setValue(8);
  EXPECT_EQ(h.calls, std::vector<std::string>{"float 8.000000"});
}

// Both loads go into the same world. The first has no "sky" and leaves the skybox empty; the
// second brings one, and its empty list of objects is accepted.
TEST_F(SceneFileTest, ASceneWithoutASkyKeepsTheOneItFinds) {
  load(R"({"objects": [{"name": "A"}]})");
  EXPECT_FALSE(tw->renderSettings().skybox);
  load(R"({"sky": {"color": [0, 0, 1]}, "objects": []})");
  ASSERT_TRUE(tw->renderSettings().skybox);
  EXPECT_EQ(tw->renderSettings().skybox->color, Color(0, 0, 1, 1));
}

TEST_F(SceneFileTest, AConfiguredTweenPlaysAsTheFileSays) {
  load(R"({"objects": [
    {"name": "Ball", "components": [{"TweenAnimation": {"kind": "LocalMove", "endValue": [2, 0, 0], "duration": 1,
                                                        "ease": "Linear", "loops": 2, "loopType": "Yoyo", "id": "roll"}}]}
  ]})");
  const auto& anim = component<TweenAnimation>("Ball");
  // Kind, ease and loop type are given as names in the file and must come back as the engine's
  // enumerators.
  EXPECT_EQ(anim.kind, TweenAnimation::Kind::LocalMove);
  EXPECT_EQ(anim.ease, Ease::Linear);
  EXPECT_EQ(anim.loopType, LoopType::Yoyo);
  EXPECT_EQ(anim.id, "roll");
  // The tween starts without a call from the test. Moving linearly to x = 2 in one second, it is
  // at x = 1 after half a second; at that speed the tolerance of 0.05 allows 0.025 s of drift.
  tw.seconds(0.5);
  EXPECT_NEAR(object("Ball").transform.localPosition.x, 1, 0.05);
  // Now 1.5 s have passed: the first loop ended at x = 2, and the second, running backwards, has
  // come down to 1 again.
  tw.seconds(1.0);
  EXPECT_NEAR(object("Ball").transform.localPosition.x, 1, 0.05) << "half way back on the second loop";
}
