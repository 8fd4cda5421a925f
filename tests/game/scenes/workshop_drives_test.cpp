// The workshop's drives as shipped: the assembly's "GamePlay" and the level picker's six
// courses. Each course is a road of its own; the chosen car rides the carrier at the start
// and the car that drives looks like it (the picked car in a course, the assembled one in
// "GamePlay"); "GamePlay" shows the sky and the things of the assembly's time of day; and a
// gas pedal held through the pointer drives every one of them to x = 400 and into the jail
// without the car tipping, where nothing of the police is unlocked and back leads to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/driving/CarrierUnload.h"
#include "game/driving/GameManager1.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/game/scenes/scene_pictures.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

namespace scene = rt::scene;

// The workshop's two cars, each a picture of its own: car 0 yellow, car 1 blue.
const std::string kLooks[] = {"car_body", "car_body_blue"};

eng::GameObject& objectAt(GameWorld& gw, const std::string& path) {
  eng::GameObject* o = gw->findAny(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

// The picture an object draws, and "tinted" when it is drawn in any colour but its own.
std::string lookOf(GameWorld& gw, const std::string& path) {
  const auto* r = objectAt(gw, path).findComponent<eng::SpriteRenderer>();
  if (r->color != eng::Color::white()) return "tinted";
  return r->sprite ? r->sprite->name : "";
}

// The road's course, one letter a tile as the course tool lays it: f flat, b a bump, u up, d down.
std::string courseOf(GameWorld& gw) {
  std::string course;
  for (const eng::Transform* tile : objectAt(gw, "Road").transform.children()) {
    char k = 'f';
    for (const eng::Transform* part : tile->children()) {
      if (part->gameObject().name == "Bump") k = 'b';
      if (part->gameObject().name == "Slope") k = part->localEulerAngles().z > 0 && part->localEulerAngles().z < 90 ? 'u' : 'd';
    }
    course += k;
  }
  return course;
}

int childrenNamed(GameWorld& gw, const std::string& path, const std::string& prefix) {
  int n = 0;
  for (const eng::Transform* c : objectAt(gw, path).transform.children()) n += c->gameObject().name.starts_with(prefix);
  return n;
}

struct DriveCase {
  SceneId id;
  int level;  // 1 to 3 for a course; 0 for the assembly's drive
  int car;    // the car the level picker leads to it with
};
const DriveCase kDrives[] = {{scene::GamePlay, 0, 1}, {scene::Course01, 1, 0}, {scene::Course02, 2, 0},
                             {scene::Course03, 3, 0}, {scene::Course11, 1, 1}, {scene::Course12, 2, 1},
                             {scene::Course13, 3, 1}};
// Fields that no step of their script follows in a drive, so the scenes leave them empty.
const std::set<std::string> kUnfollowedFields = {
    "GameManager1.RecordTXT", "GameManager1.FuelTXT", "GameManager1.FuelSlider", "GameManager1.diffLevel",
    "GameManager1.disSlider", "GameManager1.throttle", "GameManager1.brake",
    "CarInput.raceAssist", "CarInput.frontTyre", "CarInput.body",
    "StartPoint.cars", "StartPoint.carafterTruck", "StartPoint.carsOntruck",
    "SettingPopup.Rateus", "TweenAnimation.target", "Load.car", "HintHand.after",
};

const SceneId kCourses[] = {scene::Course01, scene::Course02, scene::Course03,
                            scene::Course11, scene::Course12, scene::Course13};

}  // namespace

TEST(WorkshopDriveScenes, AreInTheBuildListAfterTheShadowPuzzleInTheLevelPickersOrder) {
  int index = scene::ShadowPuzzle.index;
  for (const SceneId& c : kCourses) {
    EXPECT_EQ(c.index, ++index) << c.name;
    EXPECT_TRUE(isWorkshopDrive(c.index)) << c.name;
  }
  EXPECT_TRUE(isWorkshopDrive(scene::GamePlay.index));
  EXPECT_FALSE(isWorkshopDrive(scene::PoliceChase.index));
  EXPECT_FALSE(isWorkshopDrive(scene::FireTruck.index));
}

// Every drive loads without a fault, every field its scripts follow set, with a road of its own: its own course of tiles, props
// and coins along it, the finish flag at 400 and both ends fenced; the third level of each
// car has the rope bridge, the first two have none.
TEST(WorkshopDriveScenes, EachLoadsWithACourseOfItsOwn) {
  std::set<std::string> courses;
  for (const DriveCase& d : kDrives) {
    SCOPED_TRACE(d.id.name);
    GameWorld gw;
    gw->log().setQuiet(true);
    ASSERT_TRUE(gw->loadSceneNow(d.id.index));
    gw.frames(2);
    EXPECT_EQ(gw->activeScene().name, d.id.name);
    EXPECT_EQ(gw->log().errorCount(), 0);
    for (eng::Script* script : test::scriptsOf(gw))
      for (const eng::FieldInfo& f : script->scriptType().fields())
        if (!kUnfollowedFields.count(script->typeName() + "." + f.name))
          EXPECT_EQ(test::unsetField(*script, f), "") << script->gameObject().path() << ": " << f.name;
    const std::string course = courseOf(gw);
    EXPECT_TRUE(courses.insert(course).second) << "the course of another drive: " << course;
    // Each level its feel: the first gentle (a few single ramps), the second hilly (many
    // ramps, in climbs), the third bumpy.
    const auto ups = std::count(course.begin(), course.end(), 'u');
    const auto bumps = std::count(course.begin(), course.end(), 'b');
    if (d.level == 1) EXPECT_TRUE(ups >= 3 && ups <= 8 && course.find("uu") == std::string::npos) << course;
    if (d.level == 2) EXPECT_TRUE(ups >= 14 && course.find("uuu") != std::string::npos) << course;
    if (d.level == 3) EXPECT_GE(bumps, 20) << course;
    EXPECT_GE(childrenNamed(gw, "Pickups", "Coin"), 40);
    EXPECT_GE(childrenNamed(gw, "Pickups", "Fuel"), 2);
    EXPECT_GE(childrenNamed(gw, "Props", ""), 6);
    EXPECT_NEAR(objectAt(gw, "FinishFlag").transform.position().x, 400, 0.01);
    EXPECT_NE(gw->findAny("RoadEnds/StartFence"), nullptr);
    EXPECT_NE(gw->findAny("RoadEnds/EndFence"), nullptr);
    EXPECT_EQ(gw->findAny("RopeBridge") != nullptr, d.level == 0 || d.level == 3);
    EXPECT_EQ(gw->activeScene().name == scene::GamePlay.name, gw->findAny("Modes") != nullptr)
        << "only the assembly's drive has the times of day";
  }
}

// A course: the car picked in the car picker (game state CarChoosed) rides the carrier, the
// other stays hidden, and the car that drives has its look.
TEST(WorkshopDriveScenes, InACourseThePickedCarRidesTheCarrierAndDrives) {
  for (const SceneId& c : kCourses) {
    for (const int car : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + " car " + std::to_string(car));
      GameWorld gw;
      GameManager::Instance().CarChoosed = car;
      ASSERT_TRUE(gw->loadSceneNow(c.index));
      gw.frames(2);
      const std::string bed = "Carrier/Bed/AllCars/Car";  // the carrier's loading bed holds the cars
      EXPECT_TRUE(objectAt(gw, bed + std::to_string(car)).activeInHierarchy());
      EXPECT_FALSE(objectAt(gw, bed + std::to_string(1 - car)).activeInHierarchy());
      EXPECT_EQ(lookOf(gw, bed + std::to_string(car)), kLooks[car]);
      EXPECT_EQ(lookOf(gw, "Car/Body"), kLooks[car]) << "the driven car looks like it";
    }
  }
}

// The assembly's drive: the car on the carrier and the driven car look like the assembled car
// (the preference "SelectedCar", read as the assembly reads it), whatever the car picker left.
TEST(WorkshopDriveScenes, InTheAssemblysDriveBothCarsLookLikeTheAssembledOne) {
  struct Case {
    int selectedCar, carChoosed, look;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 1}, Case{1, 1, 1}, Case{7, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "SelectedCar " << c.selectedCar << ", CarChoosed " << c.carChoosed);
    GameWorld gw;
    gw->prefs().SetInt(keys::SelectedCar, c.selectedCar);
    GameManager::Instance().CarChoosed = c.carChoosed;
    ASSERT_TRUE(gw->loadSceneNow(scene::GamePlay.index));
    gw.frames(2);
    const std::string riding = "Carrier/Bed/AllCars/Car" + std::to_string(c.carChoosed);
    EXPECT_TRUE(objectAt(gw, riding).activeInHierarchy());
    EXPECT_EQ(lookOf(gw, riding), kLooks[c.look]) << "on the carrier";
    EXPECT_EQ(lookOf(gw, "Car/Body"), kLooks[c.look]) << "driving";
  }
}

// The assembly's modes: the day, the sunset and the night each show their sky and their
// things; a stored mode with no content (or none stored) shows the day.
TEST(WorkshopDriveScenes, TheAssemblysDriveShowsTheModesTimeOfDay) {
  struct Case {
    std::optional<int> mode;
    const char* shown;  // the mode object shown
    const char* sky;
  };
  const Case cases[] = {{0, "Day", "sky_day"},         {1, "Sunset", "sky_sunset"}, {2, "Night", "sky_evening"},
                        {std::nullopt, "Day", "sky_day"}, {3, "Day", "sky_day"},      {-4, "Day", "sky_day"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? std::to_string(*c.mode) : std::string("none stored"));
    GameWorld gw;
    if (c.mode) gw->prefs().SetInt(keys::selectedMode, *c.mode);
    ASSERT_TRUE(gw->loadSceneNow(scene::GamePlay.index));
    gw.frames(2);
    EXPECT_EQ(gw->log().errorCount(), 0);
    for (const char* m : {"Day", "Sunset", "Night"})
      EXPECT_EQ(objectAt(gw, std::string("Modes/") + m).activeSelf(), std::string(m) == c.shown) << m;
    const auto& sky = gw->renderSettings().skybox;
    ASSERT_TRUE(sky.has_value());
    EXPECT_EQ(sky->mainTexture, c.sky);
    const std::string t = c.shown;
    const auto shown = [&](const char* path) { return objectAt(gw, path).activeInHierarchy(); };
    EXPECT_EQ(shown("Main Camera/Clouds"), t != "Night");
    EXPECT_EQ(shown("Main Camera/DuskTint"), t == "Sunset");
    EXPECT_EQ(shown("Main Camera/NightTint"), t == "Night");
    EXPECT_EQ(shown("Main Camera/NightSky/Moon"), t == "Night");
    EXPECT_EQ(shown("Car/Headlights"), t == "Night");
    EXPECT_EQ(shown("Canvas/TopPanel/TextPlates"), t == "Night") << "the numbers readable on the dark sky";
    EXPECT_EQ(shown("Modes/Night/Lamp1"), t == "Night");
  }
}

// What the child sees: at the start of a course the picked car on the carrier, and not yet the
// car that drives (it shows once the carried car has come down in its place); at night the headlights ahead of the car, a lamp's glow, the moon and the
// stars, drawn over the road and the car.
class WorkshopDrivePictures : public rt::test::ScenePictures {};

TEST_F(WorkshopDrivePictures, TheCarOnTheCarrierAtTheStart) {
  GameManager::Instance().CarChoosed = 0;
  ASSERT_TRUE(w().loadSceneNow(scene::Course01.index));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Carrier/Bed/AllCars/Car0", "Carrier"});
  EXPECT_LT(drawnShare("Car/Body"), 0.05f) << "one car, on the carrier";
}

TEST_F(WorkshopDrivePictures, AtNightTheHeadlightsALampTheMoonAndTheStars) {
  w().prefs().SetInt(keys::selectedMode, 2);
  ASSERT_TRUE(w().loadSceneNow(scene::GamePlay.index));
  w().runSeconds(CarrierUnload::kSeconds + 0.2);  // the car down off the carrier
  expectARealPicture();
  expectDrawn({"Car/Headlights", "Modes/Night/Lamp1/Glow", "Main Camera/NightSky/Moon", "Main Camera/NightSky/Star2",
               "Car/Body", "Main Camera/NightTint", "Canvas/TopPanel/TextPlates/CoinPlate"});
}

// A gas pedal held through the pointer, on each drive with the car it is played with (both
// cars are one car to the physics; only their look differs): the car drives over the whole
// course to x = 400 and the jail opens, the car never leaning past about 45 degrees nor
// its roof touching the road; the jail entered so unlocks nothing of the police, and its back
// button leads to the title.
TEST(WorkshopDriveRuns, AHeldGasFinishesEveryCourseAtTheFlagIntoTheJail) {
  for (const DriveCase& d : kDrives) {
    {
      const int car = d.car;
      SCOPED_TRACE(std::string(d.id.name) + " car " + std::to_string(car));
      GameWorld gw;
      gw->log().setQuiet(true);
      GameManager::Instance().CarChoosed = car;
      gw->prefs().SetInt(keys::SelectedCar, car);
      ASSERT_TRUE(gw->loadSceneNow(d.id.index));
      gw.frames(2);
      test::press(gw.world(), test::screenPointOf(gw.world(), objectAt(gw, "Canvas/ButtonPanel/Gas")));
      const GameManager1& run = *objectAt(gw, std::string(d.id.name)).GetComponent<GameManager1>();
      float lowestUp = 1, lastX = 0;
      bool wasDead = false;
      int frame = 0;
      for (; frame < 60 * 60 && gw->activeScene().index == d.id.index; ++frame) {
        const eng::Transform& body = objectAt(gw, "Car").transform;
        lowestUp = std::min(lowestUp, body.up().y);
        lastX = body.position().x;
        wasDead = wasDead || run.isDead;
        gw.frames(1);
      }
      RecordProperty(std::string(d.id.name) + "_car" + std::to_string(car) + "_seconds", std::to_string(frame / 60.0));
      ASSERT_EQ(gw->activeScene().index, scene::JailScene.index)
          << "stopped at x = " << lastX << " after " << frame / 60.0 << " s";
      EXPECT_GE(lastX, 399.0f);
      EXPECT_GT(frame, 20 * 60) << "a drive, not a hop";
      EXPECT_GT(lowestUp, 0.7f) << "never leans past about 45 degrees, never turns over";
      EXPECT_FALSE(wasDead) << "the roof never touched the road";

      test::release(gw.world(), {0, 0});
      gw.frames(2);
      EXPECT_EQ(gw->prefs().GetInt(keys::lockOpen), 0) << "the police's unlocks are not the workshop's";
      EXPECT_EQ(gw->prefs().GetInt(keys::BankComplete), 0);
      gw.seconds(1);
      gw.tap("Canvas/BackButton");
      gw.seconds(1);
      EXPECT_EQ(gw->activeScene().index, scene::MainMenu.index) << "the jail's back leads to the title";
    }
  }
}
