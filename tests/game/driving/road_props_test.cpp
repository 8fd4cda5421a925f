// Road props knocked off by the car, the car carrier at the start, and the stop and finish
// triggers.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/core/collider.h"
#include "game/core/GameManager.h"
#include "game/driving/FinishTrigger.h"
#include "game/driving/StartPoint.h"
#include "game/driving/ToInteract.h"
#include "game/driving/drumInteract.h"
#include "game/driving/potInteract.h"
#include "game/driving/stopCar.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

// Picks which of the three prop scripts build() puts on the prop.
enum class Prop { Wood, Drum, Pot };

// A solid box on a floating dynamic body (contacts need one), far to the left until the
// test moves it.
eng::GameObject& addToucher(eng::World& w, const std::string& name, const std::string& tag = "Untagged") {
  eng::GameObject& o = w.createObject(name);
  o.tag = tag;
  o.transform.setLocalPosition({-50, 0, 0});
  o.AddComponent<eng::Rigidbody2D>().setGravityScale(0);
  o.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1});
  return o;
}

// build() makes a car with a fixed speed, one prop and a toucher, and touch() moves the toucher
// onto the prop. A probe records the velocity and time of the first hit. The pointers belong to
// the current world: a test that swaps gw must reset velocityAfterHit and call build() again
// before it uses them.
struct Props : ::testing::Test {
  test::GameWorld gw;
  CarController* car = nullptr;
  eng::GameObject* prop = nullptr;
  eng::GameObject* toucher = nullptr;
  // Set only for a drum.
  eng::ParticleSystem* burst = nullptr;
  std::optional<eng::vec2> velocityAfterHit;
  // Written together with velocityAfterHit, so it means something only once that holds a value.
  double hitAt = -1;

  // Gives the first script on the prop, the only one build() adds, or null if there is none.
  eng::Script* script() {
    for (eng::Script* s : prop->findComponents<eng::Script>()) return s;
    return nullptr;
  }
  // Tries the three script types in turn to reach their own hit(). The prop must still exist and
  // carry one of them, since the last cast is used unchecked.
  bool hit() {
    eng::Script* s = script();
    if (auto* p = dynamic_cast<ToInteract*>(s)) return p->hit();
    if (auto* p = dynamic_cast<drumInteract*>(s)) return p->hit();
    return dynamic_cast<potInteract*>(s)->hit();
  }

  void build(Prop kind, float carSpeed, const std::string& toucherName = "ColliderForinteract") {
    gw->build([&] {
      addMainCamera(gw.world());
      addSoundManager(gw.world());
      // The car's speed is set by hand: its script is switched off so nothing rewrites it.
      eng::GameObject& c = gw->createObject("Car");
      car = &c.AddComponent<CarController>();
      car->setEnabled(false);
      car->speed = carSpeed;
      prop = &gw->createObject("Prop");
      prop->transform.setLocalPosition({5, 0, 0});
      // Held fast until a hit releases it, so the constraints tell whether the hit got that far.
      prop->AddComponent<eng::Rigidbody2D>().setConstraints(eng::RigidbodyConstraints2D::FreezeAll);
      prop->AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1}).setIsTrigger(true);
      // Generic because the three scripts each have their own car and y fields. The 4 is the
      // upward speed expected after a hit.
      auto fill = [&](auto& p) {
        p.car = eng::Ref<CarController>(car);
        p.y = 4;
      };
      switch (kind) {
        case Prop::Wood: fill(prop->AddComponent<ToInteract>()); break;
        case Prop::Drum: {
          auto& d = prop->AddComponent<drumInteract>();
          fill(d);
          eng::GameObject& b = gw->createObject("Burst", prop);
          burst = &b.AddComponent<eng::ParticleSystem>();
          // Kept silent at the start, so that a playing burst can only come from the hit.
          burst->main.playOnAwake = false;
          d.explosion = eng::Ref<eng::ParticleSystem>(burst);
          break;
        }
        case Prop::Pot: fill(prop->AddComponent<potInteract>()); break;
      }
      toucher = &addToucher(gw.world(), toucherName);
      // Reads the velocity at the first step that sees the hit, since later movement may change
      // it. The lookup by name must come first: the prop is removed 2 s after a hit, and hit()
      // goes through the stored pointer, which would then dangle.
      test::addStepProbe(gw.world(), [this] {
        eng::GameObject* p = gw->find("Prop");
        if (p && !velocityAfterHit && hit()) {
          velocityAfterHit = p->GetComponent<eng::Rigidbody2D>()->velocity();
          hitAt = gw->time().time();
        }
      });
    });
    // Lets the scripts start, then drops what they traced, so that only sounds from the touch are
    // compared.
    gw.frames(2);
    gw.clearTrace();
  }
  void touch() {
    toucher->transform.setLocalPosition({5, 0, 0});
    gw.seconds(0.1);
  }
};

}  // namespace

TEST_F(Props, TheCarKnocksAPropOffWithItsSound) {
  struct Case {
    Prop kind;
    test::SoundOp sound;
  };
  // Wood and drum share one effect source; the pot plays through the second one with its own call.
  const Case cases[] = {
      {Prop::Wood, {"effectSource", "PlayEffect", "woodhit"}},
      {Prop::Drum, {"effectSource", "PlayEffect", "drumhit"}},
      {Prop::Pot, {"effectSource2", "PlayEffect2", "pothit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound.clip);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    // The probe records only while this is empty, so without the reset a later case would be
    // judged by the first case's velocity and time.
    velocityAfterHit.reset();
    build(c.kind, 9);
    touch();
    ASSERT_TRUE(hit());
    EXPECT_EQ(gw.sounds(), (std::vector<test::SoundOp>{c.sound}));
    if (c.kind == Prop::Drum) {
      EXPECT_TRUE(burst->isPlaying()) << "the drum bursts";
    }
    EXPECT_EQ(prop->layer, 10);
    EXPECT_EQ(prop->GetComponent<eng::Rigidbody2D>()->constraints(), eng::RigidbodyConstraints2D::None);
    ASSERT_TRUE(velocityAfterHit);
    // 9 * 2 / 3 = 6 along x, while the upward 4 is the y given in build() and does not depend on
    // the speed.
    EXPECT_NEAR(velocityAfterHit->x, 6, 1e-4) << "two thirds of the car's speed";
    EXPECT_NEAR(velocityAfterHit->y, 4, 1e-4);
    // A second touch does nothing.
    gw.clearTrace();
    // Called directly because the prop is already flying off, so a second contact from physics
    // cannot be counted on.
    script()->OnTriggerEnter2D(*toucher->findComponent<eng::Collider2D>());
    EXPECT_TRUE(gw.sounds().empty());
    // Removed 2 s after the hit.
    gw.seconds(hitAt + 1.9 - gw->time().time());
    EXPECT_NE(gw->find("Prop"), nullptr);
    gw.seconds(0.2);
    EXPECT_EQ(gw->find("Prop"), nullptr);
  }
}

TEST_F(Props, APropHitWhileTheCarReversesFliesBackwards) {
  build(Prop::Wood, -4.5f);
  touch();
  ASSERT_TRUE(velocityAfterHit);
  // -4.5 * 2 / 3 = -3: the sign of the speed carries over.
  EXPECT_NEAR(velocityAfterHit->x, -3, 1e-4);
}

TEST_F(Props, OnlyTheCarsInteractColliderKnocksAPropOff) {
  // The collider's object name decides, not its tag: this toucher has the same tag as the one that
  // works.
  build(Prop::Pot, 9, "Bumper");
  touch();
  EXPECT_FALSE(hit());
  EXPECT_TRUE(gw.sounds().empty());
  EXPECT_EQ(prop->layer, 0);
  EXPECT_EQ(prop->GetComponent<eng::Rigidbody2D>()->constraints(), eng::RigidbodyConstraints2D::FreezeAll);
  EXPECT_NEAR(prop->transform.position().x, 5, 1e-4) << "it stays in place";
}

TEST_F(Props, APropWithoutItsOwnColliderIsNotHit) {
  build(Prop::Wood, 9);
  // Only the collider goes; the script and the body stay. With no collider physics reports no
  // contact, so the handler is called by hand.
  gw->destroy(*prop->findComponent<eng::Collider2D>());
  gw.frames(1);
  script()->OnTriggerEnter2D(*toucher->findComponent<eng::Collider2D>());
  EXPECT_FALSE(hit());
  EXPECT_TRUE(gw.sounds().empty());
}

TEST_F(Props, AMissingCarOrRigidBodyStopsTheHitAfterThePropIsMarkedHit) {
  // The two cases show the order of a hit: the prop is marked and moved to layer 10, then the
  // body's constraints are released, and then the car's speed is read. Without a body it stops at
  // the second step, without a car at the third.
  struct Case {
    const char* missing;
    bool freed;  // the constraints were released before the step stopped
  };
  for (const Case& c : {Case{"car", true}, Case{"rigid body", false}}) {
    SCOPED_TRACE(c.missing);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    velocityAfterHit.reset();
    build(Prop::Wood, 9);
    auto& wood = *dynamic_cast<ToInteract*>(script());
    if (c.freed) {
      wood.car = {};
    } else {
      gw->destroy(*prop->GetComponent<eng::Rigidbody2D>());
      gw.frames(1);
    }
    // Cleared so that the count below holds only the error from the hit.
    gw->log().clear();
    const eng::Collider2D& other = *toucher->findComponent<eng::Collider2D>();
    // Run through guard so that the failure ends up as one error in the log and the test goes on.
    gw->guard(wood, "OnTriggerEnter2D", [&] { wood.OnTriggerEnter2D(const_cast<eng::Collider2D&>(other)); });
    EXPECT_TRUE(wood.hit());
    EXPECT_EQ(prop->layer, 10);
    EXPECT_EQ(gw->log().errorCount(), 1);
    if (c.freed) {
      EXPECT_EQ(prop->GetComponent<eng::Rigidbody2D>()->constraints(), eng::RigidbodyConstraints2D::None);
    }
    // Knocked once: a later touch plays nothing, and no removal was set going.
    gw.clearTrace();
    gw->guard(wood, "OnTriggerEnter2D", [&] { wood.OnTriggerEnter2D(const_cast<eng::Collider2D&>(other)); });
    EXPECT_TRUE(gw.sounds().empty());
    // Past the 2 s after which a complete hit removes the prop.
    gw.seconds(2.5);
    EXPECT_NE(gw->find("Prop"), nullptr);
  }
}

TEST(StartPoint, LoadsTheChosenCarOntoTheCarrier) {
  struct Case {
    int chosen;
    bool logged;  // a choice with no car on the carrier
  };
  // The carrier has three cars, numbered from 0, so 3 is one past the last.
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.chosen);
    test::GameWorld gw;
    GameManager& gm = GameManager::Instance();
    // Set before the first frame, in which StartPoint acts on the choice.
    gm.CarChoosed = c.chosen;
    gm.carDrive = true;
    std::vector<eng::GameObject*> cars;
    gw->build([&] {
      eng::GameObject& truck = gw->createObject("Truck");
      truck.transform.setLocalPosition({10, 2, 0});
      eng::GameObject& bed = gw->createObject("Bed", &truck);
      bed.transform.setLocalPosition({-2, 1, 0});
      eng::GameObject& all = gw->createObject("AllCars");
      all.transform.setLocalPosition({3, 3, 0});
      for (int i = 0; i < 3; ++i) {
        cars.push_back(&gw->createObject("Car" + std::to_string(i), &all));
        // The cars, their parent and the truck all begin inactive, so whatever is active
        // afterwards was switched on by StartPoint. It is also why the checks use findAny.
        cars.back()->SetActive(false);
      }
      all.SetActive(false);
      truck.SetActive(false);
      StartPoint& s = gw->createObject("Start").AddComponent<StartPoint>();
      s.truck = truck.ref();
      s.truckback = bed.ref();
      s.allcars = all.ref();
      for (eng::GameObject* car : cars) s.truckCars.push_back(car->ref());
    });
    gw.frames(1);
    eng::GameObject& all = *gw->findAny("AllCars");
    EXPECT_EQ(all.transform.parent(), &gw->findAny("Truck/Bed")->transform);
    EXPECT_EQ(all.transform.localPosition, eng::vec3(0));
    // The cars' parent moves under the bed with its local position zeroed, so it lands at (10, 2)
    // + (-2, 1) = (8, 3) instead of keeping its own (3, 3).
    EXPECT_EQ(all.transform.position(), eng::vec3(8, 3, 0));
    EXPECT_TRUE(all.activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cars[i]->activeSelf(), i == c.chosen) << i;
    // With choice 3 the step fails at the car lookup: the parent is already moved and active, but
    // the truck stays hidden and carDrive stays true.
    EXPECT_EQ(gw->findAny("Truck")->activeSelf(), !c.logged);
    EXPECT_EQ(gm.carDrive, c.logged) << "written last";
    EXPECT_EQ(gw->log().containsPart("StartPoint"), c.logged);
  }
}

TEST(StopCar, AnObjectTaggedStopSetsTheFlag) {
  for (const char* tag : {"stop", "Player"}) {
    SCOPED_TRACE(tag);
    test::GameWorld gw;
    eng::GameObject* mover = nullptr;
    gw->build([&] {
      eng::GameObject& t = gw->createObject("StopTrigger");
      t.AddComponent<eng::BoxCollider2D>(eng::vec2{2, 2}).setIsTrigger(true);
      t.AddComponent<stopCar>();
      mover = &addToucher(gw.world(), "Car", tag);
    });
    gw.frames(2);
    // In the second round this also needs the flag raised in the first to be gone with that world.
    EXPECT_FALSE(GameManager::Instance().stopCar);
    mover->transform.setLocalPosition({0, 0, 0});
    gw.seconds(0.1);
    EXPECT_EQ(GameManager::Instance().stopCar, std::string(tag) == "stop");
  }
}

namespace {

// A collider of the 3D physics, which the engine never makes; for calling the 3D entry.
class Collider3D : public eng::ComponentOf<Collider3D, eng::Collider> {};

}  // namespace

TEST(FinishTrigger, ShowsTheMenuForThePlayerOnlyOn3DContacts) {
  test::GameWorld gw;
  FinishTrigger* finish = nullptr;
  eng::GameObject* car = nullptr;
  gw->build([&] {
    eng::GameObject& menu = gw->createObject("FinishMenu");
    menu.SetActive(false);
    eng::GameObject& line = gw->createObject("Finish");
    line.AddComponent<eng::BoxCollider2D>(eng::vec2{2, 2}).setIsTrigger(true);
    finish = &line.AddComponent<FinishTrigger>();
    finish->finishMenu = menu.ref();
    car = &addToucher(gw.world(), "Car", "Player");
  });
  gw.frames(2);
  car->transform.setLocalPosition({0, 0, 0});
  // The box tagged Player now overlaps the 2D trigger, yet the script acts only on the 3D entry
  // called below.
  gw.seconds(0.1);
  EXPECT_FALSE(gw->findAny("FinishMenu")->activeSelf()) << "2D contacts do not reach it";

  eng::GameObject& other = gw->createObject("Other");
  // An untagged object comes first, while the menu is still hidden; once the player has opened it,
  // a wrong reaction could not be seen.
  finish->OnTriggerEnter(other.AddComponent<Collider3D>());
  EXPECT_FALSE(gw->findAny("FinishMenu")->activeSelf());
  finish->OnTriggerEnter(car->AddComponent<Collider3D>());
  EXPECT_TRUE(gw->findAny("FinishMenu")->activeSelf());
}
