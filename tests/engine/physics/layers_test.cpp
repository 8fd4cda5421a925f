// Layers: the collision matrix from the settings file, layer changes at run time, layer
// collisions switched at run time; the settings file's refusals.
#include <gtest/gtest.h>

#include "engine/assets/scene_error.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// A pair may name its layers or give their numbers: [10, 8] is Ghost with Car. Of the pairs among
// these three different layers, that leaves Car with Ground colliding.
const char* kSettings = R"({
  // comments are fine
  "layers": {"8": "Car", "9": "Ground", "10": "Ghost"},
  "ignore": [["Ghost", "Ground"], [10, 8]],
  "gravity": [0, -5]
})";

// A ball on `ballLayer` dropped onto ground on layer 9.
struct Drop {
  TestWorld tw;
  GameObject* ground;
  GameObject* ball;
  explicit Drop(int ballLayer) {
    tw->physics().setSettings(PhysicsSettings::parse(kSettings, "physics.json"));
    // The ground's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5, which
    // restsOnGround() checks to within 0.05.
    ground = &makeBox(tw.world(), "Ground", {0, -0.5f}, {10, 1});
    ground->setLayer(9);
    ball = &makeBall(tw.world(), "Ball", {0, 2}, 0.5f);
    ball->setLayer(ballLayer);
  }
  bool restsOnGround() { return std::abs(ball->transform.position().y - 0.5f) < 0.05f; }
};

}  // namespace

TEST(PhysicsSettings, ReadsNamesPairsAndGravity) {
  const PhysicsSettings s = PhysicsSettings::parse(kSettings, "physics.json");
  EXPECT_EQ(s.layerOf("Car"), 8);
  EXPECT_EQ(s.layerOf("Default"), 0);
  EXPECT_EQ(s.layerOf("IgnoreRaycast"), 2);
  // An unknown name gives -1, while Default and IgnoreRaycast are known though the file does not
  // list them.
  EXPECT_EQ(s.layerOf("Nothing"), -1);
  EXPECT_EQ(s.layerName(10), "Ghost");
  EXPECT_FALSE(s.collides(10, 9));
  // The file lists this pair once, as Ghost then Ground; it must hold in both orders.
  EXPECT_FALSE(s.collides(9, 10));
  EXPECT_FALSE(s.collides(8, 10));
  EXPECT_TRUE(s.collides(8, 9));
  EXPECT_TRUE(s.collides(10, 10));
  EXPECT_EQ(s.gravity, vec2(0, -5));
  EXPECT_TRUE(PhysicsSettings().collides(3, 31)) << "every pair collides by default";
}

namespace {

// The field must match exactly, but the reason need only contain the given words, so messages can
// grow around them.
struct BadSettings {
  const char* text;
  const char* field;
  const char* reason;
};

class SettingsRefusals : public ::testing::TestWithParam<BadSettings> {};

}  // namespace

TEST_P(SettingsRefusals, NameTheFieldAndTheFault) {
  const BadSettings& c = GetParam();
  try {
    PhysicsSettings::parse(c.text, "physics.json");
    // FAIL records the failure and returns; it does not throw, so the handler below sees just what
    // parse throws.
    FAIL() << "accepted " << c.text;
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), "physics.json");
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
  }
}

// 32 is the first number past the range. A repeated name is blamed on the second layer that uses
// it, and a bad pair on its index in the list.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRefusals,
    ::testing::Values(BadSettings{R"({"layer": {}})", "layer", "unknown key \"layer\""},
                      BadSettings{R"({"layers": {"32": "Sky"}})", "layers[\"32\"]", "from 0 to 31"},
                      BadSettings{R"({"layers": {"x": "Sky"}})", "layers[\"x\"]", "from 0 to 31"},
                      BadSettings{R"({"layers": {"8": "A", "9": "A"}})", "layers[\"9\"]", "called \"A\" already"},
                      BadSettings{R"({"layers": {"8": ""}})", "layers[\"8\"]", "non-empty string"},
                      BadSettings{R"({"ignore": [["Default", "Sky"]]})", "ignore[0]", "there is no layer \"Sky\""},
                      BadSettings{R"({"ignore": [["Default"]]})", "ignore[0]", "a pair of layer names"},
                      BadSettings{R"({"gravity": [0]})", "gravity", "expected [x, y]"}));

TEST(Layers, TheMatrixDecidesWhatCollides) {
  Drop hits(8);  // Car on Ground: collide
  // At gravity 5 the fall of 1.5 takes about 0.77 s, so the ball has landed well before this ends.
  hits.tw.seconds(1.5);
  EXPECT_TRUE(hits.restsOnGround());
  Drop misses(10);  // Ghost and Ground never touch
  misses.tw.seconds(1.5);
  // Falling freely for 1.5 s covers about 5.6, from y = 2 to about -3.6, well past the limit.
  EXPECT_LT(misses.ball->transform.position().y, -2.0f);
}

TEST(Layers, ChangingAnObjectsLayerTakesEffect) {
  Drop d(8);
  d.tw.seconds(1.5);
  ASSERT_TRUE(d.restsOnGround());
  // The ball already lies on the ground, so the change has to end an existing contact, not just
  // prevent new ones.
  d.ball->setLayer(10);
  d.tw.seconds(1);
  EXPECT_LT(d.ball->transform.position().y, -1.0f) << "falls through once it is a ghost";
}

TEST(Layers, LayerCollisionsCanBeSwitchedAtRunTime) {
  Drop d(8);
  d.tw.seconds(1.5);
  ASSERT_TRUE(d.restsOnGround());
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(d.tw.world(), 8, 9));
  // Set as 9, 8 and read back as 8, 9: the order of the layers must not matter.
  Physics2D::IgnoreLayerCollision(d.tw.world(), 9, 8);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(d.tw.world(), 8, 9));
  d.tw.seconds(1);
  EXPECT_LT(d.ball->transform.position().y, -1.0f);
}

TEST(Layers, TriggersFollowTheMatrixToo) {
  Drop d(10);
  d.ground->findComponent<Collider2D>()->setIsTrigger(true);
  Journal j;
  logTriggers(*d.ground, j, "ground");
  // After 1 s of free fall the ball is near y = -0.5, inside the ground's box, so the empty
  // journal comes from the matrix and not from a ball that never arrived.
  d.tw.seconds(1);
  EXPECT_TRUE(j.empty());
  d.ball->setLayer(8);
  // With its centre on the ground's top edge the ball overlaps the trigger at once.
  d.ball->transform.setLocalPosition({0, 0, 0});
  d.tw.frames(3);
  EXPECT_EQ(j, (Journal{"ground enter Ball"}));
}

TEST(Layers, NamesAndMasks) {
  TestWorld tw;
  tw->physics().setSettings(PhysicsSettings::parse(kSettings, "physics.json"));
  EXPECT_EQ(LayerMask::NameToLayer(tw.world(), "Ground"), 9);
  EXPECT_EQ(LayerMask::LayerToName(tw.world(), 8), "Car");
  // The unknown name adds no bit: 256 + 1024 = 1280.
  EXPECT_EQ(LayerMask::GetMask(tw.world(), {"Car", "Ghost", "Nope"}), (1 << 8) | (1 << 10));
  EXPECT_EQ(Physics2D::gravity(tw.world()), vec2(0, -5));
}
