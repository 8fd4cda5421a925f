// Delays, loops, completion callbacks, kills, destroyed targets and game time.
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace rt::test {
namespace {

using eng::LoopType;
using eng::vec3;

// Checks when a tween starts, loops, ends, stops and calls back, by stepping a world frame by
// frame and reading the target between steps. Two tables drive parameterised tests, one for loop
// counts and types and one for ways to stop a tween; the rest are single scenarios. A tween is
// held through a handle that can outlive it, so many checks ask whether that handle is still
// active. Counters and call lists show both that a callback ran and that it did not run twice.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  eng::GameObject& o = make("O");
  eng::Tween t = eng::DOLocalMoveX(o.transform, 10, 1).SetDelay(0.5f).SetEase(eng::Ease::Linear);
  run(0.25f);
  EXPECT_EQ(x(o), 0.0f);  // waiting: untouched
  { auto v = o.transform.localPosition; v.x = 4; o.transform.setLocalPosition(v); }  // moved by someone else during the delay
  run(0.25f);
  // The delay ends exactly on this frame, so no time is left for the move and x still shows the
  // start value.
  EXPECT_EQ(x(o), 4.0f);
  run(0.5f);
  EXPECT_NEAR(x(o), 7.0f, 1e-5f);  // half-way from 4, not from 0
  run(0.5f);
  EXPECT_EQ(x(o), 10.0f);
  EXPECT_FALSE(t.IsActive());
}

struct LoopCase {
  std::string name;
  int loops;
  LoopType type;
  // Times must ascend and be multiples of 1/16 s: the test runs only the difference between
  // neighbours, and a negative difference would run no frames.
  std::vector<std::pair<float, float>> samples;  // (seconds since start, x); 0 -> 4 over 1 s, linear
  float completesAt;                             // seconds; < 0: never
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PassesItsLoopBoundariesAndCompletesOnceAfterTheLast) {
  const LoopCase& c = GetParam();
  eng::GameObject& o = make("O");
  int completions = 0;
  eng::Tween t = eng::DOLocalMoveX(o.transform, 4, 1)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
  float now = 0;
  for (auto [at, want] : c.samples) {
    run(at - now);
    now = at;
    EXPECT_NEAR(x(o), want, 1e-5f) << "at " << at << " s";
    // The boundary is included because the last loop completes on the frame that reaches it. A
    // negative completesAt keeps this false at every sample.
    const bool shouldBeDone = c.completesAt >= 0 && at >= c.completesAt;
    EXPECT_EQ(completions, shouldBeDone ? 1 : 0) << "at " << at << " s";
    EXPECT_EQ(t.IsActive(), !shouldBeDone) << "at " << at << " s";
  }
}

// Expected values follow from the loop number and the fraction inside it. EndlessYoyo at 61.5 s is
// half-way through loop 61, an odd one going back, so x is 2. Restart3 reads 0 at 2 s because a
// new loop begins there, but 4 at 3 s because no loop follows.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, TweenLoops,
    ::testing::Values(
        // A restarting loop jumps back to the start at each boundary.
        LoopCase{"Restart3", 3, LoopType::Restart, {{0.5f, 2}, {1, 0}, {1.5f, 2}, {2, 0}, {2.75f, 3}, {3, 4}, {4, 4}},
                 3},
        // Back and forth: out on even loops, back on odd ones.
        LoopCase{"Yoyo2", 2, LoopType::Yoyo, {{0.5f, 2}, {1, 4}, {1.25f, 3}, {1.5f, 2}, {2, 0}, {3, 0}}, 2},
        LoopCase{"Yoyo3", 3, LoopType::Yoyo, {{1, 4}, {2, 0}, {2.5f, 2}, {3, 4}, {3.5f, 4}}, 3},
        LoopCase{"ZeroMeansOnce", 0, LoopType::Restart, {{0.5f, 2}, {1, 4}, {2, 4}}, 1},
        // For ever: never completes, however long it runs.
        LoopCase{"EndlessRestart", -1, LoopType::Restart, {{0.5f, 2}, {10, 0}, {60.25f, 1}}, -1},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {{1, 4}, {10, 0}, {61.5f, 2}, {63, 4}}, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, LongFramesCrossSeveralLoopsAtOnce) {
  eng::GameObject& o = make("O");
  int completions = 0;
  eng::DOLocalMoveX(o.transform, 4, 0.03125f)
      .SetEase(eng::Ease::Linear)
      .SetLoops(5, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  world().frame(0.0625f);  // two loops in one frame
  // 0.0625 / 0.03125 = 2 loops, out and back, so x is 0; the next frame adds three more, and the
  // fifth loop ends on 4.
  EXPECT_NEAR(x(o), 0.0f, 1e-5f);
  world().frame(0.09375f);  // three more: the fifth ends inside this frame
  EXPECT_EQ(x(o), 4.0f);
  EXPECT_EQ(completions, 1);
}

// Two runs of 0.125 s use up the delay. The frame that ends it also sets the value to 5 and runs
// the callback, with no extra frame in between.
TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrameAfterTheDelay) {
  eng::GameObject& o = make("O");
  int completions = 0;
  eng::DOLocalMoveX(o.transform, 5, 0).SetDelay(0.25f).OnComplete([&] { ++completions; });
  run(0.125f);
  EXPECT_EQ(x(o), 0.0f);
  run(0.125f);
  EXPECT_EQ(x(o), 5.0f);
  EXPECT_EQ(completions, 1);
}

// Every way of stopping a tween half-way: it stays where it was and never calls back.
struct StopCase {
  std::string name;
  std::function<void(eng::World&, eng::GameObject&, eng::Tween&)> stop;
  bool objectSurvives;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class TweenStops : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStops, LeaveTheTargetWhereItIsWithoutCallback) {
  eng::GameObject& o = make("O");
  // After the stop the object may be gone and o may dangle, so later reads go through this Ref,
  // which turns false once its object is destroyed.
  eng::Ref<eng::GameObject> ref(o);
  int completions = 0;
  eng::Tween t = eng::DOLocalMoveX(o.transform, 4, 1).SetEase(eng::Ease::Linear).OnComplete([&] { ++completions; });
  run(0.5f);
  GetParam().stop(world(), o, t);
  // destroy takes effect at the end of a frame, so the handle is checked only after one more
  // frame.
  run(0.0625f);
  EXPECT_FALSE(t.IsActive());
  // Two seconds is well past the natural end at 1 s, so a tween that had merely paused would show
  // up as a callback.
  run(2);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(static_cast<bool>(ref), GetParam().objectSurvives);
  if (ref) {
    EXPECT_NEAR(x(*ref), 2.0f, 1e-5f);
  }
  EXPECT_EQ(world().log().errorCount(), 0);  // dropped silently
  EXPECT_EQ(tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStops,
    ::testing::Values(StopCase{"Kill", [](eng::World&, eng::GameObject&, eng::Tween& t) { t.Kill(); }, true},
                      StopCase{"KillAll", [](eng::World& w, eng::GameObject&, eng::Tween&) { eng::KillAll(w); }, true},
                      StopCase{"ManagerKillAll",
                               [](eng::World& w, eng::GameObject&, eng::Tween&) { w.tweens().killAll(); }, true},
                      StopCase{"KillTransform",
                               [](eng::World&, eng::GameObject& o, eng::Tween&) { eng::DOKill(o.transform); }, true},
                      StopCase{"KillObject", [](eng::World&, eng::GameObject& o, eng::Tween&) { eng::DOKill(o); },
                               true},
                      StopCase{"KillTargetHandle",
                               [](eng::World& w, eng::GameObject& o, eng::Tween&) { w.tweens().killTarget(o.handle()); },
                               true},
                      StopCase{"DestroyTarget", [](eng::World& w, eng::GameObject& o, eng::Tween&) { w.destroy(o); },
                               false},
                      StopCase{"DestroyParent",
                               [](eng::World& w, eng::GameObject& o, eng::Tween&) {
                                 // The target goes under a new parent first; destroying that
                                 // parent has to take the target and its tween with it.
                                 eng::GameObject& p = w.createObject("P");
                                 o.transform.setParent(&p.transform);
                                 w.destroy(p);
                               },
                               false}),
    [](const auto& info) { return info.param.name; });

// Kill(true) skips the time left in all the loops, here 2.75 s, instead of freezing the value. The
// extra second afterwards shows that the callback is not repeated.
TEST_F(TweenTest, KillCompleteJumpsToTheEndAndCallsBack) {
  eng::GameObject& o = make("O");
  int completions = 0;
  eng::Tween t = eng::DOLocalMoveX(o.transform, 4, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
  run(0.25f);
  t.Kill(true);
  EXPECT_EQ(x(o), 4.0f);  // three loops there-back-there end at the end value
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  run(1);
  EXPECT_EQ(completions, 1);
}

// Given a transform or another component, DOKill stops the tweens on that one alone and returns
// how many there were. The transform and the Tinted sit on the same object but count as separate
// targets.
TEST_F(TweenTest, KillingATargetLeavesOtherTargetsRunning) {
  eng::GameObject& a = make("A");
  eng::GameObject& b = make("B");
  Tinted& tint = a.AddComponent<Tinted>();
  eng::DOLocalMoveX(a.transform, 4, 1).SetEase(eng::Ease::Linear);
  eng::DOScale(a.transform, 3.0f, 1).SetEase(eng::Ease::Linear);
  eng::Tween onB = eng::DOLocalMoveX(b.transform, 4, 1).SetEase(eng::Ease::Linear);
  eng::Tween onTint = eng::DOFade(tint, 0, 1).SetEase(eng::Ease::Linear);
  run(0.25f);
  EXPECT_EQ(eng::DOKill(a.transform), 2);  // its transform's tweens, not its sprite's
  EXPECT_EQ(eng::DOKill(a.transform), 0);
  run(0.25f);
  // The killed tweens hold their quarter-way values, 4 * 0.25 = 1 and 1 + 2 * 0.25 = 1.5, while
  // the others have reached half-way.
  EXPECT_NEAR(x(a), 1.0f, 1e-5f);
  EXPECT_NEAR(a.transform.localScale.x, 1.5f, 1e-5f);
  EXPECT_NEAR(x(b), 2.0f, 1e-5f);
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-5f);
  EXPECT_TRUE(onB.IsActive());
  EXPECT_EQ(eng::DOKill(tint), 1);
  EXPECT_FALSE(onTint.IsActive());
  EXPECT_TRUE(onB.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroStandsStillAndHalfRunsAtHalfSpeed) {
  eng::GameObject& o = make("O");
  eng::GameObject& late = make("Late");
  eng::DOLocalMoveX(o.transform, 4, 1).SetEase(eng::Ease::Linear);
  eng::DOLocalMoveX(late.transform, 4, 1).SetEase(eng::Ease::Linear).SetDelay(0.25f);
  run(0.25f);
  world().time().setTimeScale(0);
  run(5);
  EXPECT_NEAR(x(o), 1.0f, 1e-5f);
  EXPECT_EQ(x(late), 0.0f);  // its delay stands still too
  world().time().setTimeScale(0.5f);
  run(1);  // half a second of game time
  // 0.25 s before the stop and 0.5 s after it make three quarters of 4, which is 3. The late one
  // spent its first 0.25 s on the delay, leaving half of 4, which is 2.
  EXPECT_NEAR(x(o), 3.0f, 1e-5f);
  EXPECT_NEAR(x(late), 2.0f, 1e-5f);
}

// A new object can take the slot index of a destroyed one, so the index alone does not identify a
// tween's target.
TEST_F(TweenTest, TweenOnADestroyedObjectWhoseHandleSlotIsReusedIsDropped) {
  eng::GameObject& a = make("A");
  const eng::Handle old = a.handle();
  int completions = 0;
  eng::Tween onA = eng::DOLocalMoveX(a.transform, 4, 1).OnComplete([&] { ++completions; });
  world().destroy(a);
  world().frame(kDt);  // destroyed at the end of this frame, before the tween notices
  eng::GameObject& b = make("B");
  ASSERT_EQ(b.handle().index, old.index);  // the scenario: the new object took A's slot
  eng::Tween onB = eng::DOLocalMoveX(b.transform, 4, 1).SetEase(eng::Ease::Linear);
  EXPECT_FALSE(onA.IsActive());
  EXPECT_TRUE(onB.IsActive());
  run(0.5f);
  EXPECT_NEAR(x(b), 2.0f, 1e-5f);
  // Exactly one: the tween made for A is not counted against the object that now has its slot.
  EXPECT_EQ(eng::DOKill(b.transform), 1);
  run(1);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ChainsCreateAndKillTweensFromInsideCallbacks) {
  eng::GameObject& o = make("O");
  eng::GameObject& other = make("Other");
  std::vector<std::string> calls;
  eng::Tween second;
  eng::Tween first = eng::DOLocalMoveX(o.transform, 4, 0.5f).SetEase(eng::Ease::Linear).OnComplete([&] {
    calls.push_back("first");
    // The finished tween's record may be reused at once; the old handle must stay dead.
    second = eng::DOLocalMoveY(o.transform, 2, 0.5f).SetEase(eng::Ease::Linear).OnComplete([&] {
      calls.push_back("second");
    });
  });
  // Both end in the same frame; the earlier one's callback kills the other before its own runs.
  eng::Tween doomed;
  // doomed is still an empty handle here; the callback captures it by reference and so sees the
  // tween assigned below.
  eng::DOLocalMoveZ(other.transform, 1, 0.5f).OnComplete([&] {
    calls.push_back("killer");
    doomed.Kill();
  });
  doomed = eng::DOLocalMoveX(other.transform, 1, 0.5f).OnComplete([&] { calls.push_back("doomed"); });
  run(0.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  run(0.25f);
  // The second tween was created at 0.5 s, so at 0.75 s it is half-way to 2, and it ends at 1 s.
  EXPECT_NEAR(o.transform.localPosition.y, 1.0f, 1e-5f);
  run(0.25f);
  EXPECT_EQ(o.transform.localPosition, vec3(4, 2, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "killer", "second"}));
}

// Left alone, the slow tween would end at 5 s. Running on to 5.25 s shows that completing it early
// used up its only callback.
TEST_F(TweenTest, CompletingAnotherTweenFromACallbackRunsItsCallbackOnce) {
  eng::GameObject& a = make("A");
  eng::GameObject& b = make("B");
  std::vector<std::string> calls;
  eng::Tween slow = eng::DOLocalMoveX(b.transform, 4, 5).OnComplete([&] { calls.push_back("slow"); });
  eng::DOLocalMoveX(a.transform, 1, 0.25f).OnComplete([&] {
    calls.push_back("fast");
    slow.Kill(true);
  });
  run(0.25f);
  EXPECT_EQ(x(b), 4.0f);
  run(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"fast", "slow"}));
}

// With no owner there is no target whose destruction could end this tween, and its endless loop
// never completes, so it has to be killed.
TEST_F(TweenTest, AFunctionTweenWithoutOwnerLivesUntilKillAll) {
  float value = 0;
  eng::Tween t = eng::DOTo(world(), [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
  run(0.5f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  eng::KillAll(world());
  EXPECT_FALSE(t.IsActive());
  run(1);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRest) {
  eng::GameObject& a = make("A");
  eng::GameObject& b = make("B");
  int later = 0;
  eng::DOLocalMoveX(a.transform, 4, 0.25f).OnComplete([&] {
    eng::KillAll(world());
    eng::DOLocalMoveY(a.transform, 1, 0.25f).OnComplete([&] { ++later; });  // a new one after the kill lives
  });
  eng::Tween onB = eng::DOLocalMoveX(b.transform, 4, 1).OnComplete([&] { ++later; });
  run(0.25f);
  EXPECT_FALSE(onB.IsActive());
  // The stopping point is read rather than computed; what matters is that it holds for the next
  // second, in which B would have finished.
  const float bx = x(b);
  run(1);
  EXPECT_EQ(x(b), bx);
  EXPECT_EQ(a.transform.localPosition.y, 1.0f);
  // The single callback is from the tween made after KillAll; B's would have raised the count to
  // 2.
  EXPECT_EQ(later, 1);
}

TEST_F(TweenTest, HandlesStaySafeAfterReuseAndAfterTheWorldIsGone) {
  eng::GameObject& o = make("O");
  eng::Tween old = eng::DOLocalMoveX(o.transform, 4, 1);
  old.Kill();
  world().frame(kDt);                                        // frees its record
  eng::Tween fresh = eng::DOLocalMoveY(o.transform, 4, 1);  // takes the freed record
  ASSERT_EQ(tweens().poolSize(), 1u);
  // The old handle refers to a record that now serves another tween, so a kill or setting through
  // it must be ignored. If the setters below got through, the fresh tween would change its ease,
  // loop for ever and wait 3 s.
  old.Kill();
  old.SetEase(eng::Ease::InBack).SetLoops(-1).SetDelay(3);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);

  // Declared outside the block so that the handle outlives the world that holds its tween.
  eng::Tween orphan;
  {
    TestWorld other;
    eng::GameObject& p = other->createObject("P");
    orphan = eng::DOLocalMoveX(p.transform, 1, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.SetEase(eng::Ease::Linear).OnComplete([] {}).Kill(true);  // no-ops
  EXPECT_FALSE(eng::Tween().IsActive());
}

TEST_F(TweenTest, AThrowingSetterIsLoggedOnceAndDropped) {
  int calls = 0;
  eng::Tween t = eng::DOTo(world(), [] { return 0.0f; },
                           [&](float) {
                             // Counting comes before the throw, so a total of 1 means the tween
                             // was dropped at its first failure; otherwise the 16 frames could
                             // call it 16 times.
                             ++calls;
                             throw eng::MissingReference("the Transform it refers to has been destroyed");
                           },
                           1, 1)
                     .SetId("pulse");
  run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  ASSERT_EQ(world().log().errorCount(), 1);
  EXPECT_TRUE(world().log().containsPart("Tween \"pulse\""));
}

TEST_F(TweenTest, UpdateDoesNotGrowThePoolInSteadyState) {
  // Tweens that finish make room for the ones created after them.
  eng::GameObject& o = make("O");
  // Each round has 100 live tweens at once and runs 0.25 s, long enough for their 0.125 s. The
  // pool should stay at that peak of 100; records that were not reused would take it to 200 in the
  // second round.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) eng::DOLocalMoveX(o.transform, static_cast<float>(i), 0.125f);
    run(0.25f);
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_EQ(tweens().poolSize(), 100u);
  }
}

}  // namespace
}  // namespace rt::test
