// Clouds, LineController and RopeBridge set up from scene text with the game's scripts.
#include <gtest/gtest.h>

#include "engine/assets/scene_error.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/particle_system.h"
#include "game/registry.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/LineController.h"
#include "game/scenery/RopeBridge.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// Compiling and building are one expression, so a SceneError from either step reaches the calling
// test. The text is passed in directly, and the loader gets the game's script registry so that
// script names can be resolved.
void build(GameWorld& gw, const std::string& text) {
  const eng::SceneLoader loader(scriptRegistry(), "no-prefabs");
  loader.compileText(text, "scenery.json")->build(gw.world());
}

}  // namespace

// The renderers are listed ahead of the scripts that draw through them. Wire's "lr" refers to its
// own object by name, and positions with two numbers get a depth of 0.
TEST(ScenerySceneFile, SetsUpCloudsALineAndARope) {
  GameWorld gw;
  build(gw, R"({"objects": [
    {"name": "A", "position": [1, 2]},
    {"name": "B", "position": [4, -1]},
    {"name": "Top", "position": [0, 5]},
    {"name": "Bottom", "position": [1, 4]},
    {"name": "Sky", "components": [
      {"ParticleSystem": {"main": {"playOnAwake": false}}},
      {"Clouds": {"cloud": ["cloud_1", "cloud_2"]}}]},
    {"name": "Wire", "components": [
      {"LineRenderer": {}},
      {"LineController": {"lr": {"ref": "Wire"}, "points2": [{"ref": "A"}, {"ref": "B"}]}}]},
    {"name": "Rope", "components": [
      {"LineRenderer": {}},
      {"RopeBridge": {"StartPoint": {"ref": "Top"}, "EndPoint": {"ref": "Bottom"},
                      "ropeSegLen": 0.5, "segmentLength": 6, "lineWidth": 0.2}}]}]})");
  // One frame is enough for the scripts to start, which picks the cloud and builds the rope.
  gw.frames(1);
  const std::string cloud = gw->find("Sky")->findComponent<eng::ParticleSystem>()->textureSheet.sprites[0]->name;
  EXPECT_TRUE(cloud == "cloud_1" || cloud == "cloud_2") << cloud;

  const auto& wire = *gw->find("Wire")->findComponent<eng::LineRenderer>();
  EXPECT_EQ(wire.positions, (std::vector<eng::vec3>{{1, 2, 0}, {4, -1, 0}}));

  const auto& rope = *gw->find("Rope")->findComponent<RopeBridge>();
  ASSERT_EQ(rope.ropeSegments.count(), 6);
  // Index 5 lies five links below Top: 5 - 5 * 0.5 = 2.5. After this single frame posOld still
  // holds the hanging start position.
  EXPECT_EQ(rope.ropeSegments[5].posOld, eng::vec2(0, 2.5f)) << "hung from Top, 0.5 apart";
  const auto& line = *gw->find("Rope")->findComponent<eng::LineRenderer>();
  EXPECT_EQ(line.positionCount(), 6);
  EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST(ScenerySceneFile, RefusesRopePointsSetInTheFile) {
  GameWorld gw;
  try {
    build(gw, R"({"objects": [{"name": "Rope", "components": [{"RopeBridge": {"ropeSegments": [[0, 0]]}}]}]})");
    // Reached only if build throws nothing; FAIL then ends the test.
    FAIL() << "the rope's points are built at start, never read from a file";
  } catch (const eng::SceneError& e) {
    // The message has to name the refused field, so that whoever wrote the scene can find it.
    EXPECT_NE(std::string(e.what()).find("ropeSegments"), std::string::npos) << e.what();
  }
  // The refused text must not leave a half-built object in the world.
  EXPECT_EQ(gw->find("Rope"), nullptr);
}
