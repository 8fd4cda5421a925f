/*
 * These tests run scripts through world builds and frames, then compare the entries the scripts
 * append to a shared journal with an exact sequence. The scripts hold a raw pointer to a journal
 * owned by the test, so it is declared before the TestWorld and outlives it. Many tests clear the
 * journal between phases, so that each comparison covers just the calls since then. The tests at
 * the end leave the journal out and check that a Ref reads as empty once its object or its world
 * is gone.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::Journal;
using rt::test::Recorder;
using rt::test::TestWorld;

namespace {

// Inside a build nothing has woken when the fields are set, so Awake is recorded as well. In a
// finished world AddComponent wakes the script before the journal is set, and those entries would
// be lost.
Recorder& addRecorder(World& w, Journal& j, const std::string& id, GameObject* parent = nullptr) {
  auto& r = w.createObject(id, parent).AddComponent<Recorder>();
  r.journal = &j;
  r.id = id;
  return r;
}

// Marks the moments of a frame that are not script entry points.
class FrameMarks : public Script {
  RT_SCRIPT(FrameMarks)
 public:
  Journal* journal = nullptr;
  void Start() override {
    // A delay of zero does not run the call on the spot: it comes after the Updates of the same
    // frame.
    Invoke("delayed", 0);
    StartCoroutine(endOfFrame());
  }
  void delayed() { journal->push_back("delayed call"); }
  Routine endOfFrame() {
    co_await EndOfFrame();
    journal->push_back("end of frame");
  }
  // Invoke finds its target by this registered name, not by the C++ method.
  static void Describe(ScriptTypeBuilder<FrameMarks>& t) { t.method("delayed", &FrameMarks::delayed); }
};

// Scripts that define only some of the per-frame steps, or inherit them.
class LateOnly : public Script {
  RT_SCRIPT(LateOnly)
 public:
  Journal* journal = nullptr;
  void LateUpdate() override { journal->push_back("late.LateUpdate"); }
};

class FixedOnly : public Script {
  RT_SCRIPT(FixedOnly)
 public:
  Journal* journal = nullptr;
  void FixedUpdate() override { journal->push_back("fixed.FixedUpdate"); }
};

// Defines no step of its own, so any step it receives is found through the base class.
class InheritsRecorder : public Recorder {
  RT_SCRIPT(InheritsRecorder)
};

// A script that may leave the walk of Updates from its own Update.
class Parker : public Script {
  RT_SCRIPT(Parker)
 public:
  Journal* journal = nullptr;
  std::string id;
  bool leaveInUpdate = false;
  void Update() override {
    journal->push_back(id + ".Update");
    // This runs while the world is walking the very list the script leaves, and the scripts after
    // it must still get their turn.
    if (leaveInUpdate) setUpdating(false);
  }
};

}  // namespace

// The world steps only the scripts whose class defines a step, an inherited one included,
// each step in creation order across classes.
TEST(Lifecycle, EachStepReachesTheScriptsThatDefineItInCreationOrder) {
  Journal j;
  TestWorld tw;
  tw.build([&](World& w) {
    addRecorder(w, j, "a");
    w.createObject("late").AddComponent<LateOnly>().journal = &j;
    auto& c = w.createObject("c").AddComponent<InheritsRecorder>();
    c.journal = &j;
    c.id = "c";
    w.createObject("fixed").AddComponent<FixedOnly>().journal = &j;
  });
  j.clear();
  tw->frame(0.02f);  // exactly one physics step
  // LateUpdate shows the order best: "late" was created between a and c, so it runs between them
  // although its class differs. Calling the scripts class by class would put it before or after
  // both.
  EXPECT_EQ(j, (Journal{"a.Start", "c.Start", "a.FixedUpdate", "c.FixedUpdate", "fixed.FixedUpdate", "a.Update",
                        "c.Update", "a.LateUpdate", "late.LateUpdate", "c.LateUpdate"}));
}

// A script that leaves the walk of Updates is not visited by it at all until it comes back,
// and comes back in its place in creation order.
TEST(Lifecycle, AScriptThatLeavesTheWalkOfUpdatesCostsItNothingUntilItComesBack) {
  Journal j;
  TestWorld tw;
  Parker* p[3] = {};
  tw.build([&](World& w) {
    for (int i = 0; i < 3; ++i) {
      p[i] = &w.createObject(std::string(1, char('a' + i))).AddComponent<Parker>();
      p[i]->journal = &j;
      p[i]->id = std::string(1, char('a' + i));
    }
  });
  tw.frames(1);
  EXPECT_EQ(tw->updateWalkSize(), 3u);
  p[1]->setUpdating(false);
  j.clear();
  tw.frames(1);
  EXPECT_EQ(j, (Journal{"a.Update", "c.Update"}));
  EXPECT_EQ(tw->updateWalkSize(), 2u) << "b is no longer walked";

  p[0]->leaveInUpdate = true;  // leaves during the walk: c is still called in it
  j.clear();
  tw.frames(1);
  EXPECT_EQ(j, (Journal{"a.Update", "c.Update"}));
  j.clear();
  tw.frames(2);
  EXPECT_EQ(j, (Journal{"c.Update", "c.Update"}));
  EXPECT_EQ(tw->updateWalkSize(), 1u);

  // Without this, a would leave again in its next Update and the walk would end with two scripts
  // instead of three.
  p[0]->leaveInUpdate = false;
  // b returns before a, the reverse of creation order, so simply appending them would give c, b,
  // a.
  p[1]->setUpdating(true);
  p[0]->setUpdating(true);
  p[0]->setUpdating(false);
  p[0]->setUpdating(true);  // told twice: walked once
  j.clear();
  tw.frames(1);
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update"})) << "back in creation order";
  EXPECT_EQ(tw->updateWalkSize(), 3u);

  // The source is switched off before it is copied, to show that this state is not carried over.
  p[1]->setUpdating(false);
  const Parker* copy = tw->instantiate(p[1]->gameObject()).findComponent<Parker>();
  EXPECT_TRUE(copy->updating()) << "a copy starts on";
  EXPECT_FALSE(p[1]->updating());
}

TEST(Lifecycle, BuildWakesEverythingAfterFieldsAreSetThenStartsBeforeFirstUpdate) {
  Journal j;
  TestWorld tw;
  tw.build([&](World& w) {
    addRecorder(w, j, "a");
    addRecorder(w, j, "b");
    EXPECT_TRUE(j.empty()) << "nothing wakes while the scene is being built";
  });
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.clear();
  tw.frames(1);
  // There is no FixedUpdate here, because a frame of 1/60 s is shorter than the physics step of
  // 0.02 s.
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, FrameRunsItsStepsInOrder) {
  Journal j;
  TestWorld tw;
  tw.build([&](World& w) {
    addRecorder(w, j, "r");
    w.createObject("marks").AddComponent<FrameMarks>().journal = &j;
  });
  tw->frame(0.02f);  // exactly one physics step
  EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "delayed call",
                        "r.LateUpdate", "end of frame"}));
}

TEST(Lifecycle, PhysicsStepsFollowAccumulatedGameTimeAndStopAtTimeScaleZero) {
  Journal j;
  TestWorld tw;
  tw.build([&](World& w) { addRecorder(w, j, "r"); });
  auto fixedCount = [&] { return rt::test::only(j, "r.FixedUpdate").size(); };
  tw->frame(0.5f);  // capped at 0.1 s: five steps
  EXPECT_EQ(fixedCount(), 5u);
  j.clear();
  // Unused time carries over from frame to frame: each frame adds about 0.0167 s, so a step falls
  // due in five frames out of six.
  tw.frames(60);  // one second at 60 fps: fifty steps
  EXPECT_EQ(fixedCount(), 50u);
  j.clear();
  tw->time().setTimeScale(0);
  tw.frames(30);
  EXPECT_EQ(fixedCount(), 0u);
  EXPECT_EQ(rt::test::only(j, "r.Update").size(), 30u) << "updates go on while time stands still";
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndDisabledScriptOnlyAwakes) {
  Journal j;
  TestWorld tw;
  Recorder* hidden = nullptr;
  Recorder* off = nullptr;
  tw.build([&](World& w) {
    GameObject& parent = w.createObject("parent");
    hidden = &addRecorder(w, j, "hidden", &parent);
    // The parent goes inactive after the script was added, yet the script has still not woken,
    // since waking waits for the end of the build.
    parent.SetActive(false);
    off = &addRecorder(w, j, "off");
    off->setEnabled(false);
  });
  // A disabled script on an active object gets Awake without OnEnable, while a script under an
  // inactive parent gets neither.
  EXPECT_EQ(j, (Journal{"off.Awake"}));
  j.clear();
  tw.frames(1);
  EXPECT_TRUE(j.empty());

  // Both changes take effect at once, before any frame. The second script has had its Awake
  // already, so only OnEnable follows.
  hidden->gameObject().transform.parent()->gameObject().SetActive(true);
  off->setEnabled(true);
  EXPECT_EQ(j, (Journal{"hidden.Awake", "hidden.OnEnable", "off.OnEnable"}));
  j.clear();
  tw.frames(1);
  EXPECT_EQ(rt::test::only(j, "hidden.Start").size(), 1u);
  EXPECT_EQ(rt::test::only(j, "off.Start").size(), 1u);

  j.clear();
  hidden->gameObject().transform.parent()->gameObject().SetActive(false);
  hidden->gameObject().transform.parent()->gameObject().SetActive(true);
  tw.frames(1);
  // Whether a physics step falls into this frame depends on time left over from earlier ones, so
  // those entries are dropped before the exact comparison.
  std::erase_if(j, [](const std::string& e) { return e.ends_with("FixedUpdate"); });
  EXPECT_EQ(j, (Journal{"hidden.OnDisable", "hidden.OnEnable", "hidden.Update", "off.Update", "hidden.LateUpdate",
                        "off.LateUpdate"}))
      << "Awake and Start run once only";
}

TEST(Lifecycle, AddComponentOutsideABuildWakesAtOnce) {
  Journal j;
  TestWorld tw;
  // The journal goes in through the constructor, because Awake and OnEnable have already run when
  // AddComponent returns.
  tw->createObject("late").AddComponent<Recorder>(&j, "late");
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  Journal j;
  TestWorld tw;
  Recorder* parent = nullptr;
  tw.build([&](World& w) {
    parent = &addRecorder(w, j, "p");
    addRecorder(w, j, "c", &parent->gameObject());
  });
  tw.frames(1);
  j.clear();
  Ref<GameObject> p(&parent->gameObject());
  tw->destroy(*p);
  EXPECT_TRUE(p) << "still there until the frame ends";
  tw.frames(1);
  EXPECT_FALSE(p);
  EXPECT_EQ(tw->find("c"), nullptr);
  EXPECT_EQ(rt::test::only(j, "c.OnDestroy").size(), 1u);
  EXPECT_EQ(rt::test::only(j, "p.OnDestroy").size(), 1u);
}

TEST(Lifecycle, DestroyAfterADelayUsesGameTime) {
  TestWorld tw;
  Ref<GameObject> o(&tw->createObject("o"));
  tw->destroy(*o, 1.0f);
  tw.seconds(0.9);
  EXPECT_TRUE(o);
  tw->time().setTimeScale(0);
  tw.seconds(5);
  EXPECT_TRUE(o) << "no game time passes at time scale 0";
  tw->time().setTimeScale(1);
  // Game time now adds up to 0.9 + 0.2 = 1.1 s, past the delay of 1 s. The five seconds at time
  // scale 0 count for nothing.
  tw.seconds(0.2);
  EXPECT_FALSE(o);
}

TEST(Lifecycle, MissingReferenceIsOneLogLineAndTheFrameGoesOn) {
  Journal j;
  TestWorld tw;
  Recorder* a = nullptr;
  tw.build([&](World& w) {
    a = &addRecorder(w, j, "a");
    a->touchOtherInUpdate = true;  // `other` was never set
    addRecorder(w, j, "b");
  });
  tw.frames(1);
  EXPECT_EQ(tw->log().errorCount(), 1);
  EXPECT_TRUE(tw->log().containsPart("MissingReferenceException in Recorder.Update"));
  EXPECT_TRUE(tw->log().containsPart("GameObject"));
  // The error cuts short only the Update that raised it: later scripts and a's own later steps
  // still run.
  EXPECT_EQ(rt::test::only(j, "b.Update").size(), 1u) << "the next script still runs";
  EXPECT_EQ(rt::test::only(j, "a.LateUpdate").size(), 1u) << "the frame goes on";

  // A reference to an object that was destroyed reads as empty and is reported the same way.
  GameObject& target = tw->createObject("target");
  a->other = target.ref();
  tw.frames(1);
  // The reference now resolves, so this frame adds no error and the count stays at 1.
  EXPECT_EQ(tw->log().errorCount(), 1);
  tw->destroy(target);
  // Two frames are needed: the object lasts until the end of the first, so a's Update fails only
  // in the second and the count goes from 1 to 2.
  tw.frames(2);
  EXPECT_FALSE(a->other);
  // An emptied reference can still be told from one that was never set.
  EXPECT_TRUE(a->other.wasSet());
  EXPECT_EQ(tw->log().errorCount(), 2);
}

TEST(Lifecycle, ListIndexOutOfRangeIsReportedLikeAMissingReference) {
  TestWorld tw;
  struct Indexer : Script {
    RT_SCRIPT(Indexer)
   public:
    List<int> values{1, 2};
    // The list holds two values, so index 5 raises an error instead of writing past the end.
    void Update() override { values[5] = 1; }
  };
  tw->createObject("i").AddComponent<Indexer>();
  tw.frames(1);
  EXPECT_TRUE(tw->log().containsPart("IndexOutOfRangeException in Indexer.Update"));
}

TEST(Handles, StaleHandleNeverResolvesEvenWhenTheSlotIsReused) {
  TestWorld tw;
  GameObject& a = tw->createObject("a");
  Ref<GameObject> ra(&a);
  tw->destroy(a);
  tw.frames(1);
  GameObject& b = tw->createObject("b");  // likely reuses a's slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(ra.get(), nullptr);
  // Even if both objects share a slot, their handles must differ, or the old one would resolve to
  // the new object.
  EXPECT_NE(Ref<GameObject>(&b).handle(), ra.handle());
  EXPECT_THROW((void)ra->name, MissingReference);
}

TEST(Handles, HandlesOutliveTheirWorld) {
  Ref<GameObject> kept;
  {
    TestWorld tw;
    kept = tw->createObject("short-lived").ref();
    // Shows that the handle was live, so the empty result below comes from the end of the world.
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
}
