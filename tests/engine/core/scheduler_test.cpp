/*
 * These tests check delayed calls and timed sequences against the frame clock. A frame lasts 1/60
 * s, so delays turn into frame counts that can be checked exactly. Sequences note the frame of
 * each step, and the scheduler's counts of pending calls and running routines show that cancelled
 * work is really gone.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::Journal;
using rt::test::Recorder;
using rt::test::TestWorld;

namespace {

// Timed sequences that note the frame on which each step ran.
class Sequencer : public Script {
  RT_SCRIPT(Sequencer)
 public:
  Journal* journal = nullptr;
  // Steps that run before the first frame are noted with frame 0. The journal is not checked for
  // null here, so it must be set before a sequence starts.
  void note(const std::string& s) { journal->push_back(s + "@" + std::to_string(time().frameCount())); }

  Routine waits(float seconds) {
    note("begin");
    co_await WaitForSeconds(seconds);
    note("after seconds");
    co_await NextFrame();
    note("next frame");
    co_await EndOfFrame();
    note("end of frame");
  }
  Routine inner() {
    note("inner begin");
    co_await WaitForSeconds(0.5f);
    note("inner end");
  }
  Routine outer() {
    note("outer begin");
    co_await inner();
    note("outer end");
  }
  // Has no end of its own, so it goes on until something stops it.
  Routine forever() {
    for (;;) {
      note("tick");
      co_await NextFrame();
    }
  }
  Routine broken() {
    co_await NextFrame();
    Ref<GameObject> none;
    // Using an empty reference throws, which ends the sequence before the next note.
    none->name = "x";
    note("unreachable");
  }
};

// The object wakes before the journal is set, which loses nothing because Sequencer writes only
// from its sequences.
Sequencer& sequencer(TestWorld& tw, Journal& j) {
  auto& s = tw->createObject("seq").AddComponent<Sequencer>();
  s.journal = &j;
  return s;
}

}  // namespace

TEST(DelayedCalls, RunByNameAfterTheirDelayInGameTime) {
  Journal j;
  TestWorld tw;
  auto& r = tw->createObject("r").AddComponent<Recorder>();
  r.journal = &j;
  tw.frames(1);
  j.clear();
  r.Invoke("ping", 1.0f);
  EXPECT_TRUE(r.IsInvoking("ping"));
  tw.frames(59);
  EXPECT_TRUE(rt::test::only(j, "r.ping").empty());
  tw.frames(1);
  EXPECT_EQ(rt::test::only(j, "r.ping").size(), 1u) << "fires on the 60th frame at 60 fps";
  EXPECT_FALSE(r.IsInvoking("ping"));
}

TEST(DelayedCalls, StandStillAtTimeScaleZeroAndKeepTimeWhileDisabledOrInactive) {
  Journal j;
  TestWorld tw;
  auto& r = tw->createObject("r").AddComponent<Recorder>();
  r.journal = &j;
  r.Invoke("ping", 0.5f);
  tw->time().setTimeScale(0);
  tw.seconds(3);
  EXPECT_TRUE(rt::test::only(j, "r.ping").empty());
  tw->time().setTimeScale(1);
  r.setEnabled(false);
  r.gameObject().SetActive(false);
  tw.seconds(0.5);
  // Half a second is 30 frames, and the call fires on time although both the script and its object
  // are off.
  EXPECT_EQ(rt::test::only(j, "r.ping").size(), 1u);
}

TEST(DelayedCalls, DieWithTheirObjectAndCanBeCancelled) {
  Journal j;
  TestWorld tw;
  auto& r = tw->createObject("r").AddComponent<Recorder>();
  r.journal = &j;
  r.Invoke("ping", 0.2f);
  r.Invoke("pingWith", 0.1f);  // a method with an argument gets its kind's zero
  auto& s = tw->createObject("s").AddComponent<Recorder>();
  s.journal = &j;
  s.id = "s";
  s.Invoke("ping", 0.2f);
  s.CancelInvoke("ping");
  tw->destroy(r.gameObject());
  tw.seconds(1);
  // The prefix also matches "r.ping 0", so this covers the call with an argument too.
  EXPECT_TRUE(rt::test::only(j, "r.ping").empty());
  EXPECT_TRUE(rt::test::only(j, "s.ping").empty());
  EXPECT_EQ(tw->scheduler().pendingCalls(), 0u);
}

TEST(DelayedCalls, UnknownMethodIsOneLogLine) {
  TestWorld tw;
  auto& r = tw->createObject("r").AddComponent<Recorder>();
  r.Invoke("noSuchMethod", 0.1f);
  // The error is logged by Invoke itself, before any frame has run, and nothing is queued that
  // could log again.
  EXPECT_EQ(tw->log().errorCount(), 1);
  EXPECT_TRUE(tw->log().containsPart("noSuchMethod"));
  tw.seconds(1);
  EXPECT_EQ(tw->log().errorCount(), 1);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirRhythm) {
  Journal j;
  TestWorld tw;
  auto& r = tw->createObject("r").AddComponent<Recorder>();
  r.journal = &j;
  r.InvokeRepeating("ping", 0.5f, 0.25f);
  // Running slightly past 1.0 s keeps rounding from losing the third call, and the next one is not
  // due until 1.25 s.
  tw.seconds(1.01);
  EXPECT_EQ(rt::test::only(j, "r.ping").size(), 3u);  // 0.5, 0.75, 1.0
}

TEST(TimedSequences, WaitSecondsThenNextFrameThenEndOfFrame) {
  Journal j;
  TestWorld tw;
  auto& s = sequencer(tw, j);
  tw.frames(1);  // frame 1
  s.StartCoroutine(s.waits(1.0f));
  EXPECT_EQ(j, (Journal{"begin@1"})) << "runs at once up to its first wait";
  tw.frames(62);
  // Sixty frames after frame 1 is frame 61. The wait for the next frame ends on 62, and the end of
  // that same frame follows.
  EXPECT_EQ(j, (Journal{"begin@1", "after seconds@61", "next frame@62", "end of frame@62"}));
}

TEST(TimedSequences, SecondsStandStillAtTimeScaleZeroButFramesGoOn) {
  Journal j;
  TestWorld tw;
  auto& s = sequencer(tw, j);
  tw->time().setTimeScale(0);
  s.StartCoroutine(s.waits(0.1f));
  s.StartCoroutine(s.forever());
  tw.frames(30);
  EXPECT_EQ(rt::test::only(j, "after").size(), 0u);
  // One tick comes at once when the sequence starts, then one in each of the 30 frames.
  EXPECT_EQ(rt::test::only(j, "tick").size(), 31u);
}

TEST(TimedSequences, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Journal j;
  TestWorld tw;
  auto& s = sequencer(tw, j);
  s.StartCoroutine(s.outer());
  tw.seconds(1);
  // The inner wait of 0.5 s ends on frame 30, and the outer sequence goes on within that same
  // frame.
  EXPECT_EQ(j, (Journal{"outer begin@0", "inner begin@0", "inner end@30", "outer end@30"}));
}

TEST(TimedSequences, StopWithTheirObjectAndOnRequest) {
  Journal j;
  TestWorld tw;
  auto& s = sequencer(tw, j);
  s.StartCoroutine(s.forever());
  tw.frames(2);
  s.gameObject().SetActive(false);
  // The object is active again before a frame runs, so a sequence that was merely paused would
  // tick again below.
  s.gameObject().SetActive(true);
  const size_t ticks = j.size();
  tw.frames(3);
  EXPECT_EQ(j.size(), ticks) << "deactivation stopped it for good";

  auto id = s.StartCoroutine(s.forever());
  tw.frames(1);
  s.StopCoroutine(id);
  const size_t afterStop = j.size();
  tw.frames(3);
  EXPECT_EQ(j.size(), afterStop);

  s.StartCoroutine(s.forever());
  tw->destroy(s.gameObject());
  tw.frames(3);
  EXPECT_EQ(tw->scheduler().runningRoutines(), 0u);
}

TEST(TimedSequences, MissingReferenceEndsTheSequenceWithOneLogLine) {
  Journal j;
  TestWorld tw;
  auto& s = sequencer(tw, j);
  s.StartCoroutine(s.broken());
  tw.frames(3);
  EXPECT_EQ(tw->log().errorCount(), 1);
  // A sequence has no entry point to name, so the log line gives its class and the words "timed
  // sequence".
  EXPECT_TRUE(tw->log().containsPart("MissingReferenceException in Sequencer.timed sequence"));
  EXPECT_TRUE(rt::test::only(j, "unreachable").empty());
  EXPECT_EQ(tw->scheduler().runningRoutines(), 0u);
}
