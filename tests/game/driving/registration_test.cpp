// Scene files name the driving scripts, their fields (in declared order) and the methods
// that buttons and other bindings call; the pickup kind and motors are written by name.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "game/driving/CarController.h"
#include "game/driving/ScoreItem.h"
#include "game/game.h"
#include "game/registry.h"
#include "tests/support/registration_check.h"
#include "tests/support/game_world.h"

// Pins down what scene files may write about the driving scripts. One test gives a shared check a
// table of script names, fields in order and callable methods; the other compiles a small scene
// text, builds it into a world and reads the values back from the components. A script whose
// fields or methods are renamed, added or reordered needs its row changed here, along with the
// scene files that use it.
TEST(DrivingScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  const std::vector<std::string> prop = {"enabled", "isdone", "rb", "car", "x", "y"};
  // The drum has the same fields as the other two props, with explosion after them; the order
  // counts, so it must stay last.
  std::vector<std::string> drum = prop;
  drum.push_back("explosion");
  // Each row holds the script's name, its fields and its methods, and an empty last list means no
  // methods. The spelling has to match the registration exactly, as in DitanceSlider.
  rt::test::expectRegistered({
      {"CarController",
       {"enabled", "centerOfMass", "motorBack", "motorBack1", "motorWheel", "motorWheel1", "speed", "isGrounded",
        "groundDistance", "motorPower", "brakePower", "decelerationSpeed", "maxSpeed", "RotateForce", "EngineSoundS",
        "isMobile", "wheelParticle", "powerTemp", "em", "emSmoke", "particlePosition", "useSmoke", "smoke",
        "smokeTargetSpeed", "cameraDistance", "Multiplyer", "minP", "maxP", "HoriTemp"},
       {"Acceleration", "Brake", "GasBrakeRelease", "brakeUp", "EngineSoundMobile", "EngineSoundEditor",
        "EngineSoundMin"}},
      {"CarInput",
       {"enabled", "mycam", "ispressing", "carController", "scroll", "raceAssist", "frontTyre", "body", "TempSize"},
       {"Gas", "Brake", "ReleaseGasBrake"}},
      {"GameManager1",
       {"enabled",     "DistanceTXT", "RecordTXT",     "CoinTXT",        "FuelTXT",     "LastRecord",
        "FuelSlider",  "DitanceSlider", "player",      "Started",        "TotalFuel",   "FuelTime",
        "Coins",       "coinSound",   "coinAwardedBox", "awardedText",   "awardAnimator", "youWinMenu",
        "youLostMenu", "levelLength", "diffLevel",     "winnerAwardedCoins", "disSlider", "throttle",
        "brake",       "hit",         "c500",          "c1000",          "c1500",       "c2000",
        "c2500",       "c3000",       "c3500",         "c4000",          "isDead",      "fuelFinished"},
       {"AddCoin", "AddFuel", "StartDead", "StartFuelFinish", "forLoadScene", "forLoadSceneDelay"}},
      {"ToInteract", prop, {}},
      {"drumInteract", drum, {}},
      {"potInteract", prop, {}},
      {"StartPoint",
       {"enabled", "cars", "truckCars", "truck", "allcars", "truckback", "carafterTruck", "carsOntruck"},
       {}},
      {"FinishTrigger", {"enabled", "finishMenu"}, {}},
      {"stopCar", {"enabled"}, {}},
      {"ScoreItem",
       {"enabled", "Score", "man", "sprite", "Up__Vector3", "speed", "FadeSpeed", "type", "trans", "Fade",
        "canCompute"},
       {}},
      {"DeadTrigger", {"enabled", "manager", "enter"}, {}},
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
