// Animators: tracks on the object and below it, steps, events once per pass, parameters,
// transitions, speed and the enabled flag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/fx/fx_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// Builds small controllers in code, plays them on a three-level object tree in a headless world,
// and compares transforms, sprites, logged calls and state names with values worked out by hand.
// The helpers here make keys, states and controllers, and the rig puts a controller on an object
// and steps the world by seconds. Parameters and Play calls are set between steps, and the tests
// look for a resulting transition only after time has run. Times are chosen so that a clip
// fraction, and so the expected value, is easy to compute.
Keyframe key(float t, vec4 v) { return {t, v, nullptr}; }
// The vector part is a zero filler, since a sprite track takes its value from the key's sprite;
// the other helper does the reverse and leaves the sprite null.
Keyframe spriteKey(float t, const char* name) { return {t, vec4(0.0f), Sprite::ofSize(name, {1, 1})}; }

// The state's own speed stays at its default, so a test that scales a state sets it on the result,
// as the speed test does with 2.
AnimatorState state(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks = {},
                    std::vector<AnimationEvent> events = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip.length = length;
  s.clip.loop = loop;
  s.clip.tracks = std::move(tracks);
  s.clip.events = std::move(events);
  return s;
}

// x from 0 to 10 over one second on the animator's own object.
AnimationTrack slideX() { return {"", TrackProperty::LocalPosition, {key(0, {0, 0, 0, 0}), key(1, {10, 0, 0, 0})}}; }

// Body holds Arm and Arm holds Hand, so the path "Arm/Hand" crosses two levels. The pointers are
// borrowed from objects living in the world, so they are good only while the rig exists.
struct Rig {
  TestWorld tw;
  GameObject* body = nullptr;
  GameObject* hand = nullptr;
  Animator* anim = nullptr;
  FxLog* log = nullptr;

  explicit Rig(AnimatorController c) {
    body = &tw->createObject("Body");
    GameObject& arm = tw->createObject("Arm", body);
    hand = &tw->createObject("Hand", &arm);
    hand->AddComponent<SpriteRenderer>();
    body->AddComponent<SpriteRenderer>();
    log = &body->AddComponent<FxLog>();
    anim = &body->AddComponent<Animator>();
    // Set last, when the children and renderers that the tracks name are in place. The controller
    // moves into shared ownership, so a test can no longer change it through its own variable.
    anim->setController(std::make_shared<AnimatorController>(std::move(c)));
  }
  void seconds(double s) { tw.seconds(s); }
};

// A lone state is also the first one, and the first state is where an animator starts when no
// default is named.
AnimatorController one(AnimatorState s) {
  AnimatorController c;
  c.states.push_back(std::move(s));
  return c;
}

TEST(Animator, TracksInterpolateOnTheObjectAndBelowIt) {
  Rig r(one(state("move", 1, false,
                  {slideX(),
                   {"Arm/Hand", TrackProperty::LocalRotation, {key(0, {0, 0, 0, 0}), key(1, {0, 0, 90, 0})}},
                   {"Arm", TrackProperty::LocalScale, {key(0, {1, 1, 1, 0}), key(1, {3, 2, 1, 0})}},
                   {"Arm/Hand", TrackProperty::Color, {key(0, {1, 1, 1, 1}), key(1, {0, 0, 1, 0})}}})));
  // Half of a 1 s clip puts each track midway between its two keys: x 0 to 10 gives 5, the turn 0
  // to 90 gives 45, scale (1, 1) to (3, 2) gives (2, 1.5). Red and alpha drop from 1 to 0.5, while
  // blue is 1 at both keys.
  r.seconds(0.5);
  EXPECT_NEAR(r.body->transform.localPosition.x, 5, 1e-3);
  EXPECT_NEAR(r.hand->transform.localEulerAngles().z, 45, 1e-2);
  EXPECT_NEAR(r.hand->transform.parent()->localScale.x, 2, 1e-3);
  EXPECT_NEAR(r.hand->transform.parent()->localScale.y, 1.5f, 1e-3);
  const Color c = r.hand->findComponent<SpriteRenderer>()->color;
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.b, 1, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  // Now 1.5 s in, half a second past the last key.
  r.seconds(1);
  EXPECT_FLOAT_EQ(r.body->transform.localPosition.x, 10) << "a clip that does not loop holds its end";
}

TEST(Animator, SpriteAndActiveTracksStep) {
  Rig r(one(state("blink", 1, true,
                  {{"", TrackProperty::Sprite, {spriteKey(0, "open"), spriteKey(0.5f, "shut")}},
                   {"Arm", TrackProperty::Active, {key(0, {1, 0, 0, 0}), key(0.5f, {0, 0, 0, 0})}}})));
  auto* sprite = r.body->findComponent<SpriteRenderer>();
  // Reached through the hand's parent, because the rig keeps no pointer to the arm.
  GameObject& arm = *r.hand->transform.parent()->gameObject().ref();
  r.seconds(0.25);
  EXPECT_EQ(sprite->sprite->name, "open");
  EXPECT_TRUE(arm.activeSelf());
  r.seconds(0.45);  // 0.7 s
  EXPECT_EQ(sprite->sprite->name, "shut") << "no blend between sprites";
  EXPECT_FALSE(arm.activeSelf());
  // No track touches the hand; it is inactive only because its parent is.
  EXPECT_FALSE(r.hand->activeInHierarchy());
  // 1.1 s wraps to 0.1 s, before the keys at 0.5, so the first keys apply again. The animator sits
  // on the body, so switching off the arm does not stop it from switching the arm back on.
  r.seconds(0.4);  // 1.1 s: the loop starts over
  EXPECT_EQ(sprite->sprite->name, "open");
  EXPECT_TRUE(arm.activeSelf());
}

struct EventCase {
  const char* label;
  bool loop;
  float speed;
  double seconds;
  int atZero, atHalf, atEnd;  // calls of the events at 0, 0.5 and 1 s of the clip
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }
class Events : public ::testing::TestWithParam<EventCase> {};

TEST_P(Events, FireOncePerPassOfTheClip) {
  const EventCase& c = GetParam();
  // The argument tells the three events apart in the log: the one at 0.5 s passes 5 and is written
  // down as "step 5".
  Rig r(one(state("tick", 1, c.loop, {}, {{0, "stepWith", 0}, {0.5f, "stepWith", 5}, {1, "stepWith", 10}})));
  r.anim->speed = c.speed;
  r.seconds(c.seconds);
  EXPECT_EQ(r.log->count("step 0"), c.atZero);
  EXPECT_EQ(r.log->count("step 5"), c.atHalf);
  EXPECT_EQ(r.log->count("step 10"), c.atEnd);
}

// An end event and the next pass's event at zero share one instant, and both must fire. 2.25 s of
// a 1 s loop meets zero at 0, 1 and 2, the half at 0.5 and 1.5, and the end at 1 and 2: 3, 2, 2.
// At speed 4, 2.1 s is 8.4 s of clip: zero at 0 to 8 makes 9, and eight each of the others.
INSTANTIATE_TEST_SUITE_P(Table, Events,
                         ::testing::Values(EventCase{"FirstFrameFiresTheEventAtZero", true, 1, 1.0 / 60, 1, 0, 0},
                                           EventCase{"LoopingAcrossTwoWraps", true, 1, 2.25, 3, 2, 2},
                                           EventCase{"OneShotFiresEachOnce", false, 1, 3, 1, 1, 1},
                                           EventCase{"FastLoopManyPasses", true, 4, 2.1, 9, 8, 8}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Animator, AnEventNoScriptHasIsOneLogLine) {
  Rig r(one(state("tick", 1, false, {}, {{0.1f, "nothingHere", {}}, {0.2f, "step", {}}})));
  r.seconds(0.5);
  EXPECT_EQ(r.log->count("step"), 1) << "the next event still runs";
  int lines = 0;
  // Adds one for each error line that names the method, so unrelated lines do not disturb the
  // count.
  for (const auto& l : r.tw->log().lines()) lines += l.error && l.text.find("nothingHere") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// Idle <-> walk on a bool, any state -> jump on a trigger, jump -> idle at its end, and
// number tests into "high" and "fast".
AnimatorController machine() {
  AnimatorController c;
  c.parameters = {{"walking", ParameterType::Bool, 0},
                  {"jump", ParameterType::Trigger, 0},
                  {"level", ParameterType::Int, 0},
                  {"pace", ParameterType::Float, 0}};
  for (const char* n : {"idle", "walk", "jump", "high", "fast"}) c.states.push_back(state(n, 0.5f, true));
  // Index 2 is "jump" in the name list above; reordering the names would make another state the
  // one-shot.
  c.states[2].clip.loop = false;
  // An empty source means any state. The last two values say whether an exit time applies and
  // which: 1 is one whole pass of the clip, here 0.5 s, not one second.
  c.transitions = {
      {"", "jump", {{"jump", ConditionMode::If, 0}}, false, 1},
      {"idle", "walk", {{"walking", ConditionMode::If, 0}}, false, 1},
      {"walk", "idle", {{"walking", ConditionMode::IfNot, 0}}, false, 1},
      {"jump", "idle", {}, true, 1},
      {"idle", "high", {{"level", ConditionMode::Equals, 2}}, false, 1},
      {"idle", "fast", {{"pace", ConditionMode::Greater, 0.5f}}, false, 1},
      {"fast", "idle", {{"pace", ConditionMode::Less, 0.2f}}, false, 1},
  };
  return c;
}

TEST(Animator, TransitionsFollowTheParameters) {
  Rig r(machine());
  r.seconds(0.1);
  EXPECT_EQ(r.anim->currentState(), "idle") << "the first state is the default";
  r.anim->SetBool("walking", true);
  EXPECT_TRUE(r.anim->GetBool("walking"));
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "walk");
  r.anim->SetBool("walking", false);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "idle");

  r.anim->SetInteger("level", 1);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "idle");
  r.anim->SetInteger("level", 2);
  EXPECT_EQ(r.anim->GetInteger("level"), 2);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "high");

  // No transition leads from "high" back to "idle", so the test has to go there by hand.
  r.anim->Play("idle");
  // Must be cleared before the next step: with level still 2, "idle" would also qualify for
  // "high", which is listed ahead of "fast".
  r.anim->SetInteger("level", 0);
  r.anim->SetFloat("pace", 0.7f);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("pace"), 0.7f);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "fast");
  // Entering "fast" takes more than 0.5 and leaving it less than 0.2, so a value between the two
  // keeps whichever state is current.
  r.anim->SetFloat("pace", 0.3f);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "fast") << "0.3 is not below 0.2";
  r.anim->SetFloat("pace", 0.1f);
  r.seconds(0.05);
  EXPECT_EQ(r.anim->currentState(), "idle");
}

TEST(Animator, ATriggerIsConsumedAndAnExitTimeEndsTheState) {
  Rig r(machine());
  r.anim->SetBool("walking", true);
  r.seconds(0.1);
  ASSERT_EQ(r.anim->currentState(), "walk");
  r.anim->SetTrigger("jump");
  // A trigger can be read like a bool, and reading it does not use it up.
  EXPECT_TRUE(r.anim->GetBool("jump"));
  // One frame is enough to take the transition, so the flag is checked right after its use.
  r.seconds(1.0 / 60);
  EXPECT_EQ(r.anim->currentState(), "jump") << "from any state";
  EXPECT_FALSE(r.anim->GetBool("jump")) << "consumed by the transition";
  r.seconds(0.3);
  EXPECT_EQ(r.anim->currentState(), "jump") << "not restarted by its own any-state transition";
  EXPECT_GT(r.anim->stateTime(), 0.25f);
  r.seconds(0.25);  // past its 0.5 s length
  // Not compared with "idle", because "walking" is still true and can carry the animator on to
  // "walk" within the same run.
  EXPECT_NE(r.anim->currentState(), "jump");

  r.anim->SetTrigger("jump");
  r.anim->ResetTrigger("jump");
  r.seconds(0.1);
  EXPECT_NE(r.anim->currentState(), "jump") << "a reset trigger starts nothing";
}

TEST(Animator, UnknownNamesAreOneLogLineEach) {
  Rig r(machine());
  // Drops earlier lines, so the error count below belongs to these four calls alone.
  r.tw->log().clear();
  r.anim->Play("flying");
  r.anim->SetBool("nope", true);
  r.anim->SetFloat("walking", 1);  // a bool, not a float
  // An unknown name reads as zero, and the read itself logs the fourth error.
  EXPECT_EQ(r.anim->GetInteger("nope"), 0);
  EXPECT_EQ(r.tw->log().errorCount(), 4);
  r.seconds(0.1);
  EXPECT_EQ(r.anim->currentState(), "idle");
}

TEST(Animator, SpeedScalesTimeAndDisablingFreezes) {
  AnimatorState s = state("move", 1, false, {slideX()});
  s.speed = 2;
  Rig r(one(s));
  // State speed and animator speed multiply: 2 x 1.5 = 3, so 0.1 s of world time is 0.3 s of clip
  // and x = 3.
  r.anim->speed = 1.5f;  // three times as fast in all
  r.seconds(0.1);
  EXPECT_NEAR(r.body->transform.localPosition.x, 3, 1e-3);
  r.anim->setEnabled(false);
  r.seconds(0.1);
  EXPECT_NEAR(r.body->transform.localPosition.x, 3, 1e-3) << "frozen";
  EXPECT_NEAR(r.anim->stateTime(), 0.3f, 1e-4);
  r.anim->setEnabled(true);
  r.seconds(0.1);
  EXPECT_NEAR(r.body->transform.localPosition.x, 6, 1e-3) << "goes on from where it stood";
}

TEST(Animator, PlayStartsAStateFromItsBeginning) {
  AnimatorController c = one(state("a", 1, true, {slideX()}));
  c.states.push_back(state("b", 1, true, {{"", TrackProperty::LocalPosition, {key(0, {-5, 0, 0, 0})}}}));
  // The named default wins over list order; otherwise "a", the first state, would start.
  c.defaultState = "b";
  Rig r(std::move(c));
  r.seconds(0.5);
  EXPECT_EQ(r.anim->currentState(), "b");
  EXPECT_FLOAT_EQ(r.body->transform.localPosition.x, -5);
  // Had the 0.5 s spent in "b" carried over, x would be 7.5 after the next step instead of 2.5.
  r.anim->Play("a");
  r.seconds(0.25);
  EXPECT_EQ(r.anim->currentState(), "a");
  EXPECT_NEAR(r.body->transform.localPosition.x, 2.5f, 1e-3);
}

}  // namespace

namespace {

TEST(Animator, ShownAgainItStartsOverUnlessAStateWasPlayed) {
  AnimatorController c = one(state("idle", 1, true, {slideX()}));
  c.states.push_back(state("wave", 1, true, {{"", TrackProperty::LocalPosition, {key(0, {-5, 0, 0, 0})}}}));
  Rig r(std::move(c));
  r.seconds(0.5);
  r.body->SetActive(false);
  r.seconds(0.2);
  r.body->SetActive(true);
  r.seconds(0.25);
  // Resuming would have given 0.75 s; hiding the object throws the old time away.
  EXPECT_EQ(r.anim->currentState(), "idle");
  EXPECT_NEAR(r.anim->stateTime(), 0.25f, 1e-4) << "from the start of the default state";

  r.body->SetActive(false);
  // Played while hidden, so showing the object must not replace the choice with the default state.
  r.anim->Play("wave");
  r.body->SetActive(true);
  r.seconds(0.1);
  EXPECT_EQ(r.anim->currentState(), "wave") << "the state played before showing it holds";
  EXPECT_FLOAT_EQ(r.body->transform.localPosition.x, -5);
}

}  // namespace

namespace {

TEST(Animator, ACopyAnimatesItsOwnChildren) {
  Rig r(one(state("wave", 1, false, {{"Arm", TrackProperty::LocalPosition, {key(0, {0, 0, 0, 0}), key(1, {4, 0, 0, 0})}}})));
  r.seconds(0.5);
  GameObject& copy = r.tw->instantiate(*r.body);
  // The original reaches 0.75 s, so its arm is at 3. The copy was made at 0.5 s but starts at
  // zero, so its arm is at 1. Tracks bound to the original's children would leave the copy's arm
  // unmoved.
  r.seconds(0.25);
  EXPECT_NEAR(r.body->childNamed("Arm")->transform.localPosition.x, 3, 1e-3);
  EXPECT_NEAR(copy.childNamed("Arm")->transform.localPosition.x, 1, 1e-3) << "its own arm, from its own start";
}

TEST(Effects, NothingMovesAtTimeScaleZero) {
  Rig r(one(state("move", 1, false, {slideX()})));
  ParticleSystem& ps = quietSystem(r.tw.world());
  ps.emission.rateOverTime = 60;
  ps.Play();
  // Frames still run, but no game time passes. Back at scale 1, half a second gives 60 x 0.5 = 30
  // particles, with nothing made up for the stopped period.
  r.tw->time().setTimeScale(0);
  r.seconds(0.5);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FLOAT_EQ(r.body->transform.localPosition.x, 0);
  r.tw->time().setTimeScale(1);
  r.seconds(0.5);
  EXPECT_EQ(ps.particleCount(), 30);
  EXPECT_NEAR(r.body->transform.localPosition.x, 5, 1e-3);
}

}  // namespace
