// The truck's contacts on the road (the bridge, water pickups, the end of the drive), and
// the tyre rig and animator switch that the truck scenes use.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/missions/firetruck/TruckControl.h"
#include "game/missions/firetruck/forCollision.h"
#include "tests/game/missions/firetruck/mission_fixture.h"

using namespace rt;
using test::MissionWorld;
using test::SoundOp;
using test::has;

namespace {


// The mission in its drive, with a truck body that carries forCollision and its driving
// input, and things on the road to touch, each a box collider that the test hands to the
// truck's trigger callback.
struct TruckContacts : ::testing::Test, MissionWorld {
  forCollision* contacts = nullptr;
  CarController* car = nullptr;
  eng::GameObject* bridge1 = nullptr;
  eng::GameObject* bridge2 = nullptr;

  // The truck is added once the mission has reached its drive, and the trace is cleared last, so
  // the tests see only what their own contacts cause.
  void SetUp() override {
    open();
    untilDrive();
    gw->build([&] {
      eng::GameObject& body = gw->createObject("TruckBody");
      car = &body.AddComponent<CarController>();
      CarInput& in = gw->createObject("TruckInput").AddComponent<CarInput>();
      // CarInput must know the controller, and forCollision the input, for the end of the drive to
      // reach HoriTemp on the car.
      in.carController = eng::Ref<CarController>(car);
      contacts = &body.AddComponent<forCollision>();
      contacts->car = eng::Ref<CarInput>(&in);
      // addFirefighter is used here for the Animator it provides, which is the part of a bridge
      // half these tests look at.
      bridge1 = &test::addFirefighter(gw.world(), "Bridge1", {});
      bridge2 = &test::addFirefighter(gw.world(), "Bridge2", {});
      contacts->bridge1 = bridge1->ref();
      contacts->bridge2 = bridge2->ref();
    });
    for (eng::GameObject* b : {bridge1, bridge2}) {
      b->SetActive(true);
      // Off to begin with, so an enabled animator after the contact is the contact's doing.
      b->GetComponent<eng::Animator>()->setEnabled(false);
    }
    gw.frames(1);
    gw.clearTrace();
  }
  // No position is set, as the tests call the trigger callback themselves and never rely on a
  // physical overlap. The world owns the object.
  eng::BoxCollider2D& thing(const std::string& name, const std::string& tag) {
    eng::GameObject& o = gw->createObject(name);
    o.tag = tag;
    return o.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1});
  }
};

}  // namespace

TEST_F(TruckContacts, AWaterPickupFillsTheTankOnce) {
  eng::BoxCollider2D& can = thing("Water1", "water");
  contacts->OnTriggerEnter2D(can);
  // The gauge target is 0 without a pickup, so one can is worth 0.05.
  EXPECT_FLOAT_EQ(mission().gaugeTarget(), 0.05f);
  EXPECT_FALSE(can.gameObject().activeSelf());
  // With both the object and its collider off, the same can is not left on the road to be touched
  // again.
  EXPECT_FALSE(can.enabled());
  EXPECT_TRUE(has(gw.sounds(), (SoundOp{"effectSource2", "PlayEffect2", "waterhit"})));
}

TEST_F(TruckContacts, TheBridgeStartsBothHalvesFalling) {
  // The script matches this tag letter by letter, so its spelling must stay as it is.
  eng::BoxCollider2D& deck = thing("BridgeDeck", "bridage");
  contacts->OnTriggerEnter2D(deck);
  EXPECT_TRUE(bridge1->GetComponent<eng::Animator>()->enabled());
  EXPECT_TRUE(bridge2->GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(deck.enabled());
  // Unlike a water can, the deck stays visible and loses only its collider.
  EXPECT_TRUE(deck.gameObject().activeSelf());
  EXPECT_TRUE(has(gw.sounds(), (SoundOp{"effectSource", "PlayEffect", "bridgehit"})));
  EXPECT_FLOAT_EQ(mission().gaugeTarget(), 0) << "a bridge is no pickup";
}

// At "EndCollider" the drive ends and the truck brakes: whatever was pressed before, the
// brake cuts the power and never reverses the truck away from the building.
TEST_F(TruckContacts, TheEndOfTheDriveBrakesToAStopWhateverWasPressedBefore) {
  struct Case {
    const char* before;
    bool brakeLatched;
  };
  for (const Case& c : {Case{"gas held", false}, Case{"braked once and not gassed twice since", true}}) {
    SCOPED_TRACE(c.before);
    // Full gas in both rounds, so 0 afterwards shows the power was cut, and a reversing truck
    // would show some other value.
    car->HoriTemp = 1;
    gm.forBrakeDown = c.brakeLatched;
    gm.forGasUp = c.brakeLatched;
    // The first round leaves both flags true; without this reset the second would pass without the
    // arrival starting again.
    gm.CutScene = gm.CutSceneStart = false;
    // Carries no special tag: the end of the drive is recognised by the object's name.
    eng::BoxCollider2D& end = thing("EndCollider", "Untagged");
    contacts->OnTriggerEnter2D(end);
    EXPECT_EQ(car->HoriTemp, 0) << "rolls out, no reverse";
    EXPECT_TRUE(gm.forGasUp);
    EXPECT_FALSE(end.enabled());
    EXPECT_TRUE(gm.CutSceneStart && gm.CutScene) << "the mission's arrival began";
    EXPECT_TRUE(object("Endpoint").activeSelf());
  }
}

TEST_F(TruckContacts, UntaggedThingsDoNothing) {
  // Neither the name nor the tag is one the script reacts to.
  eng::BoxCollider2D& rock = thing("Rock", "Ground");
  contacts->OnTriggerEnter2D(rock);
  EXPECT_TRUE(rock.enabled());
  EXPECT_TRUE(rock.gameObject().activeSelf());
  EXPECT_TRUE(gw.sounds().empty());
}

namespace {

// The three states share one simple clip, because the test reads only the name of the current
// state.
eng::AnimatorControllerRef tyreController() {
  auto c = std::make_shared<eng::AnimatorController>();
  for (const char* n : {"idle", "tyreforward", "tyreback"}) {
    eng::AnimatorState s;
    s.name = n;
    s.clip.tracks.push_back({"", eng::TrackProperty::LocalRotation, {{0, {0, 0, 0, 0}, {}}, {1, {0, 0, -90, 0}, {}}}});
    c->states.push_back(s);
  }
  return c;
}

}  // namespace

TEST(TyreRig, RollingAndSquashStartAndStopTogether) {
  test::GameWorld gw;
  TruckControl* rig = nullptr;
  std::vector<eng::GameObject*> tyres;
  gw->build([&] {
    rig = &gw->createObject("Truck").AddComponent<TruckControl>();
    for (int i = 0; i < 2; ++i) {
      eng::GameObject& t = gw->createObject("Tyre" + std::to_string(i));
      t.AddComponent<eng::Animator>().setController(tyreController());
      // Disabled at first, so the enabled check shows that the rig switched it on.
      t.GetComponent<eng::Animator>()->setEnabled(false);
      rig->Tyres.push_back(t.ref());
      tyres.push_back(&t);
    }
  });
  struct Case {
    int x;
    const char* state;
  };
  for (const Case& c : {Case{1, "tyreforward"}, Case{-1, "tyreback"}, Case{0, "idle"}}) {
    SCOPED_TRACE(c.x);
    // Each round starts from idle, so a state left over from the previous round cannot satisfy the
    // check.
    for (eng::GameObject* t : tyres) t->GetComponent<eng::Animator>()->Play("idle");
    rig->AnimationControlTyre(true, c.x);
    for (eng::GameObject* t : tyres) {
      EXPECT_TRUE(t->GetComponent<eng::Animator>()->enabled());
      EXPECT_EQ(t->GetComponent<eng::Animator>()->currentState(), c.state);
    }
    // Two tyres with two squashes each give the 4 active tweens expected next. Stopping once must
    // clear all of them, or a leftover would go on changing the scale.
    rig->AnimationControlTyre(true, c.x);  // twice: a second squash on each tyre
    EXPECT_EQ(gw->tweens().activeCount(), 4u);
    // Part-way through the squash, the height must be below 1 but no lower than 0.98.
    gw.seconds(0.3);
    for (eng::GameObject* t : tyres) {
      EXPECT_LT(t->transform.localScale.y, 1);
      EXPECT_GE(t->transform.localScale.y, 0.98f);
    }
    rig->AnimationControlTyre(false, c.x);
    EXPECT_EQ(gw->tweens().activeCount(), 0u) << "one stop removes both";
    for (eng::GameObject* t : tyres) {
      EXPECT_FALSE(t->GetComponent<eng::Animator>()->enabled());
      // Stopping puts back the full scale exactly, wherever in the squash it happened.
      EXPECT_EQ(t->transform.localScale, eng::vec3(1.0f));
    }
  }
  // Empty lists: nothing happens and nothing fails.
  rig->Tyres.clear();
  rig->AnimationControlTyre(true, 1);
  rig->AnimationControlTyre(false, 1);
  EXPECT_EQ(gw->tweens().activeCount(), 0u);
}

TEST(AnimatorSwitch, SwitchesEveryListedAnimator) {
  test::GameWorld gw;
  // The game's own component with a list of Items, not the eng::AnimatorController that
  // tyreController() builds.
  AnimatorController* sw = nullptr;
  std::vector<eng::GameObject*> items;
  gw->build([&] {
    for (const char* n : {"A", "B"}) items.push_back(&test::addFirefighter(gw.world(), n, {}));
    sw = &gw->createObject("Switch").AddComponent<AnimatorController>();
    for (eng::GameObject* i : items) {
      i->SetActive(true);
      sw->Items.push_back(i->ref());
    }
  });
  // Off comes before on, so each of the two calls has a change to make whatever state the
  // animators began in.
  sw->Anim(false);
  for (eng::GameObject* i : items) EXPECT_FALSE(i->GetComponent<eng::Animator>()->enabled());
  sw->Anim(true);
  for (eng::GameObject* i : items) EXPECT_TRUE(i->GetComponent<eng::Animator>()->enabled());
  // With the list emptied, the last call has nothing to switch, and the animators keep the enabled
  // state from the call before.
  sw->Items.clear();
  sw->Anim(false);
  for (eng::GameObject* i : items) EXPECT_TRUE(i->GetComponent<eng::Animator>()->enabled());
}
