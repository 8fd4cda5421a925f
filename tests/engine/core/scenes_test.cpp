/*
 * Checks scene loading, the frame clock and the trace lines through a test world. The scene tests
 * install the two-scene build list, enter a scene at once with loadSceneNow(), then request others
 * with loadScene() and run a frame, since such a request takes effect only when the frame ends.
 * What happened is read from the objects found, the journal, the log and the trace. The time and
 * trace tests need no scene and drive the clock directly.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::Journal;
using rt::test::Recorder;
using rt::test::TestWorld;

namespace {

// Each builder makes one root object, "FirstRoot" or "SecondRoot", whose Recorder writes under the
// scene's name. The builders and recorders keep a reference or pointer to j, so the journal must
// outlive the world: declare it before the TestWorld.
std::vector<SceneEntry> twoScenes(Journal& j) {
  auto scene = [&j](const char* name) {
    return [&j, name](World& w) {
      auto& r = w.createObject(std::string(name) + "Root").AddComponent<Recorder>();
      r.journal = &j;
      r.id = name;
    };
  };
  return {{0, "First", scene("First")}, {1, "Second", scene("Second")}};
}

}  // namespace

TEST(Scenes, LoadByIndexOrNameHappensAtTheEndOfTheFrame) {
  Journal j;
  TestWorld tw;
  tw->setBuildList(twoScenes(j));
  ASSERT_TRUE(tw->loadSceneNow(0));
  EXPECT_EQ(tw->activeScene().name, "First");
  tw.frames(1);
  tw->loadScene(1);
  EXPECT_NE(tw->find("FirstRoot"), nullptr) << "nothing changes before the frame ends";
  tw.frames(1);
  EXPECT_EQ(tw->activeScene().index, 1);
  EXPECT_EQ(tw->find("FirstRoot"), nullptr);
  EXPECT_NE(tw->find("SecondRoot"), nullptr);
  EXPECT_EQ(rt::test::only(j, "First.OnDestroy").size(), 1u);
  tw->loadScene("First");
  tw.frames(1);
  EXPECT_EQ(tw->activeScene().index, 0);
  const auto& lines = tw->trace().lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines.back().find(R"("ev":"scene","index":0,"name":"First")"), std::string::npos) << lines.back();
}

TEST(Scenes, UnknownIndexOrNameLogsOneLineAndTheSceneStays) {
  Journal j;
  TestWorld tw;
  tw->setBuildList(twoScenes(j));
  tw->loadSceneNow(0);
  tw->loadScene(42);
  tw->loadScene("Nowhere");
  tw.frames(1);
  EXPECT_EQ(tw->activeScene().name, "First");
  EXPECT_NE(tw->find("FirstRoot"), nullptr);
  EXPECT_EQ(tw->log().errorCount(), 2);
  EXPECT_TRUE(tw->log().containsPart("42"));
  EXPECT_TRUE(tw->log().containsPart("\"Nowhere\""));
}

// A scene can tell where it was entered from: the world keeps the scene that ran before the
// current one, and a load that goes nowhere leaves both as they were.
TEST(Scenes, TheWorldRemembersTheSceneThatRanBeforeTheActiveOne) {
  Journal j;
  TestWorld tw;
  tw->setBuildList(twoScenes(j));
  ASSERT_TRUE(tw->loadSceneNow(0));
  EXPECT_EQ(tw->previousScene().index, -1) << "the first scene of the run was entered from nowhere";
  EXPECT_EQ(tw->previousScene().name, "");
  tw->loadScene(1);
  tw.frames(1);
  EXPECT_EQ(tw->previousScene().index, 0);
  EXPECT_EQ(tw->previousScene().name, "First");
  tw->loadScene("Nowhere");
  tw.frames(1);
  EXPECT_EQ(tw->activeScene().index, 1);
  EXPECT_EQ(tw->previousScene().index, 0) << "a load that went nowhere changes nothing";
  tw->loadScene(1);
  tw.frames(1);
  EXPECT_EQ(tw->previousScene().index, 1) << "a reload is entered from itself";
}

// A scene change hook runs once per load that happens, after the scene left has gone and
// before any object of the new one exists; a load that goes nowhere runs none.
TEST(Scenes, ChangeHooksRunBetweenTheSceneLeftAndTheNewOne) {
  Journal j;
  TestWorld tw;
  tw->setBuildList(twoScenes(j));
  ASSERT_TRUE(tw->loadSceneNow(0));
  tw.frames(1);
  std::vector<std::string> seen;
  // Registered after the first load, so that load leaves no entry. At the time of the call
  // activeScene() already names the new scene, while find() sees neither scene's root.
  tw->addSceneChangeHook([&](World& w) {
    seen.push_back(w.activeScene().name + (w.find("FirstRoot") || w.find("SecondRoot") ? " with objects" : " empty"));
  });
  tw->addSceneChangeHook([&](World&) { seen.push_back("second hook"); });
  tw->loadScene(1);
  tw.frames(1);
  tw->loadScene("Nowhere");
  tw.frames(1);
  ASSERT_TRUE(tw->loadSceneNow(0));
  // Two loads happen and two hooks run for each, in the order they were added. The unknown name
  // adds nothing, and loadSceneNow() runs the hooks just as a queued load does.
  EXPECT_EQ(seen, (std::vector<std::string>{"Second empty", "second hook", "First empty", "second hook"}));
}

TEST(Scenes, PersistentObjectsSurviveAndPendingWorkDiesWithItsScene) {
  Journal j;
  TestWorld tw;
  tw->setBuildList(twoScenes(j));
  tw->loadSceneNow(0);
  GameObject& keeper = tw->createObject("keeper");
  GameObject& keptChild = tw->createObject("keptChild", &keeper);
  tw->dontDestroyOnLoad(keptChild);  // marks the root of its tree
  auto& first = tw->find("FirstRoot")->GetComponent<Recorder>().require();
  // Due after one second, while the scene is left at the end of the next frame. The two seconds
  // run below pass the due time, so a call that outlived its scene would show in the journal or
  // the pending count.
  first.Invoke("ping", 1.0f);
  tw->loadScene(1);
  tw.seconds(2);
  EXPECT_NE(tw->find("keeper"), nullptr);
  EXPECT_NE(tw->find("keeper/keptChild"), nullptr);
  EXPECT_TRUE(rt::test::only(j, "First.ping").empty());
  EXPECT_EQ(tw->scheduler().pendingCalls(), 0u);
}

TEST(Time, FrameTimeIsCappedAndScaled) {
  TestWorld tw;
  tw->frame(0.5f);
  EXPECT_FLOAT_EQ(tw->time().deltaTime(), 0.1f);
  tw->time().setTimeScale(0.5f);
  tw->frame(0.04f);
  EXPECT_FLOAT_EQ(tw->time().deltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(tw->time().unscaledDeltaTime(), 0.04f);
  // The unscaled clock adds the raw frames, 0.5 + 0.04 = 0.54. The game clock adds the capped and
  // scaled ones, 0.1 + 0.04 * 0.5 = 0.12.
  EXPECT_NEAR(tw->time().unscaledTime(), 0.54, 1e-6) << "the frame clock is not capped or scaled";
  EXPECT_NEAR(tw->time().time(), 0.12, 1e-6);
  EXPECT_NE(tw->trace().lines().back().find(R"("ev":"timescale","value":0.5)"), std::string::npos);
}

TEST(Trace, LinesCarryTheFrameClockAndEscapedText) {
  TestWorld tw;
  tw.frames(3);
  tw->log().debug("say \"hi\"\n");
  // Three frames at 60 a second make 0.050. In the raw string \" and \n are two characters each,
  // as the escaped line must hold them.
  EXPECT_EQ(tw->trace().lines().back(), R"({"t":0.050,"ev":"log","text":"say \"hi\"\n"})");
}
