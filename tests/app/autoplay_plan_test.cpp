// The built-in player's plan files: each line one typed step with its file and line; bad
// lines refused with the file and line; plans that play plans; the shipped plans all read.
#include "app/autoplay_plan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace rt::app;
using rt::test::writeText;

// Checks how plan text becomes typed steps, or errors that name a file and a line. Text held in
// the tests goes straight to parseAutoplayPlan, while plans on disk go through loadAutoplayPlan,
// which also follows "play" into other plans. Each BadLine row becomes one test of
// AutoplayPlanRefuses: its text is parsed and the whole message compared. The last test reads the
// plans in the game's assets, so a plan that no longer parses fails here.
struct BadLine {
  const char* label;
  const char* text;
  const char* message;
};
// GoogleTest finds this by the parameter's namespace, so it has to stay beside BadLine; a failing
// row then shows its label and not the bytes of three pointers.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.label; }

class AutoplayPlanRefuses : public ::testing::TestWithParam<BadLine> {};

}  // namespace

// The text also holds a byte order mark, one line ending in CR LF, a comment line and a trailing
// comment; none of them may reach a step's values.
TEST(AutoplayPlanSteps, EachLineIsOneTypedStepWithItsPlaceAndLimit) {
  const AutoplayPlanParse p = parseAutoplayPlan(
      "\xEF\xBB\xBF# a comment line\n"
      "scene FireTruck settle 3\r\n"
      "tap @forhouse within 5   # a comment after\n"
      "hold \"Canvas/Controls/Gas\" until-gone shot drive after 10\n"
      "hold-each fire for 0.5 shot floor\n"
      "drag-over soap with $GameManagerNew.soap speed 350\n"
      "chase Thief gas Canvas/Controls/Gas\n"
      "point 0.25 0.75\n"
      "drag A to 0.5,0.5 over 2\n"
      "key escape down\n"
      "wait 1.5\n"
      "shot end\n",
      "p.plan");
  // The message is built only when the check fails, so errors[0] is not read from an empty list.
  ASSERT_TRUE(p.ok()) << p.errors[0].message();
  // Twelve lines less the comment line give 11 steps. It is an ASSERT because the lines below
  // index the list up to 10.
  ASSERT_EQ(p.steps.size(), 11u);
  EXPECT_EQ(p.steps[0].file, "p.plan");
  EXPECT_EQ(p.steps[0].line, 2);
  // std::get throws when the step holds another type, so each of these lines checks the step's
  // kind as well.
  const auto& scene = std::get<step::Scene>(p.steps[0].action);
  EXPECT_EQ(scene.name, "FireTruck");
  EXPECT_EQ(scene.settle, 3);
  EXPECT_EQ(p.steps[0].limit, kDefaultStepLimit);
  const auto& tap = std::get<step::Tap>(p.steps[1].action);
  // The "@" only picks the kind of target and is not part of the name.
  EXPECT_EQ(tap.target.kind, eng::InputTarget::Kind::Method);
  EXPECT_EQ(tap.target.name, "forhouse");
  EXPECT_EQ(p.steps[1].limit, 5);
  // "until-gone" in place of a time gives a step type of its own, and the quotes round the target
  // are dropped.
  const auto& gas = std::get<step::HoldUntilGone>(p.steps[2].action);
  EXPECT_EQ(gas.target.name, "Canvas/Controls/Gas");
  EXPECT_EQ(gas.shot, "drive");
  EXPECT_EQ(gas.shotAfter, 10);
  const auto& flames = std::get<step::HoldEach>(p.steps[3].action);
  EXPECT_EQ(flames.tag, "fire");
  EXPECT_EQ(flames.seconds, 0.5);
  EXPECT_EQ(flames.shot, "floor");
  const auto& rub = std::get<step::DragOver>(p.steps[4].action);
  EXPECT_EQ(rub.tag, "soap");
  // "$GameManagerNew.soap" is split at the dot: the field is "soap" without its script.
  EXPECT_EQ(rub.tool.kind, eng::InputTarget::Kind::Field);
  EXPECT_EQ(rub.tool.field, "soap");
  EXPECT_EQ(rub.speed, 350);
  const auto& chase = std::get<step::Chase>(p.steps[5].action);
  EXPECT_EQ(chase.tag, "Thief");
  EXPECT_TRUE(chase.shot.empty());
  // "point" has no type of its own: it is a Tap whose target is a screen point. Both fractions are
  // exact in binary, so they can be compared with ==.
  const auto& point = std::get<step::Tap>(p.steps[6].action);
  EXPECT_EQ(point.target.kind, eng::InputTarget::Kind::Point);
  EXPECT_EQ(point.target.point, eng::vec2(0.25f, 0.75f));
  const auto& drag = std::get<step::Drag>(p.steps[7].action);
  // A drag's end written as two numbers with a comma is a screen point, not an object's name.
  EXPECT_EQ(drag.to.kind, eng::InputTarget::Kind::Point);
  EXPECT_EQ(drag.seconds, 2);
  const auto& key = std::get<step::Key>(p.steps[8].action);
  EXPECT_EQ(key.key, eng::InputKey::Escape);
  EXPECT_TRUE(key.down);
  EXPECT_EQ(std::get<step::Wait>(p.steps[9].action).seconds, 1.5);
  EXPECT_EQ(std::get<step::Shot>(p.steps[10].action).name, "end");
  EXPECT_EQ(p.steps[10].line, 12);
}

TEST_P(AutoplayPlanRefuses, NamingTheFileAndTheLine) {
  const AutoplayPlanParse p = parseAutoplayPlan(std::string("wait 1\n") + GetParam().text + "\n", "bad.plan");
  // One bad line gives one error, with no further ones following from it.
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(), std::string("bad.plan:2: ") + GetParam().message);
}

// The label becomes the test's name, so it must be unique and hold only letters, digits and
// underscores. The messages are compared whole: a new step or option changes the rows that list
// them.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoplayPlanRefuses,
    ::testing::Values(
        BadLine{"UnknownStep", "rub soap", "unknown step \"rub\" (scene, tap, point, hold, hold-each, drag, drag-over, chase, key, wait, shot, play)"},
        BadLine{"NoTarget", "tap", "tap needs a target"},
        BadLine{"BadTarget", "tap $Script", "bad target \"$Script\" (write $Script.field or $Script.field[i])"},
        BadLine{"NoScene", "scene", "missing the scene's name after \"scene\""},
        BadLine{"BadSettle", "scene A settle -1", "bad settle time \"-1\" (seconds, 0 or more)"},
        BadLine{"ZeroLimit", "tap A within 0", "bad step limit \"0\" (a number above 0)"},
        BadLine{"LimitOnAWait", "wait 1 within 5", "unexpected \"within\" after the step"},
        BadLine{"UnknownOption", "scene A speed 3", "unexpected \"speed\" (this step takes: settle, within)"},
        BadLine{"OptionTwice", "scene A settle 1 settle 2", "\"settle\" is written twice"},
        BadLine{"OptionWithoutValue", "scene A settle", "missing the value after \"settle\""},
        BadLine{"AfterWithoutShot", "hold A until-gone after 3", "\"after\" needs \"shot NAME\" before it"},
        BadLine{"HoldWithoutTime", "hold A", "missing hold time (SECONDS or until-gone)"},
        BadLine{"PointUntilGone", "hold 0.5,0.5 until-gone", "hold until-gone needs an object, not the screen point \"0.5,0.5\""},
        BadLine{"HoldEachWithoutFor", "hold-each fire 0.5", "hold-each needs \"for SECONDS\" after the tag"},
        BadLine{"DragOverWithoutTool", "drag-over soap", "drag-over needs \"with TARGET\" (what the finger drags) after the tag"},
        BadLine{"ZeroSpeed", "drag-over soap with A speed 0", "bad speed \"0\" (a number above 0)"},
        BadLine{"ChaseGasPoint", "chase Thief gas 0.9,0.1", "chase ... gas needs an object, not the screen point \"0.9,0.1\""},
        BadLine{"PointOffScreen", "point 1.5 0", "bad X of the point \"1.5\" (a fraction 0..1 of the screen)"},
        BadLine{"BadKey", "key up down", "key needs left, right or escape, not \"up\""},
        BadLine{"QuoteNotClosed", "tap \"Canvas", "a quote is not closed"},
        BadLine{"PlanNameWithAPath", "play ../house", "bad plan name \"../house\" (a mission's name: letters, digits, - and _)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AutoplayPlanPlays, AnotherPlansStepsInPlaceWithTheirOwnFileAndLine) {
  rt::test::TempFolder dir;
  const std::string first = dir.path() + "/first.plan", second = dir.path() + "/second.plan";
  writeText(dir.path() + "/menus.plan", "scene MainMenu\ntap @forLevel\n");
  writeText(second, "play menus\nwait 1\n");
  // "menus" is looked for beside the plan that plays it. Its two steps take the place of the
  // "play" line, which leaves no step itself, so with the wait there are 3.
  const AutoplayPlanParse p = loadAutoplayPlan(second);
  ASSERT_TRUE(p.ok()) << p.errors[0].message();
  ASSERT_EQ(p.steps.size(), 3u);
  EXPECT_EQ(p.steps[1].file, dir.path() + "/menus.plan");
  EXPECT_EQ(p.steps[1].line, 2);
  EXPECT_EQ(p.steps[2].file, second);
  EXPECT_EQ(p.steps[2].line, 2);

  // A plan that plays itself, through another, or one that is not there.
  writeText(first, "wait 1\nplay loop\n");
  writeText(dir.path() + "/loop.plan", "play first\n");
  const AutoplayPlanParse loop = loadAutoplayPlan(first);
  ASSERT_FALSE(loop.ok());
  EXPECT_EQ(loop.errors[0].message(), dir.path() + "/loop.plan:1: the plan \"first\" plays itself");
  writeText(first, "play missing\n");
  // The message gives both places: the line that plays the plan, then the file that could not be
  // read.
  const AutoplayPlanParse missing = loadAutoplayPlan(first);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].message(), first + ":1: " + dir.path() + "/missing.plan: cannot read the autoplay plan");
}

TEST(AutoplayPlanFile, IsReadWithTheLimitsOfAnInputScript) {
  rt::test::TempFolder dir;
  const std::string big = dir.path() + "/big.plan";
  writeText(big, std::string(eng::kMaxInputScriptBytes / 8, '\n') + std::string(eng::kMaxInputScriptBytes, 'w'));
  const AutoplayPlanParse p = loadAutoplayPlan(big);
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(),
            big + ":131073: the autoplay plan goes on past 1048576 bytes (a plan is at most 1 MiB)");
  const AutoplayPlanParse zero = loadAutoplayPlan("/dev/zero");
  ASSERT_EQ(zero.errors.size(), 1u);
  EXPECT_EQ(zero.errors[0].message(), "/dev/zero:1: the autoplay plan goes on past 1048576 bytes (a plan is at most 1 MiB)");
  // "tap " and 5000 letters make 5004 bytes, over the 4096 a line may have.
  const AutoplayPlanParse longLine = parseAutoplayPlan("wait 1\ntap " + std::string(5000, 'x') + "\n", "long.plan");
  ASSERT_EQ(longLine.errors.size(), 1u);
  EXPECT_EQ(longLine.errors[0].message(), "long.plan:2: the line is longer than 4096 bytes");
}

// Every plan in the game's assets reads without an error, and --autoplay finds each by its
// mission's name.
TEST(AutoplayPlanShipped, EveryPlanReads) {
  const std::string missions = autoplayMissions();
  for (const char* m : {"bank", "house", "jewel", "office"})
    EXPECT_NE(missions.find(m), std::string::npos) << missions;
  int plans = 0;
  for (const auto& e : std::filesystem::directory_iterator(autoplayPlanDir())) {
    if (e.path().extension() != ".plan") continue;
    ++plans;
    const std::string mission = e.path().stem().string();
    // Compared as text, so the lookup must build the path just as the folder's iterator does.
    EXPECT_EQ(autoplayPlanFile(mission), e.path().string());
    const AutoplayPlanParse p = loadAutoplayPlan(e.path().string());
    EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.errors[0].message());
    EXPECT_FALSE(p.steps.empty()) << mission;
  }
  // Without a lower bound an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(plans, 4);
  EXPECT_EQ(autoplayPlanFile("../autoplay/house"), "") << "a mission's name is no path";
  EXPECT_EQ(autoplayPlanFile("nosuch"), "");
  // A path ending in .plan comes back unchanged; the test makes no such file.
  EXPECT_EQ(autoplayPlanFile("/tmp/mine.plan"), "/tmp/mine.plan");
}
