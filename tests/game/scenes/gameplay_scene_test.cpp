// The shipped driving run, loaded from its file and played through the pointer: holding the
// gas pedal drives the car over the bumps and ramps to the flag at x = 400 and into the jail
// scene, collecting coins and knocking props aside on the way (they tumble along the road);
// letting go lets it roll on; the road is closed at both ends; a car left on its roof loses
// the run. The run's own sounds (the engine, the coins) follow the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/text.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/driving/CarController.h"
#include "game/driving/CarrierUnload.h"
#include "game/driving/GameManager1.h"
#include "game/driving/RoadProp.h"
#include "game/scenery/ScrollBackGround.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

namespace scene = rt::scene;

struct Run : ::testing::Test {
  GameWorld gw;
  // The run begins once the car has come down off the carrier (CarrierUnload).
  void SetUp() override {
    ASSERT_TRUE(gw->loadSceneNow(scene::GamePlay.index));
    gw->log().setQuiet(true);
    untilDown();
  }
  void untilDown() {
    gw.frames(2);
    const CarrierUnload& unload = *at("CarrierUnload").GetComponent<CarrierUnload>();
    for (int f = 0; f < 3 * 60 && unload.unloading(); ++f) gw.frames(1);
    ASSERT_FALSE(unload.unloading());
  }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->find(path);
    if (!o) throw std::runtime_error("no active object " + path);
    return *o;
  }
  CarController& car() { return *at("Car").GetComponent<CarController>(); }
  eng::vec2 gas() { return test::screenPointOf(gw.world(), at("Canvas/ButtonPanel/Gas")); }
  int childrenOf(const std::string& path, const std::string& prefix = "") {
    int n = 0;
    for (const eng::Transform* c : at(path).transform.children()) n += c->gameObject().name.starts_with(prefix);
    return n;
  }
};

// Fields that no step of their script follows, so the scene leaves them empty.
const std::set<std::string> kHeldFields = {
    "GameManager1.RecordTXT", "GameManager1.FuelTXT", "GameManager1.FuelSlider", "GameManager1.diffLevel",
    "GameManager1.disSlider", "GameManager1.throttle", "GameManager1.brake",
    "CarInput.raceAssist", "CarInput.frontTyre", "CarInput.body",
    "StartPoint.cars", "StartPoint.carafterTruck", "StartPoint.carsOntruck",
    "mainemenu.settingpanel", "SettingPopup.Rateus", "TweenAnimation.target",
    "Load.car",        // the content chooser shows a car only in the assembly
    "HintHand.after",  // the gas pedal's hand shows from the start
};

TEST_F(Run, EveryFieldTheScriptsFollowIsSetAndEveryButtonDoesSomething) {
  int checked = 0;
  for (eng::Script* s : test::scriptsOf(gw)) {
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      if (kHeldFields.count(name)) continue;
      EXPECT_EQ(test::unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  for (eng::GameObject* o : gw->allObjects()) {
    if (auto* b = o->findComponent<eng::Button>()) {
      EXPECT_GT(b->onClick.bindings().size() + b->onPress.bindings().size() +
                    static_cast<size_t>(b->onClick.listenerCount()), 0u)
          << o->path() << " does nothing when pressed";
    }
  }
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The driving tests on a level road build the car of tests/game/driving/drive_kit.h: it must
// be the one this scene ships.
TEST_F(Run, TheCarIsTheOneTheDrivingTestsDrive) {
  const test::CarTuning tune;
  eng::GameObject& body = at("Car");
  EXPECT_EQ(body.GetComponent<eng::Rigidbody2D>()->mass(), tune.bodyMass);
  EXPECT_EQ(at("WheelBack").GetComponent<eng::Rigidbody2D>()->mass(), tune.wheelMass);
  EXPECT_EQ(at("WheelFront").GetComponent<eng::Rigidbody2D>()->mass(), tune.wheelMass);
  EXPECT_FLOAT_EQ(at("Car/CenterOfMass").transform.localPosition.y, tune.centreOfMassY);
  const std::vector<eng::WheelJoint2D*> joints = body.findComponents<eng::WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  for (const eng::WheelJoint2D* j : joints) EXPECT_EQ(j->motor().maxMotorTorque, tune.motorTorque);
  EXPECT_EQ(car().motorPower, tune.motorPower);
  EXPECT_EQ(car().decelerationSpeed, tune.decelerationSpeed);
}

TEST_F(Run, HoldingGasDrivesOverTheCourseToTheJailScene) {
  const int coins = childrenOf("Pickups", "Coin");
  const int props = childrenOf("Props");
  ASSERT_GT(coins, 20);
  ASSERT_GT(props, 8);

  test::press(gw.world(), gas());
  float lowestUp = 1, topSpeedAt = -1, lastX = 0;
  int propsLeft = props, coinsLeft = coins;
  bool wasDead = false;
  const int limit = 60 * 60;  // a minute of game time
  int frame = 0;
  for (; frame < limit && gw->activeScene().index == scene::GamePlay.index; ++frame) {
    eng::GameObject& c = at("Car");
    lowestUp = std::min(lowestUp, c.transform.up().y);
    lastX = c.transform.position().x;
    if (topSpeedAt < 0 && car().speed >= 11) topSpeedAt = static_cast<float>(gw->time().time());
    wasDead = wasDead || at("GamePlay").GetComponent<GameManager1>()->isDead;
    propsLeft = childrenOf("Props");
    coinsLeft = childrenOf("Pickups", "Coin");
    gw.frames(1);
  }
  RecordProperty("seconds_to_jail", std::to_string(frame / 60.0));
  RecordProperty("seconds_to_11_mps", std::to_string(topSpeedAt));
  RecordProperty("lowest_up_y", std::to_string(lowestUp));
  RecordProperty("coins_picked", std::to_string(coins - coinsLeft) + "/" + std::to_string(coins));
  RecordProperty("props_hit", std::to_string(props - propsLeft) + "/" + std::to_string(props));
  ASSERT_EQ(gw->activeScene().index, scene::JailScene.index)
      << "stopped at x = " << lastX << " after " << frame / 60.0 << " s";
  EXPECT_GE(lastX, 399.0f);
  EXPECT_GT(topSpeedAt, 0) << "reaches 11 m/s";
  EXPECT_LT(topSpeedAt, 5.0f) << "within a few seconds";
  EXPECT_GT(lowestUp, 0.7f) << "never leans past about 45 degrees, never turns over";
  EXPECT_FALSE(wasDead) << "the roof never touched the road";
  EXPECT_LE(coinsLeft, coins / 4) << "most coins on the road are picked up";
  // A coin is removed a little after it is picked up, so the last ones may still be fading.
  EXPECT_GE(gw->prefs().GetInt("Coins"), 10 * (coins - coinsLeft)) << "10 coins each, stored as they come";
  EXPECT_LE(gw->prefs().GetInt("Coins"), 10 * coins);
  EXPECT_LE(propsLeft, props / 2) << "the car knocks props off the road";
}

TEST_F(Run, LettingGoOfTheGasLetsTheCarRollOn) {
  test::press(gw.world(), gas());
  gw.seconds(4);
  test::release(gw.world(), gas());
  EXPECT_EQ(car().HoriTemp, 0);
  const float speed = car().speed, x = at("Car").transform.position().x;
  ASSERT_GT(speed, 9);
  gw.seconds(1);
  EXPECT_GT(at("Car").transform.position().x - x, 0.5f * speed) << "still rolling a second later";
  EXPECT_LT(car().speed, speed + 1.0f) << "without power it gains no speed on the level";
  EXPECT_EQ(gw->activeScene().index, scene::GamePlay.index);
}

// A brake press, then "Again" from the pause menu: in the new run the backgrounds move as
// soon as the gas pedal drives the car.
TEST_F(Run, AfterAgainFollowingABrakeTheBackgroundsMoveWithTheCar) {
  const eng::vec2 brake = test::screenPointOf(gw.world(), at("Canvas/ButtonPanel/Brake"));
  test::press(gw.world(), gas());
  gw.seconds(1);
  test::release(gw.world(), gas());
  test::press(gw.world(), brake);
  gw.seconds(0.5);
  test::release(gw.world(), brake);
  gw.tap("Canvas/TopPanel/PauseButton");
  gw.tap("Canvas/PauseMenu/Retry");
  untilDown();
  ASSERT_EQ(gw->activeScene().index, scene::GamePlay.index);
  ASSERT_LT(at("Car").transform.position().x, 3) << "a new run";
  test::press(gw.world(), gas());
  gw.seconds(2);
  EXPECT_GT(at("Car").transform.position().x, 5) << "the car drives";
  for (const char* path : {"Main Camera/FarHills", "Main Camera/NearTown"}) {
    const ScrollBackGround& bg = *at(path).GetComponent<ScrollBackGround>();
    EXPECT_FALSE(bg.mover) << path;
    EXPECT_GT(bg.offset, 0.05f) << path << " scrolls forwards";
  }
}

// Both ends of the road are walled: nothing drives or falls off it.
TEST_F(Run, TheRoadIsClosedAtBothEnds) {
  const int ground = eng::LayerMask::GetMask(gw.world(), {"Ground"});
  struct End {
    float fromX, direction;
    const char* wall;
  };
  for (const End& e : {End{2, -1, "StartFence"}, End{395, 1, "EndFence"}}) {
    SCOPED_TRACE(e.wall);
    for (const float height : {0.5f, 2.0f, 6.0f}) {
      const eng::RaycastHit2D hit =
          eng::Physics2D::Raycast(gw.world(), {e.fromX, 2.5f + height}, {e.direction, 0}, 100, ground);
      ASSERT_TRUE(hit) << "at " << height << " m";
      EXPECT_EQ(hit.collider->gameObject().name, e.wall);
      EXPECT_TRUE(hit.collider->gameObject().CompareTag("Ground"));
    }
  }
}

// Reversing off the start with the brake held runs into the start fence and stops there on
// its wheels; the distance reads 0.
TEST_F(Run, ReversingOffTheStartStopsAtTheFenceOnItsWheels) {
  const eng::vec2 brake = test::screenPointOf(gw.world(), at("Canvas/ButtonPanel/Brake"));
  test::tap(gw.world(), brake);
  test::press(gw.world(), brake);
  float lowestUp = 1, leftmost = 10;
  for (int f = 0; f < 6 * 60; ++f) {
    gw.frames(1);
    lowestUp = std::min(lowestUp, at("Car").transform.up().y);
    leftmost = std::min(leftmost, at("Car").transform.position().x);
  }
  EXPECT_EQ(car().HoriTemp, -1) << "reverse still held";
  EXPECT_LT(leftmost, -8) << "it did reverse all the way";
  EXPECT_GT(leftmost, at("RoadEnds/StartFence").transform.position().x) << "the fence holds it";
  EXPECT_GT(lowestUp, 0.9f) << "on its wheels throughout";
  EXPECT_GT(at("Car").transform.position().y, 0.5f) << "on the road";
  EXPECT_EQ(at("Canvas/TopPanel/DistanceText").GetComponent<eng::Text>()->text, "0");
  EXPECT_FALSE(gw->findAny("Canvas/LostMenu")->activeInHierarchy());
}

// A knocked prop flies off and tumbles along the road until it goes; it never sinks into the
// road, and the car drives through it.
TEST_F(Run, AHitPropTumblesOnTheRoadWhileTheCarDrivesThrough) {
  const int ground = eng::LayerMask::GetMask(gw.world(), {"Ground"});
  eng::GameObject& crate = at("Props/Crate1");
  const eng::Ref<eng::GameObject> prop = crate.ref();
  const float half = crate.GetComponent<eng::BoxCollider2D>()->size().y / 2;
  test::press(gw.world(), gas());
  bool hit = false, passed = false;
  float deepest = 100, rose = 0;  // the prop's centre above the road below it
  for (int f = 0; f < 9 * 60 && prop; ++f) {
    gw.frames(1);
    if (!prop) break;
    const eng::vec3 p = prop->transform.position();
    hit = hit || prop->layer == RoadProp::kHitLayer;
    if (!hit) continue;
    const eng::RaycastHit2D road = eng::Physics2D::Raycast(gw.world(), {p.x, p.y + 30}, {0, -1}, 60, ground);
    ASSERT_TRUE(road) << "road under the prop at x " << p.x;
    deepest = std::min(deepest, p.y - road.point.y);
    rose = std::max(rose, p.y - road.point.y);
    passed = passed || at("Car").transform.position().x > p.x + 2;
  }
  ASSERT_TRUE(hit);
  EXPECT_FALSE(prop) << "gone 2 s after the hit";
  EXPECT_GT(rose, half + 0.5f) << "knocked up into the air";
  EXPECT_GT(deepest, half * 0.6f) << "lands on the road, never sinks into it";
  EXPECT_TRUE(passed) << "the car drives through it";
}

TEST_F(Run, ACarLeftOnItsRoofLosesTheRunThreeSecondsLater) {
  eng::GameObject& c = at("Car");
  c.transform.setPosition({12, 1.4f, 0});
  c.transform.setEulerAngles({0, 0, 180});
  at("WheelBack").transform.setPosition({13.1f, 2.1f, 0});  // the wheels turned over with it
  at("WheelFront").transform.setPosition({10.9f, 2.1f, 0});
  gw.seconds(2.5);
  EXPECT_TRUE(at("GamePlay").GetComponent<GameManager1>()->isDead);
  EXPECT_FALSE(gw->findAny("Canvas/LostMenu")->activeInHierarchy());
  gw.seconds(1);
  EXPECT_TRUE(gw->findAny("Canvas/LostMenu")->activeInHierarchy());
  EXPECT_EQ(gw->time().timeScale(), 0);
}

struct Landing {
  const char* what;
  float height, tilt, spin;  // metres above the road, degrees (nose up), degrees per second
  bool turnsOver;
};

class Landings : public Run, public ::testing::WithParamInterface<Landing> {};

// The car dropped onto the level road at x = 12, wheels and all, turned about its centre.
TEST_P(Landings, ASoftLandingKeepsTheCarOnItsWheelsAHardOneTurnsItOver) {
  const Landing& l = GetParam();
  const eng::vec2 drop{12, 1.25f + l.height};
  const float a = glm::radians(l.tilt);
  auto place = [&](const char* path, eng::vec2 local) {
    const eng::vec2 p = drop + eng::vec2(local.x * std::cos(a) - local.y * std::sin(a), local.x * std::sin(a) + local.y * std::cos(a));
    eng::GameObject& o = this->at(path);
    o.transform.setPosition({p.x, p.y, 0});
    o.transform.setEulerAngles({0, 0, l.tilt});
    o.GetComponent<eng::Rigidbody2D>()->setVelocity({0, 0});
  };
  place("Car", {0, 0});
  place("WheelBack", {-1.1f, -0.7f});
  place("WheelFront", {1.1f, -0.7f});
  gw.frames(1);
  at("Car").GetComponent<eng::Rigidbody2D>()->setAngularVelocity(l.spin);
  gw.seconds(4);
  const float up = at("Car").transform.up().y;
  if (l.turnsOver) {
    EXPECT_LT(up, -0.5f) << "on its roof";
    EXPECT_TRUE(gw->findAny("Canvas/LostMenu")->activeInHierarchy()) << "and the run is lost";
  } else {
    EXPECT_GT(up, 0.95f) << "back on its wheels";
    EXPECT_FALSE(gw->findAny("Canvas/LostMenu")->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Course, Landings,
                         ::testing::Values(Landing{"level drop", 2, 0, 0, false},
                                           Landing{"tilted drop", 2, 25, 0, false},
                                           Landing{"nose down spinning", 4, -60, -200, true},
                                           Landing{"tail first spinning back", 4, 70, 200, true}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

TEST_F(Run, PauseStopsTheGameAndResumeGoesOn) {
  gw.tap("Canvas/TopPanel/PauseButton");
  EXPECT_EQ(gw->time().timeScale(), 0);
  EXPECT_TRUE(at("Canvas/PauseMenu").activeInHierarchy());
  gw.tap("Canvas/PauseMenu/Resume");
  EXPECT_EQ(gw->time().timeScale(), 1);
  EXPECT_EQ(gw->findAny("Canvas/PauseMenu")->activeInHierarchy(), false);
}

// The run's own audio sources (every one outside the sound manager and the music player)
// follow the sound switch like the sound manager's: silent from the start with sound off, at
// the level the scene gives them with sound on, silent while the settings panel is open, and
// as the switch says once it closes.
struct RunSoundCase {
  const char* what;
  int stored;     // "Volume" as the run starts
  int turnedTo;   // the panel opens and closes; in between the switch is turned to this (-1: left)
  bool heard;     // after the panel closed, the sources at their scene levels (else silent)
};

TEST(RunSounds, FollowTheSoundSwitchFromTheStartAndThroughTheSettingsPanel) {
  const std::map<std::string, float> sceneLevel = {{"Car", 0.25f}, {"GamePlay", 0.6f}};
  const RunSoundCase cases[] = {
      {"off at the start, the panel opened and closed", 0, -1, false},
      {"on at the start, the panel opened and closed", 1, -1, true},
      {"turned off in the panel, then closed", 1, 0, false},
      {"turned on in the panel, then closed", 0, 1, true},
  };
  for (const RunSoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld gw;
    gw->log().setQuiet(true);
    gw->prefs().SetInt(keys::IsFirstTime, 1);
    gw->prefs().SetInt(keys::Volume, c.stored);
    ASSERT_TRUE(gw->loadSceneNow(scene::GamePlay.index));
    gw.frames(2);
    auto& audio = dynamic_cast<eng::HeadlessAudio&>(gw->audio());

    std::vector<eng::AudioSource*> own;
    for (eng::GameObject* o : gw->allObjects()) {
      const std::string path = o->path();
      if (path.starts_with("SoundManager") || path.starts_with("MusicPlayer")) continue;
      for (eng::AudioSource* a : o->findComponents<eng::AudioSource>()) own.push_back(a);
    }
    ASSERT_EQ(own.size(), sceneLevel.size()) << "every source of the run is named here";
    const auto expectLevels = [&](bool heard, const char* when) {
      for (const eng::AudioSource* a : own) {
        ASSERT_TRUE(sceneLevel.count(a->gameObject().name)) << a->gameObject().path();
        EXPECT_FLOAT_EQ(a->gain(), heard ? sceneLevel.at(a->gameObject().name) : 0)
            << a->gameObject().name << ", " << when;
      }
    };
    // What the coin sound plays at: the volume the backend records for the next award.
    GameManager1& run = *gw->find("GamePlay")->GetComponent<GameManager1>();
    const auto coinVolume = [&] {
      audio.clearCalls();
      run.AddCoin(1);
      for (const eng::HeadlessAudio::Call& call : audio.calls())
        if (call.source == "GamePlay") return call.volume;
      ADD_FAILURE() << "no coin sound";
      return -1.0f;
    };

    // The engine's loop starts as the scene wakes, already at the switch's level.
    std::vector<float> enginePlays;
    for (const eng::HeadlessAudio::Call& call : audio.calls())
      if (call.source == "Car" && call.op == "Play") enginePlays.push_back(call.volume);
    ASSERT_EQ(enginePlays.size(), 1u);
    EXPECT_FLOAT_EQ(enginePlays[0], c.stored ? sceneLevel.at("Car") : 0) << "the engine's first play";
    expectLevels(c.stored == 1, "at the start");

    gw.tap("Canvas/Settings/SettingsButton");
    ASSERT_EQ(gw->time().timeScale(), 0) << "the panel is open";
    expectLevels(false, "the panel open");
    EXPECT_FLOAT_EQ(coinVolume(), 0) << "the panel open";
    if (c.turnedTo >= 0) {
      gw.tap("Canvas/Settings/Panel/Board/SoundButton");
      ASSERT_EQ(gw->prefs().GetInt(keys::Volume), c.turnedTo);
      expectLevels(false, "switch turned, the panel still open");
    }
    gw.tap("Canvas/Settings/Panel/Board/CloseButton");
    ASSERT_EQ(gw->time().timeScale(), 1) << "the panel is closed";
    expectLevels(c.heard, "the panel closed");
    EXPECT_FLOAT_EQ(coinVolume(), c.heard ? sceneLevel.at("GamePlay") : 0) << "the panel closed";
  }
}

}  // namespace
