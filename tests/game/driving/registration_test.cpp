// Scene files name the driving scripts that no shipped scene uses yet, their fields (in
// declared order) and methods (the scripts of shipped scenes are checked by loading those
// scenes: tests/game/scenes/shipped_files_test.cpp); the pickup kind and motors are written
// by name.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "game/driving/CarController.h"
#include "game/driving/ScoreItem.h"
#include "game/game.h"
#include "game/registry.h"
#include "tests/support/registration_check.h"
#include "tests/support/game_world.h"

TEST(DrivingScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  rt::test::expectRegistered({
      {"FinishTrigger", {"enabled", "finishMenu"}, {}},
      {"stopCar", {"enabled"}, {}},
  });
}


TEST(DrivingScripts, AScoreTypeAndAMotorAreWrittenInSceneFilesByName) {
  rt::test::GameWorld gw;
  // The loader needs the registry to turn component and field names into real scripts.
  const eng::SceneLoader loader(rt::scriptRegistry(), rt::assetDir() + "/prefabs");
  auto plan = loader.compileText(R"({"objects": [
    {"name": "FuelCan", "components": [{"ScoreItem": {"type": "Fuel", "Score": 500}}]},
    {"name": "Car", "components": [{"CarController": {"motorBack": {"motorSpeed": -5, "maxMotorTorque": 900},
                                                      "motorPower": 1500}}]}
  ]})",
                                 "drive.json");
  // Compiling only makes a plan; the objects exist from here on and can be looked up by name.
  plan->build(gw.world());
  const rt::ScoreItem& item = *gw->find("FuelCan")->findComponent<rt::ScoreItem>();
  EXPECT_EQ(item.type, rt::ScoreType::Fuel);
  EXPECT_EQ(item.Score, 500);
  // motorPower comes after the nested motor in the text, so this also shows that reading goes on
  // past the nested object.
  EXPECT_EQ(gw->find("Car")->findComponent<rt::CarController>()->motorPower, 1500);
  // An unknown kind is refused while compiling, before any object is built, and does not fall back
  // to a default.
  EXPECT_THROW(loader.compileText(R"({"objects": [{"name": "X", "components": [{"ScoreItem": {"type": "Gem"}}]}]})",
                                  "bad.json"),
               std::exception);
}
