// Routines that co_await tweens: when they resume, and how a kill, a lost target, a
// deactivation or a stop ends them without a resume.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/script.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace eng;
using rt::test::TweenTest;

namespace {

// Set when the routine's frame is destroyed: a local of the routine holds one.
struct FrameProbe {
  bool* gone;
  ~FrameProbe() {
    if (gone) *gone = true;
  }
};

class Awaiter : public Script {
  RT_SCRIPT(Awaiter)
 public:
  std::vector<std::string> notes;
  void note(const std::string& s) { notes.push_back(s + "@" + std::to_string(time().frameCount())); }

  Routine awaitOne(Tween t, bool* gone = nullptr) {
    FrameProbe probe{gone};
    note("begin");
    co_await t;
    note("resumed");
  }
  Routine inner(Transform& tr) { co_await DOMoveX(tr, 2, 0.25f); }
  Routine twoInARow(Transform& tr) {
    co_await DOMoveX(tr, 1, 0.25f).OnComplete([this] { note("callback"); });
    note("first");
    co_await inner(tr);  // a tween awaited inside a nested routine
    note("second");
  }
  Routine atMoments(double t0) {
    for (double at : {0.1, 0.2, 0.3}) {
      co_await WaitUntil(t0 + at);
      notes.push_back(std::to_string(time().time()));
    }
  }
};

class AwaitedTweens : public TweenTest {
 protected:
  Awaiter& awaiter(GameObject& on) { return on.AddComponent<Awaiter>(); }
};

}  // namespace

// A 0.25 s tween takes four frames of 1/16 s: the routine goes on in the fourth, right after
// the tween's own callback and with the end value in place; a tween in a nested routine the
// same way.
TEST_F(AwaitedTweens, ResumeOnTheFrameTheTweenEndsRightAfterItsCallback) {
  GameObject& o = make("o");
  Awaiter& a = awaiter(make("host"));
  world().frame(kDt);
  const int64_t f0 = world().time().frameCount();
  a.StartCoroutine(a.twoInARow(o.transform));
  auto at = [&](const char* what, int64_t frames) { return std::string(what) + "@" + std::to_string(f0 + frames); };
  run(3 * kDt);
  EXPECT_TRUE(a.notes.empty());
  run(kDt);
  EXPECT_EQ(a.notes, (std::vector<std::string>{at("callback", 4), at("first", 4)}));
  EXPECT_FLOAT_EQ(rt::test::x(o), 1);
  run(3 * kDt);  // the second tween, made as the first ended, runs from the next frame on
  EXPECT_EQ(a.notes.size(), 2u);
  run(kDt);
  ASSERT_EQ(a.notes.size(), 3u);
  EXPECT_EQ(a.notes[2], at("second", 8));
  EXPECT_FLOAT_EQ(rt::test::x(o), 2);
  EXPECT_EQ(world().scheduler().runningRoutines(), 0u);
}

// Every way a tween can end without completing ends the routine that awaits it: no resume,
// its frame destroyed, nothing left running; the same for the ways a routine is stopped on
// its own side. Nothing resumes it later when the tween would have ended.
TEST(AwaitedTweenEnds, AKillOrTheLossOfTargetOrOwnerEndsTheRoutineWithoutResuming) {
  struct Case {
    const char* what;
    std::function<void(World&, Tween, GameObject& target, Awaiter&)> end;
  };
  const Case cases[] = {
      {"Kill", [](World&, Tween t, GameObject&, Awaiter&) { t.Kill(); }},
      {"kill by target", [](World& w, Tween, GameObject& o, Awaiter&) { w.tweens().killTarget(o.handle()); }},
      {"kill all", [](World& w, Tween, GameObject&, Awaiter&) { w.tweens().killAll(); }},
      {"target destroyed", [](World& w, Tween, GameObject& o, Awaiter&) { w.destroy(o); }},
      {"host deactivated", [](World&, Tween, GameObject&, Awaiter& a) { a.gameObject().SetActive(false); }},
      {"routines stopped", [](World&, Tween, GameObject&, Awaiter& a) { a.StopAllCoroutines(); }},
      {"host destroyed", [](World& w, Tween, GameObject&, Awaiter& a) { w.destroy(a.gameObject()); }},
  };
  constexpr float kDt = 0.0625f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::test::TestWorld tw;
    World& w = tw.world();
    GameObject& o = w.createObject("o");
    Awaiter& a = w.createObject("host").AddComponent<Awaiter>();
    Ref<Awaiter> host(&a);
    w.frame(kDt);
    Tween t = DOMoveX(o.transform, 5, 0.5f);
    bool gone = false;
    a.StartCoroutine(a.awaitOne(t, &gone));
    w.frame(kDt);
    ASSERT_EQ(w.scheduler().runningRoutines(), 1u);
    ASSERT_FALSE(gone);
    c.end(w, t, o, a);
    w.frame(kDt);  // a destroy happens at the frame's end; the tween walk notices it the next
    w.frame(kDt);
    EXPECT_TRUE(gone) << "the frame is destroyed";
    EXPECT_EQ(w.scheduler().runningRoutines(), 0u);
    for (int i = 0; i < 12; ++i) w.frame(kDt);  // past the tween's own end
    if (host) {
      host->gameObject().SetActive(true);
      w.frame(kDt);
      EXPECT_EQ(host->notes.size(), 1u) << "never resumed";
    }
  }
}

// A tween that is no longer active holds nothing up; an endless one is never awaited to an
// end, and its kill still ends the routine.
TEST_F(AwaitedTweens, AnInactiveTweenGoesOnAtOnceAndAnEndlessOneOnlyEndsByAKill) {
  GameObject& o = make("o");
  Awaiter& a = awaiter(make("host"));
  world().frame(kDt);
  Tween done = DOMoveX(o.transform, 1, 0.125f);
  run(3 * kDt);
  ASSERT_FALSE(done.IsActive());
  a.StartCoroutine(a.awaitOne(done));
  EXPECT_EQ(a.notes.size(), 2u) << "ran through at its start";
  a.StartCoroutine(a.awaitOne(Tween{}));
  EXPECT_EQ(a.notes.size(), 4u);

  a.notes.clear();
  Tween forever = DOMoveX(o.transform, 3, 0.125f).SetLoops(-1, LoopType::Yoyo);
  bool gone = false;
  a.StartCoroutine(a.awaitOne(forever, &gone));
  run(40 * kDt);
  EXPECT_EQ(a.notes.size(), 1u);
  forever.Kill();
  EXPECT_TRUE(gone) << "ended at once";
  EXPECT_EQ(world().scheduler().runningRoutines(), 0u);
}

// Moments counted from one start keep their times when frames fall unevenly: at 1/16 s a
// frame, 0.1, 0.2 and 0.3 s come at the first frames past them (0.125, 0.25, 0.3125), where
// waits of 0.1 s each counted from the frame before would drift to 0.375.
TEST_F(AwaitedTweens, WaitUntilResumesAtTheFirstFrameAtOrPastItsMoment) {
  Awaiter& a = awaiter(make("host"));
  world().frame(kDt);
  const double t0 = world().time().time();
  a.StartCoroutine(a.atMoments(t0));
  run(8 * kDt);
  ASSERT_EQ(a.notes.size(), 3u);
  const double want[] = {0.125, 0.25, 0.3125};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::stod(a.notes[i]) - t0, want[i], 1e-9) << i;
}
