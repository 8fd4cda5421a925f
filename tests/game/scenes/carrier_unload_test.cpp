// The start of a workshop drive as shipped: the chosen car rolls off the car carrier onto the
// road, and only then does the car that drives show, in its place and look. At no moment are
// two cars drawn; the gas pedal does nothing until the car is down (a finger still on it then
// drives off), the hidden car neither rolls nor tips, the camera keeps the carried car in the
// picture and the run manager reads the driven car's distance throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/driving/CarController.h"
#include "game/driving/CarrierUnload.h"
#include "game/driving/GameManager1.h"
#include "game/scenery/ScrollBackGround.h"
#include "tests/game/scenes/scene_pictures.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

namespace scene = rt::scene;

const std::string kCarLooks[] = {"car_body", "car_body_blue"};

// A drive and the car it is played with: a course by the car picker's choice, the assembly's
// drive by the assembled car.
struct UnloadCase {
  SceneId id;
  int car;
};
const UnloadCase kUnloads[] = {{scene::Course12, 0}, {scene::Course12, 1}, {scene::GamePlay, 0}, {scene::GamePlay, 1}};

std::string nameOf(const UnloadCase& c) { return std::string(c.id.name) + " car " + std::to_string(c.car); }

struct Drive {
  GameWorld gw;
  explicit Drive(const UnloadCase& c) {
    gw->log().setQuiet(true);
    GameManager::Instance().CarChoosed = c.car;
    gw->prefs().SetInt(keys::SelectedCar, c.car);
    if (!gw->loadSceneNow(c.id.index)) throw std::runtime_error("no scene");
  }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  CarrierUnload& unload() { return *at("CarrierUnload").GetComponent<CarrierUnload>(); }
  CarController& controller() { return *at("Car").GetComponent<CarController>(); }
  eng::vec2 gas() { return test::screenPointOf(gw.world(), at("Canvas/ButtonPanel/Gas")); }

  // The paths of every car body drawn now: an enabled car picture on an active object.
  std::vector<std::string> carsDrawn() {
    std::vector<std::string> out;
    for (eng::GameObject* o : gw->allObjects()) {
      const auto* r = o->findComponent<eng::SpriteRenderer>();
      if (!r || !r->isActiveAndEnabled() || !r->sprite) continue;
      if (r->sprite->name == kCarLooks[0] || r->sprite->name == kCarLooks[1]) out.push_back(o->path());
    }
    return out;
  }
  std::string look(const std::string& path) { return at(path).findComponent<eng::SpriteRenderer>()->sprite->name; }
  bool drawn(const std::string& path) { return at(path).findComponent<eng::SpriteRenderer>()->isActiveAndEnabled(); }
};

}  // namespace

// At the start only the car on the carrier is drawn and the driven car, wheels and all, is not;
// the camera shows the whole carrier; the carried car comes down off the bed onto the road in
// well under two seconds, one car drawn at every frame and the camera keeping it in the
// picture; then only the driven car is
// drawn, at the carried car's last place, in its picture, its wheels where the carried car's
// were, and the camera goes on from where it was.
TEST(CarrierUnloading, OneCarOnTheCarrierRollsDownAndTheDrivenCarTakesItsPlace) {
  for (const UnloadCase& c : kUnloads) {
    SCOPED_TRACE(nameOf(c));
    Drive d(c);
    d.gw.frames(1);
    const std::string carried = "AllCars/Car" + std::to_string(c.car);
    const std::string carriedPath = "Carrier/Bed/" + carried;
    ASSERT_EQ(d.carsDrawn(), std::vector<std::string>{carriedPath}) << "only the car on the carrier";
    EXPECT_EQ(d.look(carriedPath), kCarLooks[c.car]);
    for (const char* part : {"Car/Body", "WheelBack", "WheelFront"}) EXPECT_FALSE(d.drawn(part)) << part;
    ASSERT_TRUE(d.unload().unloading());

    const eng::Transform& carriedCar = d.at(carriedPath).transform;
    const eng::Camera& cam = *d.gw->mainCamera();
    d.gw.frames(1);  // the camera follow has taken its target
    const eng::Bounds truck = d.at("Carrier").findComponent<eng::SpriteRenderer>()->bounds();
    for (const float x : {truck.center.x - std::abs(truck.size.x) / 2, truck.center.x + std::abs(truck.size.x) / 2}) {
      const float v = cam.WorldToViewportPoint({x, truck.center.y, 0}).x;
      EXPECT_TRUE(v > 0 && v < 1) << "the whole carrier is in the picture: an end at " << v;
    }
    const eng::vec3 onBed = carriedCar.position();
    // The carried car and its wheels as last drawn, and the camera then.
    eng::vec3 last = onBed, lastBack{0.0f}, lastFront{0.0f}, lastCamera{0.0f};
    int frames = 2;
    for (; frames < 180 && d.unload().unloading(); ++frames) {
      last = carriedCar.position();
      lastBack = d.at(carriedPath + "/W1").transform.position();
      lastFront = d.at(carriedPath + "/W2").transform.position();
      lastCamera = cam.transform().position();
      d.gw.frames(1);
      if (!d.unload().unloading()) break;
      ASSERT_EQ(d.carsDrawn().size(), 1u) << "at " << frames / 60.0 << " s";
      const eng::vec3 v = cam.WorldToViewportPoint(carriedCar.position());
      EXPECT_TRUE(v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f) << "in the picture at " << frames / 60.0 << " s";
    }
    const float seconds = frames / 60.0f;
    RecordProperty(std::string(c.id.name) + "_car" + std::to_string(c.car) + "_unload_seconds", std::to_string(seconds));
    ASSERT_FALSE(d.unload().unloading()) << "still unloading after 3 s";
    EXPECT_GE(seconds, 1.2f) << "a car rolling off, not a blink";
    EXPECT_LE(seconds, 2.0f) << "short";

    // Down, and the driven car in its place.
    EXPECT_EQ(d.carsDrawn(), std::vector<std::string>{"Car/Body"});
    for (const char* part : {"Car/Body", "WheelBack", "WheelFront"}) EXPECT_TRUE(d.drawn(part)) << part;
    EXPECT_EQ(d.look("Car/Body"), kCarLooks[c.car]) << "the same picture";
    const eng::Transform& body = d.at("Car/Body").transform;
    EXPECT_GT(onBed.y - last.y, 1.0f) << "it came down off the bed";
    EXPECT_GT(last.x - onBed.x, 2.0f) << "and along the road";
    EXPECT_LT(glm::length(body.position() - last), 0.01f) << "where the carried car was last drawn";
    EXPECT_NEAR(body.up().y, carriedCar.up().y, 1e-3f);
    EXPECT_NEAR(body.lossyScale().x, carriedCar.lossyScale().x, 1e-4f) << "drawn as wide";
    EXPECT_LT(glm::length(d.at("WheelBack").transform.position() - lastBack), 0.01f);
    EXPECT_LT(glm::length(d.at("WheelFront").transform.position() - lastFront), 0.01f);
    EXPECT_NEAR(d.at("WheelBack").transform.up().x, d.at(carriedPath + "/W1").transform.up().x, 1e-3f)
        << "its wheels turned as the carried car's were";
    EXPECT_LT(glm::length(cam.transform().position() - lastCamera), 0.05f) << "the camera goes on without a jump";
    d.gw.frames(1);
    EXPECT_EQ(d.gw->log().errorCount(), 0);
  }
}

// The gas pedal pressed during the unloading: nothing moves (the hidden car, the backgrounds,
// the zoom) and nothing is drawn twice while it comes down; still held when the car is down,
// it drives off at once, the hint hand gone. Let go of before then, it did nothing: the car
// waits by the carrier with the hint hand at the pedal.
TEST(CarrierUnloading, TheGasWaitsForTheCarToBeDown) {
  for (const bool held : {true, false}) {
    for (const UnloadCase& c : {kUnloads[1], kUnloads[2]}) {
      SCOPED_TRACE(nameOf(c) + (held ? ", gas held" : ", gas let go"));
      Drive d(c);
      d.gw.frames(1);
      const eng::vec3 start = d.at("Car").transform.position();
      const eng::Camera& cam = *d.gw->mainCamera();
      const ScrollBackGround& hills = *d.at("Main Camera/FarHills").GetComponent<ScrollBackGround>();
      test::press(d.gw.world(), d.gas());
      EXPECT_FALSE(d.at("Canvas/ButtonPanel/Gas").GetComponent<eng::Button>()->IsInteractable());
      if (!held) {
        d.gw.seconds(0.3);
        test::release(d.gw.world(), d.gas());
      }
      while (d.unload().unloading()) {
        EXPECT_EQ(d.controller().HoriTemp, 0);
        EXPECT_LT(std::abs(d.at("Car").transform.position().x - start.x), 1e-3f) << "the hidden car stands";
        EXPECT_EQ(hills.offset, 0) << "the backgrounds stand";
        EXPECT_FLOAT_EQ(cam.orthographicSize, 6) << "the view keeps its size";
        EXPECT_FALSE(d.at("Canvas/ButtonPanel/Gas/GasHand/Hand").activeInHierarchy()) << "no hint yet";
        ASSERT_EQ(d.carsDrawn().size(), 1u);
        d.gw.frames(1);
        ASSERT_LT(d.gw->time().time(), 3) << "the unloading ends";
      }
      EXPECT_EQ(d.controller().HoriTemp, held ? 1 : 0);
      EXPECT_EQ(d.at("Canvas/ButtonPanel/Gas/GasHand/Hand").activeInHierarchy(), !held)
          << "the hint hand shows until the gas is pressed";
      EXPECT_TRUE(d.at("Canvas/ButtonPanel/Gas").GetComponent<eng::Button>()->IsInteractable());
      d.gw.seconds(1);
      const float moved = d.at("Car").transform.position().x - start.x;
      if (held)
        EXPECT_GT(moved, 1.0f) << "drives off";
      else
        EXPECT_LT(std::abs(moved), 0.05f) << "waits";
      EXPECT_EQ(d.carsDrawn(), std::vector<std::string>{"Car/Body"});
      if (held) {
        test::release(d.gw.world(), d.gas());
        EXPECT_EQ(d.controller().HoriTemp, 0) << "the release of the held press lets go";
      }
    }
  }
}

// Pushed and turned while nobody sees it, the hidden car stays on its place and upright; the
// run manager has found it by its tag and shows its distance, 0, which stays 0 as the car shows
// and stands; shown, it moves freely again.
TEST(CarrierUnloading, TheHiddenCarIsHeldAndCountedWhereItStands) {
  Drive d(kUnloads[0]);
  d.gw.frames(2);
  eng::GameObject& car = d.at("Car");
  const eng::vec3 start = car.transform.position();
  eng::Rigidbody2D& body = *car.GetComponent<eng::Rigidbody2D>();
  body.setVelocity({-6, 0});
  body.setAngularVelocity(300);
  d.gw.frames(20);
  ASSERT_TRUE(d.unload().unloading());
  EXPECT_LT(std::abs(car.transform.position().x - start.x), 1e-3f) << "it did not roll";
  EXPECT_GT(car.transform.up().y, 0.9999f) << "it did not tip";
  const GameManager1& run = *d.at(std::string(scene::Course12.name)).GetComponent<GameManager1>();
  EXPECT_TRUE(run.started()) << "the run manager found the hidden car";
  EXPECT_EQ(d.at("Canvas/TopPanel/DistanceText").GetComponent<eng::Text>()->text,
            std::to_string(static_cast<int>(std::floor(car.transform.position().x))));
  EXPECT_NEAR(d.at("Canvas/TopPanel/DistanceBar").GetComponent<eng::Slider>()->value(), car.transform.position().x, 1e-4f);
  const eng::Text& distance = *d.at("Canvas/TopPanel/DistanceText").GetComponent<eng::Text>();
  EXPECT_EQ(distance.text, "0") << "the run starts at 0";
  while (d.unload().unloading()) d.gw.frames(1);
  d.gw.frames(30);
  EXPECT_EQ(distance.text, "0") << "still, once the car shows and stands";
  body.setVelocity({3, 0});
  d.gw.frames(10);
  EXPECT_GT(car.transform.position().x, start.x + 0.2f) << "let go once shown";
}

// A car that starts off the carrier already (game state carDrive as the scene starts), or no
// car on the carrier (a car number the carrier has none for): the driven car shows at once,
// the pedals on; the carrier keeps no car.
TEST(CarrierUnloading, WithoutACarOnTheCarrierTheDrivenCarShowsAtOnce) {
  struct Case {
    const char* what;
    bool carDrive;
    int car;
  };
  for (const Case& c : {Case{"carDrive set", true, 1}, Case{"no such car", false, 5}}) {
    SCOPED_TRACE(c.what);
    GameWorld gw;
    gw->log().setQuiet(true);
    GameManager::Instance().CarChoosed = c.car;
    GameManager::Instance().carDrive = c.carDrive;
    ASSERT_TRUE(gw->loadSceneNow(scene::Course12.index));
    gw.frames(1);
    const CarrierUnload& unload = *gw->find("CarrierUnload")->GetComponent<CarrierUnload>();
    EXPECT_FALSE(unload.unloading());
    EXPECT_FALSE(gw->findAny("Carrier/Bed/AllCars/Car0")->activeInHierarchy());
    EXPECT_FALSE(gw->findAny("Carrier/Bed/AllCars/Car1")->activeInHierarchy());
    EXPECT_TRUE(gw->find("Car/Body")->findComponent<eng::SpriteRenderer>()->isActiveAndEnabled());
    EXPECT_TRUE(gw->find("Canvas/ButtonPanel/Gas")->GetComponent<eng::Button>()->IsInteractable());
    EXPECT_FALSE(GameManager::Instance().carDrive) << "the start point clears it as ever";
    const float x = gw->find("Car")->transform.position().x;
    test::press(gw.world(), test::screenPointOf(gw.world(), *gw->find("Canvas/ButtonPanel/Gas")));
    gw.seconds(1);
    EXPECT_GT(gw->find("Car")->transform.position().x, x + 1) << "drives at once";
  }
}

// What the child sees at the start: the car on the carrier and not the car that drives; once
// it is down, the car that drives.
class CarrierUnloadPictures : public rt::test::ScenePictures {};

TEST_F(CarrierUnloadPictures, TheCarOnTheCarrierThenTheCarOnTheRoad) {
  GameManager::Instance().CarChoosed = 1;
  ASSERT_TRUE(w().loadSceneNow(scene::Course12.index));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Carrier/Bed/AllCars/Car1", "Carrier"});
  EXPECT_LT(drawnShare("Car/Body"), 0.05f) << "the car that drives is not drawn yet";
  w().runSeconds(CarrierUnload::kSeconds + 0.2);
  expectARealPicture();
  expectDrawn({"Car/Body", "WheelBack", "WheelFront", "Canvas/ButtonPanel/Gas/GasHand/Hand"});
  EXPECT_EQ(w().find("Carrier/Bed/AllCars/Car1"), nullptr) << "the carried car is gone";
}
