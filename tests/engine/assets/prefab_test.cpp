// Prefab instances: each is a copy of the prefab file's objects, its own references point
// into the same instance, overrides change only that instance, and the scene refers into
// instances by their final names.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/assets/scene_fixture.h"

using namespace eng;
using rt::test::Holder;
using rt::test::SceneFileTest;

namespace {

struct Prefabs : SceneFileTest {
  void SetUp() override {
    // A lamp whose script points at its own bulb; the bulb has a sprite.
    prefab("Lamp", R"({
      "name": "Lamp", "position": [1, 1, 0],
      "components": [{"Holder": {"count": 5, "label": "lamp", "target": {"ref": "Lamp/Bulb"},
                                 "button": null, "numbers": [1, 2]}}],
      "children": [{"name": "Bulb", "components": [{"SpriteRenderer": {"sprite": "bulb", "sortingOrder": 1}}]},
                   {"name": "Base"}]})");
    // A street of two lamps, one of them changed by the street.
    prefab("Street", R"({
      "name": "Street",
      "children": [{"prefab": "Lamp", "name": "Left"},
                   {"prefab": "Lamp", "name": "Right", "components": [{"Holder": {"count": 9}}]}]})");
  }
};

}  // namespace

TEST_F(Prefabs, EachInstanceIsACopyWhoseReferencesStayInside) {
  load(R"({"objects": [{"prefab": "Lamp"}, {"prefab": "Lamp", "name": "Lamp2"}]})");
  const Holder& a = component<Holder>("Lamp");
  const Holder& b = component<Holder>("Lamp2");
  EXPECT_EQ(a.target.get(), &object("Lamp/Bulb"));
  EXPECT_EQ(b.target.get(), &object("Lamp2/Bulb"));
  EXPECT_EQ(b.count, 5);
  EXPECT_EQ(b.numbers, (List<int>{1, 2}));
  EXPECT_EQ(object("Lamp2").transform.localPosition, vec3(1, 1, 0));
  EXPECT_EQ(component<SpriteRenderer>("Lamp2/Bulb").sprite->name, "bulb");
  EXPECT_EQ(tw->objectCount(), 6u);
}

TEST_F(Prefabs, OverridesChangeOnlyTheirInstance) {
  load(R"({"objects": [
    {"prefab": "Lamp", "name": "Bright", "tag": "Light", "layer": 4, "active": false,
     "position": [5, 6, 7], "rotation": [0, 0, 45], "scale": [2, 2, 2],
     "components": [{"Holder": {"label": "bright", "numbers": []}}],
     "overrides": {"Bulb": {"name": "BigBulb", "active": false,
                            "components": [{"SpriteRenderer": {"sortingOrder": 8, "flipX": true}}]},
                   "Base": {"position": [0, -1]}}},
    {"prefab": "Lamp"}
  ]})");
  GameObject& bright = object("Bright");
  EXPECT_EQ(bright.tag, "Light");
  EXPECT_EQ(bright.layer, 4);
  EXPECT_FALSE(bright.activeSelf());
  EXPECT_EQ(bright.transform.localPosition, vec3(5, 6, 7));
  EXPECT_NEAR(bright.transform.localEulerAngles().z, 45, 1e-3);
  EXPECT_EQ(bright.transform.localScale, vec3(2));
  const Holder& h = component<Holder>("Bright");
  EXPECT_EQ(h.label, "bright");
  EXPECT_EQ(h.count, 5) << "a field the instance does not name keeps the prefab's value";
  EXPECT_TRUE(h.numbers.empty());
  EXPECT_EQ(h.target.get(), &object("Bright/BigBulb")) << "the prefab's own reference follows the rename";
  EXPECT_FALSE(object("Bright/BigBulb").activeSelf());
  const SpriteRenderer& sr = component<SpriteRenderer>("Bright/BigBulb");
  EXPECT_EQ(sr.sortingOrder, 8);
  EXPECT_TRUE(sr.flipX);
  EXPECT_EQ(sr.sprite->name, "bulb");
  EXPECT_EQ(object("Bright/Base").transform.localPosition, vec3(0, -1, 0));

  // The other instance is the prefab as written.
  EXPECT_TRUE(object("Lamp").activeSelf());
  EXPECT_EQ(component<Holder>("Lamp").label, "lamp");
  EXPECT_EQ(component<SpriteRenderer>("Lamp/Bulb").sortingOrder, 1);
  EXPECT_FALSE(component<SpriteRenderer>("Lamp/Bulb").flipX);
}

TEST_F(Prefabs, TheSceneRefersIntoInstancesByTheirFinalNames) {
  load(R"({"objects": [
    {"name": "Town", "children": [{"prefab": "Street", "name": "Main"}]},
    {"name": "Keeper", "components": [{"Holder": {
       "target": {"ref": "Town/Main/Right/Bulb"},
       "source": null,
       "targets": [{"ref": "Town/Main/Left"}, {"ref": "Town/Main"}],
       "anyScript": {"ref": "Town/Main/Right"}}}]}
  ]})");
  const Holder& k = component<Holder>("Keeper");
  EXPECT_EQ(k.target.get(), &object("Town/Main/Right/Bulb"));
  EXPECT_EQ(k.targets[0].get(), &object("Town/Main/Left"));
  EXPECT_EQ(k.targets[1].get(), &object("Town/Main"));
  EXPECT_EQ(k.anyScript.get(), &component<Holder>("Town/Main/Right"));
  // Nested instances: the street's override and each lamp's own reference.
  EXPECT_EQ(component<Holder>("Town/Main/Right").count, 9);
  EXPECT_EQ(component<Holder>("Town/Main/Left").count, 5);
  EXPECT_EQ(component<Holder>("Town/Main/Left").target.get(), &object("Town/Main/Left/Bulb"));
}

TEST_F(Prefabs, ASceneOverrideWinsOverAnInnerPrefabsOverride) {
  load(R"({"objects": [{"prefab": "Street", "overrides": {"Right": {"components": [{"Holder": {"count": 12}}]}}}]})");
  EXPECT_EQ(component<Holder>("Street/Right").count, 12);
}

TEST_F(Prefabs, TheSecondComponentOfAKindIsOverriddenBySecondEntry) {
  prefab("Twin", R"({"name": "Twin", "components": [{"Holder": {"count": 1}}, {"Holder": {"count": 2}}]})");
  load(R"({"objects": [{"prefab": "Twin", "components": [{"Holder": {}}, {"Holder": {"count": 20}}]}]})");
  const auto holders = object("Twin").findComponents<Holder>();
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[0]->count, 1);
  EXPECT_EQ(holders[1]->count, 20);
}

TEST_F(Prefabs, OverridePathsNameObjectsAsThePrefabMadeThemWhateverIsRenamed) {
  // "Bulb" is renamed by one override and its child changed by another, through the prefab's
  // name: the keys are read in sorted order, so the rename comes first.
  prefab("Torch", R"({"name": "Torch", "children": [{"name": "Bulb", "children": [{"name": "Glow"}]}]})");
  load(R"({"objects": [{"prefab": "Torch", "overrides": {
    "Bulb": {"name": "Flame"}, "Bulb/Glow": {"name": "Spark", "active": false}}}]})");
  const GameObject& spark = object("Torch/Flame/Spark");
  EXPECT_FALSE(spark.activeSelf());
}

// An instance, and an override of an object below its root, may add components and children
// after the prefab's own; what they add is read in the instance's file, so its references
// name the scene's objects, the instance by its own name included.
TEST_F(Prefabs, AnInstanceAddsComponentsAndChildrenAfterThePrefabsOwn) {
  load(R"({"objects": [
    {"name": "Street"},
    {"prefab": "Lamp", "name": "Shop", "components": [{"Holder": {"count": 7}}],
     "addComponents": [{"Holder": {"label": "added", "target": {"ref": "Street"}}},
                       {"SpriteRenderer": {"sprite": "sign"}}],
     "addChildren": [{"name": "Sign", "components": [{"Holder": {"target": {"ref": "Shop/Glow"}}}],
                      "children": [{"prefab": "Lamp", "name": "Small"}]}],
     "overrides": {"Bulb": {"name": "Glow", "addComponents": [{"Holder": {"target": {"ref": "Shop/Sign"}}}],
                            "addChildren": [{"name": "Filament"}]}}},
    {"prefab": "Lamp"}
  ]})");
  GameObject& shop = object("Shop");
  const auto holders = shop.findComponents<Holder>();
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[0]->count, 7) << "\"components\" still changes the prefab's own";
  EXPECT_EQ(holders[0]->label, "lamp");
  EXPECT_EQ(holders[0]->target.get(), &object("Shop/Glow"));
  EXPECT_EQ(holders[1]->label, "added");
  EXPECT_EQ(holders[1]->count, 0);
  EXPECT_EQ(holders[1]->target.get(), &object("Street"));
  EXPECT_EQ(component<SpriteRenderer>("Shop").sprite->name, "sign");

  std::vector<std::string> children;
  for (Transform* c : shop.transform.children()) children.push_back(c->gameObject().name);
  EXPECT_EQ(children, (std::vector<std::string>{"Glow", "Base", "Sign"}));
  EXPECT_EQ(component<Holder>("Shop/Sign").target.get(), &object("Shop/Glow"));
  EXPECT_EQ(component<Holder>("Shop/Sign/Small").target.get(), &object("Shop/Sign/Small/Bulb"));
  EXPECT_EQ(component<Holder>("Shop/Glow").target.get(), &object("Shop/Sign"));
  EXPECT_EQ(component<SpriteRenderer>("Shop/Glow").sortingOrder, 1) << "the bulb's own sprite stays first";
  EXPECT_NE(tw->findAny("Shop/Glow/Filament"), nullptr);

  // The other instance is the prefab as written.
  EXPECT_EQ(object("Lamp").findComponents<Holder>().size(), 1u);
  EXPECT_EQ(object("Lamp").transform.childCount(), 2);
  EXPECT_EQ(object("Lamp/Bulb").findComponents<Holder>().size(), 0u);
  EXPECT_EQ(tw->objectCount(), 1u + 8u + 3u);
}

// A scene's template: one instance form of a prefab, with the values its instances share,
// read in the scene (so its references name the scene's objects); each instance of it
// changes only what differs, and its own values win.
TEST_F(Prefabs, ATemplateGivesItsInstancesTheSceneValuesTheyShare) {
  load(R"({
    "templates": {"Kept": {"prefab": "Lamp", "components": [{"Holder": {"count": 3, "target": {"ref": "Keeper"}}}],
                           "overrides": {"Base": {"position": [0, -2]}}, "addChildren": [{"name": "Shade"}]}},
    "objects": [
      {"name": "Keeper"},
      {"template": "Kept", "name": "A", "position": [4, 0]},
      {"template": "Kept", "name": "B", "components": [{"Holder": {"count": 8}}], "overrides": {"Bulb": {"active": false}},
       "addChildren": [{"name": "Flag", "components": [{"Holder": {"target": {"ref": "A/Shade"}}}]}]},
      {"prefab": "Lamp"}
    ]})");
  const Holder& a = component<Holder>("A");
  EXPECT_EQ(a.target.get(), &object("Keeper"));
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.label, "lamp") << "what the template leaves is the prefab's";
  EXPECT_EQ(object("A").transform.localPosition, vec3(4, 0, 0));
  EXPECT_EQ(object("A/Base").transform.localPosition, vec3(0, -2, 0));
  EXPECT_TRUE(object("A/Bulb").activeSelf());

  const Holder& b = component<Holder>("B");
  EXPECT_EQ(b.count, 8) << "the instance's own value wins";
  EXPECT_EQ(b.target.get(), &object("Keeper"));
  EXPECT_EQ(object("B").transform.localPosition, vec3(1, 1, 0));
  EXPECT_FALSE(object("B/Bulb").activeSelf());
  std::vector<std::string> children;
  for (Transform* c : object("B").transform.children()) children.push_back(c->gameObject().name);
  EXPECT_EQ(children, (std::vector<std::string>{"Bulb", "Base", "Shade", "Flag"}));
  EXPECT_EQ(component<Holder>("B/Flag").target.get(), &object("A/Shade"));

  const Holder& plain = component<Holder>("Lamp");
  EXPECT_EQ(plain.target.get(), &object("Lamp/Bulb")) << "a plain instance is the prefab as written";
  EXPECT_EQ(plain.count, 5);
  EXPECT_EQ(tw->objectCount(), 1u + 4u + 5u + 3u);
}
