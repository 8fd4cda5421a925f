// Calls into the tween engine from inside its own walk: a setter that kills, completes or
// creates tweens, or kills them all, half-way through a frame. Killed tweens are only
// marked during the walk; their records are freed between walks.
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace rt::test {
namespace {

// Three tweens made in this order, so they are walked in this order: A and C move objects
// from 0 to 4, B drives a number from 0 to 1 through a setter; all linear over 1 s. In the
// fourth frame (0.25 s) B's setter acts once, after A has moved and before C has.
struct Walk {
  eng::World* world = nullptr;
  eng::Tween a, b, c;
};

struct ReentryCase {
  std::string name;
  std::function<void(Walk&)> act;
  // Right after the fourth frame.
  float ax, bValue, cx;
  bool aActive, bActive, cActive;
  std::vector<std::string> callsThen;
  // A second later.
  float axEnd, bEnd, cxEnd;
  std::vector<std::string> callsEnd;
};

void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }

class TweenReentry : public TweenTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(TweenReentry, ASetterChangesTheWalkOnlyFromItsOwnPlaceOn) {
  const ReentryCase& c = GetParam();
  eng::GameObject& oa = make("A");
  eng::GameObject& oc = make("C");
  std::vector<std::string> calls;
  float value = 0;
  int setterCalls = 0;
  Walk w;
  w.world = &world();
  const std::string label = "the setter's own state, read after it acted";
  w.a = eng::DOLocalMoveX(oa.transform, 4, 1).SetEase(eng::Ease::Linear).OnComplete([&] { calls.push_back("A"); });
  w.b = eng::DOTo(world(), [&] { return value; },
                  [&, label](float v) {
                    value = v;
                    if (++setterCalls != 4) return;
                    c.act(w);
                    // The setter's function is still whole however the tween was stopped.
                    EXPECT_FALSE(label.empty());
                  },
                  1, 1)
            .SetEase(eng::Ease::Linear)
            .OnComplete([&] { calls.push_back("B"); });
  w.c = eng::DOLocalMoveX(oc.transform, 4, 1).SetEase(eng::Ease::Linear).OnComplete([&] { calls.push_back("C"); });

  run(0.25f);
  EXPECT_NEAR(x(oa), c.ax, 1e-5f);
  EXPECT_NEAR(value, c.bValue, 1e-5f);
  EXPECT_NEAR(x(oc), c.cx, 1e-5f);
  EXPECT_EQ(w.a.IsActive(), c.aActive);
  EXPECT_EQ(w.b.IsActive(), c.bActive);
  EXPECT_EQ(w.c.IsActive(), c.cActive);
  EXPECT_EQ(calls, c.callsThen);

  run(1);
  EXPECT_NEAR(x(oa), c.axEnd, 1e-5f);
  EXPECT_NEAR(value, c.bEnd, 1e-5f);
  EXPECT_NEAR(x(oc), c.cxEnd, 1e-5f);
  EXPECT_EQ(calls, c.callsEnd);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_EQ(world().log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TweenReentry,
    ::testing::Values(
        ReentryCase{"KillItself", [](Walk& w) { w.b.Kill(); },  //
                    1, 0.25f, 1, true, false, true, {},            //
                    4, 0.25f, 4, {"A", "C"}},
        // C is not walked this frame: it stays where the third frame left it.
        ReentryCase{"KillTheNext", [](Walk& w) { w.c.Kill(); },  //
                    1, 0.25f, 0.75f, true, true, false, {},         //
                    4, 1, 0.75f, {"A", "B"}},
        ReentryCase{"KillThePrevious", [](Walk& w) { w.a.Kill(); },  //
                    1, 0.25f, 1, false, true, true, {},                 //
                    1, 1, 4, {"B", "C"}},
        ReentryCase{"KillAll", [](Walk& w) { eng::KillAll(*w.world); },  //
                    1, 0.25f, 0.75f, false, false, false, {},               //
                    1, 0.25f, 0.75f, {}},
        // Its own setter runs again with the end value; the callback runs once, after the walk.
        ReentryCase{"CompleteItself", [](Walk& w) { w.b.Kill(true); },  //
                    1, 1, 1, true, false, true, {"B"},                     //
                    4, 1, 4, {"B", "A", "C"}},
        ReentryCase{"CompleteTheNext", [](Walk& w) { w.c.Kill(true); },  //
                    1, 0.25f, 4, true, true, false, {"C"},                  //
                    4, 1, 4, {"C", "A", "B"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, ATweenMadeDuringTheWalkStartsNextFrameInARecordOfItsOwn) {
  eng::GameObject& o = make("O");
  eng::GameObject& late = make("Late");
  float value = 0;
  eng::Tween self, made;
  self = eng::DOTo(world(), [&] { return value; },
                   [&](float v) {
                     value = v;
                     if (made.IsActive()) return;
                     self.Kill();
                     made = eng::DOLocalMoveX(late.transform, 4, 1).SetEase(eng::Ease::Linear);
                   },
                   1, 1);
  eng::DOLocalMoveX(o.transform, 4, 1).SetEase(eng::Ease::Linear);
  ASSERT_EQ(tweens().poolSize(), 2u);

  world().frame(kDt);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(made.IsActive());
  EXPECT_FALSE(self == made);
  EXPECT_EQ(tweens().poolSize(), 3u);  // the killed record was not handed out during the walk
  EXPECT_EQ(x(late), 0.0f);            // not walked in the frame that made it
  EXPECT_NEAR(x(o), 0.25f, 1e-5f);

  world().frame(kDt);
  EXPECT_NEAR(x(late), 0.25f, 1e-5f);
  EXPECT_NEAR(x(o), 0.5f, 1e-5f);
  // The sweep after the first frame freed the killed record: the next tween takes it.
  eng::DOLocalMoveY(o.transform, 1, 1);
  EXPECT_EQ(tweens().poolSize(), 3u);
  self.Kill();  // the old handle does not reach the new tween in its record
  EXPECT_EQ(tweens().activeCount(), 3u);
}

TEST_F(TweenTest, ACompletionCallbackCannotRunItselfAgain) {
  eng::GameObject& o = make("O");
  int calls = 0;
  eng::Tween t;
  t = eng::DOLocalMoveX(o.transform, 1, 0.25f).OnComplete([&] {
    ++calls;
    EXPECT_FALSE(t.IsActive());  // its handle is spent before its callback runs
    t.Kill(true);                // so this changes nothing
  });
  run(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillAllBetweenFramesFreesTheRecordsAtOnce) {
  eng::GameObject& o = make("O");
  for (int i = 0; i < 3; ++i) eng::DOLocalMoveX(o.transform, 1, 1);
  eng::KillAll(world());
  for (int i = 0; i < 3; ++i) eng::DOLocalMoveY(o.transform, 1, 1);
  EXPECT_EQ(tweens().poolSize(), 3u);
  EXPECT_EQ(tweens().activeCount(), 3u);
}

TEST_F(TweenTest, KilledTweensAreFreedWhileTimeStandsStill) {
  eng::GameObject& o = make("O");
  world().time().setTimeScale(0);
  for (int i = 0; i < 8; ++i) {
    eng::DOLocalMoveX(o.transform, 1, 1).Kill();
    world().frame(kDt);
  }
  EXPECT_EQ(tweens().poolSize(), 1u);
  EXPECT_EQ(x(o), 0.0f);
}

}  // namespace
}  // namespace rt::test
