/*
 * Runs text input scripts against a small test world and checks which object each target names, on
 * which frame each press, move, release or key lands, and what the buttons report. The fixture
 * builds a scene of active, inactive and disabled buttons, then a helper parses a script and
 * alternates feeding the player with stepping the world. A recorder script in that world copies
 * the input it sees into vectors owned by the fixture, while probes write the UI and binding calls
 * to a journal. The tests compare those records with exact frames, counted from 1 at sixty per
 * second, so a time of 0.5 falls on frame 30.
 */
#include "engine/assets/input_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/screen_point.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::addBox;
using rt::test::addButton;
using rt::test::addCamera;
using rt::test::addCanvas;
using rt::test::addElement;
using rt::test::ElementSpec;
using rt::test::Journal;
using rt::test::Probe;

namespace {

// What the pointer and the keys did on each frame, as the scripts see it.
struct RawEvent {
  int64_t frame;
  PointerAction action;
  vec2 position;
};

// Reads input from inside the world, so it records what a game script would see in its own Update,
// not what the player meant to send. The three pointers have no storage of their own and are used
// without a null check, so they must be set before the first frame runs.
class InputRecorder : public Script {
  RT_SCRIPT(InputRecorder)
 public:
  std::vector<RawEvent>* events = nullptr;
  std::vector<std::pair<int64_t, float>>* keys = nullptr;
  std::vector<int64_t>* backs = nullptr;  // frames on which the back key was pressed
  void Update() override {
    if (input().backPressedThisFrame()) backs->push_back(time().frameCount());
    for (const PointerRawEvent& e : input().frameEvents())
      events->push_back({time().frameCount(), e.action, e.position});
    // Stores a key state only when it differs from the last one stored. The empty check makes the
    // first frame always add an entry, which gives later comparisons a starting value such as {1,
    // 0.0f}.
    if (keys->empty() || keys->back().second != input().horizontalRaw())
      keys->push_back({time().frameCount(), input().horizontalRaw()});
  }
};

// Holds references of every kind a target can name.
class RefHolder : public Script {
  RT_SCRIPT(RefHolder)
 public:
  Ref<GameObject> one;
  Ref<Button> button;
  List<Ref<GameObject>> many;
  // A plain vector beside the List above, so that indexed targets are tried on both container
  // types.
  std::vector<Ref<Probe>> probes;
  int number = 0;
  // The strings given here are the names that targets such as $RefHolder.many[0] use, so renaming
  // one breaks the target cases below.
  static void Describe(ScriptTypeBuilder<RefHolder>& t) {
    t.field("one", &RefHolder::one);
    t.field("button", &RefHolder::button);
    t.field("many", &RefHolder::many);
    t.field("probes", &RefHolder::probes);
    t.field("number", &RefHolder::number);
  }
};

struct Player : ::testing::Test {
  rt::test::TestWorld tw;
  Journal journal;
  std::vector<RawEvent> events;
  std::vector<std::pair<int64_t, float>> keys;
  std::vector<int64_t> backs;
  GameObject* box = nullptr;

  void SetUp() override {
    tw.build([&](World& w) {
      addCamera(w);
      GameObject& canvas = addCanvas(w).gameObject();
      // Created first but placed after Play and Hidden in the hierarchy.
      GameObject& panel = addElement(w, canvas, "Panel").gameObject();
      Button& second = addButton(w, panel, "Second", {.position = {0, -300}});
      Button& play = addButton(w, canvas, "Play", {.position = {-400, 200}});
      Button& hidden = addButton(w, canvas, "Hidden", {.position = {400, 200}});
      Button& off = addButton(w, canvas, "Off", {.position = {400, -200}});
      Button& late = addButton(w, canvas, "Late", {.position = {-400, -200}});
      // Play and Second both bind "hit". With Panel moved last, a search by creation order would
      // find Second and a search by hierarchy order finds Play, so the two can be told apart.
      panel.transform.setAsLastSibling();
      // Hidden is an inactive object, while Off stays an active object whose Button component is
      // disabled. Targets that search by method must pass over both kinds.
      hidden.gameObject().SetActive(false);
      off.setEnabled(false);
      box = &addBox(w, "Box", {2, 1, 0});

      GameObject& dormant = w.createObject("Dormant");
      // Refers to Play where the active holder refers to Box, so picking the dormant holder by
      // mistake would show up as a different path.
      dormant.AddComponent<RefHolder>().one = play.gameObject().ref();
      dormant.SetActive(false);

      GameObject& scripts = w.createObject("Scripts");
      Probe& probe = rt::test::addProbe<Probe>(scripts, journal, "scripts");
      auto& rec = scripts.AddComponent<InputRecorder>();
      rec.events = &events;
      rec.keys = &keys;
      rec.backs = &backs;
      // Hidden and Late share a method, as do Play and Second, so a search has to choose between
      // candidates. Off is the only button with "hitFloat", so that search must come back empty.
      for (auto [b, method] : {std::pair{&play, "hit"}, {&second, "hit"}, {&hidden, "touchMissing"},
                               {&late, "touchMissing"}, {&off, "hitFloat"}})
        b->onClick.addBinding(probe, method);
      second.onPress.addBinding(probe, "hitString");
      // The same method with an argument each: the steering's buttons.
      // It notes nothing, so the journals of the taps stay as they were.
      Probe& quiet = w.createObject("Quiet").AddComponent<Probe>();
      // Hidden and Late both carry the argument 1, and Hidden comes first. A search for hitInt(1)
      // must therefore check both the argument and whether the button is active before it settles
      // on Late.
      for (auto [b, arg] : {std::pair<Button*, int>{&play, 2}, {&hidden, 1}, {&late, 1}, {&off, 3}})
        b->onPress.addBinding(quiet, "hitInt", arg);
      second.onClick.addBinding(quiet, "hitString", MethodArg{std::string("hi")});
      rt::test::addProbe<Probe>(play.gameObject(), journal, "play");
      rt::test::addProbe<Probe>(second.gameObject(), journal, "second");

      RefHolder& h = scripts.AddComponent<RefHolder>();
      h.one = box->ref();
      h.button = Ref<Button>(&second);
      // One entry for each outcome: 0 and 3 are active objects, 1 is inactive and 2 refers to
      // nothing. Index 4 is the first one past the end. The target cases rely on this order.
      h.many = {box->ref(), hidden.gameObject().ref(), Ref<GameObject>(), late.gameObject().ref()};
      h.probes = {Ref<Probe>(&probe)};
    });
  }

  World& w() { return tw.world(); }
  // Gives the object's screen position at the moment of the call. The lookup result is
  // dereferenced directly, so the path must name an existing object.
  vec2 at(const char* path) { return screenPointOf(w(), *w().findAny(path)); }

  // Wraps the text in a tap command so that the real parser builds the target, rather than the
  // test filling in its fields by hand.
  InputTarget targetOf(const std::string& text) {
    InputScriptParse p = parseInputScript("at 0 tap " + text, "t");
    EXPECT_TRUE(p.ok()) << text;
    return p.script.commands.at(0).target;
  }

  // Parses `text` and runs `frames` frames with the player feeding them.
  InputPlayer play(const std::string& text, int frames) {
    InputScriptParse p = parseInputScript(text, "test.txt");
    EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors[0].message());
    InputPlayer player(std::move(p.script));
    for (int i = 0; i < frames; ++i) {
      // Feeding comes before the frame and uses the time that frame will have once it runs.
      // Feeding the current time instead would make each command land one frame late.
      player.feed(w(), w().time().unscaledTime() + World::kHeadlessDt);
      w().frame(World::kHeadlessDt);
    }
    return player;
  }
};

struct TargetCase {
  std::string target;
  std::string found;  // path of the object, empty: missing
  std::string why;    // part of the reason when missing
};

}  // namespace

TEST_F(Player, TargetsResolveToActiveObjectsOnly) {
  const std::vector<TargetCase> cases = {
      {"Play", "Canvas/Play", ""},
      {"Canvas/Panel/Second", "Canvas/Panel/Second", ""},
      {"Second", "Canvas/Panel/Second", ""},
      {"Hidden", "", ""},
      {"Canvas/Nope", "", ""},
      // The first active button in hierarchy order: Play is above Panel/Second.
      {"@hit", "Canvas/Play", ""},
      {"@hitString", "Canvas/Panel/Second", ""},  // a press binding counts too
      {"@touchMissing", "Canvas/Late", ""},       // Hidden is inactive
      {"@hitFloat", "", ""},                      // only on a disabled button
      {"@nothing", "", ""},
      // With an argument: the first active button that calls the method with it.
      {"@hitInt(1)", "Canvas/Late", ""},  // Hidden is inactive
      {"@hitInt(2)", "Canvas/Play", ""},
      {"@hitInt(3)", "", ""},  // only on a disabled button
      {"@hitInt(4)", "", ""},
      {"@hitInt", "Canvas/Play", ""},  // without one, any call
      {"@hitString(hi)", "Canvas/Panel/Second", ""},
      {"@hitString(ho)", "", ""},
      {"@hit(1)", "", ""},  // a binding without an argument matches none
      // The active RefHolder, not the dormant one made before it.
      {"$RefHolder.one", "Box", ""},
      {"$RefHolder.button", "Canvas/Panel/Second", ""},  // a component means its object
      {"$RefHolder.many[0]", "Box", ""},
      {"$RefHolder.many[3]", "Canvas/Late", ""},
      {"$RefHolder.probes[0]", "Scripts", ""},
      {"$RefHolder.many[1]", "", "Canvas/Hidden is not active"},
      {"$RefHolder.many[2]", "", "many[2] refers to nothing"},
      {"$RefHolder.many[4]", "", "RefHolder.many has 4 entries"},
      {"$RefHolder.probes[1]", "", "RefHolder.probes has 1 entry"},
      {"$RefHolder.many", "", "is a list"},
      {"$RefHolder.one[0]", "", "is not a list"},
      {"$RefHolder.number", "", "RefHolder.number is not a reference"},
      {"$RefHolder.nope", "", "RefHolder has no field \"nope\""},
      {"$Nobody.one", "", "there is no Nobody script"},
  };
  for (const TargetCase& c : cases) {
    std::string why;
    GameObject* o = resolveInputTarget(w(), targetOf(c.target), &why);
    if (c.found.empty()) {
      EXPECT_EQ(o, nullptr) << c.target << " -> " << (o ? o->path() : "");
      // When a case gives no reason, c.why is empty, and finding an empty string always succeeds
      // at position 0. Such a case therefore checks only that nothing was found.
      EXPECT_NE(why.find(c.why), std::string::npos) << c.target << ": " << why;
    } else {
      // Must stop the test on null, since the next line dereferences the object.
      ASSERT_NE(o, nullptr) << c.target << ": " << why;
      EXPECT_EQ(o->path(), c.found) << c.target;
    }
  }
}

TEST_F(Player, ATapAtHalfASecondPressesOnFrame30AndClicksOnFrame31) {
  const InputPlayer p = play("at 0.5 tap @hit\n", 40);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].frame, 30);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[1].frame, 31);
  EXPECT_EQ(events[1].action, PointerAction::Up);
  rt::test::expectNear(events[0].position, at("Canvas/Play"));
  rt::test::expectNear(events[1].position, at("Canvas/Play"));
  // The order matters here: the binding's "scripts hit" comes between the release and Play's own
  // click entry.
  EXPECT_EQ(journal, (Journal{"play down", "play up", "scripts hit", "play click"}));
  EXPECT_TRUE(p.finished());
  // The player is done on the release, not the press: 30 frames to reach 0.5 s and one more for
  // the tap, so 31/60.
  EXPECT_NEAR(p.finishedAt(), 31.0 / 60, 1e-6);
}

TEST_F(Player, HoldPressesWaitsAndReleasesWithTheButtonsPressAndClick) {
  play("at 0.1 hold Second 0.5\n", 60);
  ASSERT_EQ(events.size(), 2u);
  // 0.1 s is frame 6, and holding for 0.5 s adds 30 frames, which puts the release on frame 36.
  EXPECT_EQ(events[0].frame, 6);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[1].frame, 36);
  EXPECT_EQ(events[1].action, PointerAction::Up);
  // The press binding runs before Second's own down entry, and the click binding before its click
  // entry. The quiet probe's call on the same click leaves nothing here.
  EXPECT_EQ(journal, (Journal{"scripts string ", "second down", "second up", "scripts hit", "second click"}));
}

TEST_F(Player, DragMovesAStepEachFrameThenReleasesOnTheTarget) {
  const vec2 from = at("Canvas/Play"), to = at("Box");
  const InputPlayer p = play("at 0 drag Play to Box over 0.25\n", 30);
  // Frame 1 press, frames 2..16 one move each (15 frames = 0.25 s), frame 17 release.
  ASSERT_EQ(events.size(), 17u);
  EXPECT_EQ(events.front().action, PointerAction::Down);
  rt::test::expectNear(events.front().position, from);
  for (size_t i = 1; i <= 15; ++i) {
    EXPECT_EQ(events[i].frame, static_cast<int64_t>(i + 1));
    EXPECT_EQ(events[i].action, PointerAction::Move);
    // Move i covers i/15 of the way, so the fifteenth is already at Box and the release that
    // follows happens without a further jump.
    rt::test::expectNear(events[i].position, from + (to - from) * (static_cast<float>(i) / 15), 0.01f);
  }
  EXPECT_EQ(events.back().frame, 17);
  EXPECT_EQ(events.back().action, PointerAction::Up);
  rt::test::expectNear(events.back().position, to);
  // Play took the press and the drag; the release over Box is no click.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[0], "play down");
  EXPECT_EQ(journal[1], "play begin");
  // Only the ends of the journal are compared, counted from the back, so the number of entries
  // noted during the drag doesn't matter.
  EXPECT_EQ(journal[journal.size() - 2], "play up");
  EXPECT_EQ(journal.back(), "play end");
  EXPECT_TRUE(p.finished());
}

TEST_F(Player, PointAndDragToAPointUseFractionsOfTheScreenFromTheBottomLeft) {
  play("at 0 point 0.25 0.75\nat 0 drag Box to 1,0 over 0\n", 10);
  const vec2 screen = w().screenSize();
  // Two events from the point command, which presses and releases like a tap, and three from the
  // drag: press, one move, release.
  ASSERT_EQ(events.size(), 5u);
  rt::test::expectNear(events[0].position, {0.25f * screen.x, 0.75f * screen.y});
  rt::test::expectNear(events[1].position, {0.25f * screen.x, 0.75f * screen.y});
  // The drag waits for the tap's release, then goes to the corner in one move.
  EXPECT_EQ(events[2].frame, 3);
  rt::test::expectNear(events[2].position, at("Box"));
  EXPECT_EQ(events[3].action, PointerAction::Move);
  rt::test::expectNear(events[3].position, {screen.x, 0});
  EXPECT_EQ(events[4].action, PointerAction::Up);
  EXPECT_EQ(events[4].frame, 5);
}

// A screen point is a target like any other: a finger can press, hold and drag anywhere.
TEST_F(Player, ScreenPointsAreTargetsOfTapDownUpHoldAndDrag) {
  const vec2 screen = w().screenSize();
  const vec2 onButton = at("Canvas/Play");
  // to_string keeps six decimals, so the fractions are slightly rounded. This is why the positions
  // below are compared with a tolerance of 0.5.
  const std::string x = std::to_string(onButton.x / screen.x), y = std::to_string(onButton.y / screen.y);
  const std::string onPlay = x + "," + y;
  // All five commands are due at 0 and so run one after another. The 0.1 s hold takes the most
  // frames, and 20 leaves room for the whole queue.
  play("at 0 tap " + onPlay + "\nat 0 down 0.5,0.5\nat 0 up 0.5,0.5\nat 0 hold " + onPlay +
           " 0.1\nat 0 drag 0,0 to 1,1 over 0\n",
       20);
  std::vector<std::pair<PointerAction, vec2>> seen;
  for (const RawEvent& e : events) seen.push_back({e.action, e.position});
  const vec2 mid = screen * 0.5f;
  const std::vector<std::pair<PointerAction, vec2>> expected = {
      {PointerAction::Down, onButton}, {PointerAction::Up, onButton},  // tap
      {PointerAction::Down, mid},  {PointerAction::Up, mid},   // down, up
      {PointerAction::Down, onButton}, {PointerAction::Up, onButton},  // hold
      {PointerAction::Down, {0, 0}}, {PointerAction::Move, screen}, {PointerAction::Up, screen},  // drag
  };
  // Must hold before the loop, which indexes both lists by the same counter.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    rt::test::expectNear(seen[i].second, expected[i].second, 0.5f);
  }
  // The tap and the hold at Play's place clicked it twice, as a finger there would.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "play click"), 2);
  EXPECT_EQ(w().log().errorCount(), 0);
}

TEST_F(Player, EscapePressesTheBackKeyOnceOnItsFrameEvenWhenLetGoAtOnce) {
  play("at 0.1 key escape down\nat 0.2 key escape up\nat 0.3 key escape down\nat 0.3 key escape up\n"
       "at 0.4 key escape up\n",
       30);
  // Frame 6 is 0.1 s and frame 18 is 0.3 s. Holding from 0.1 to 0.2 adds no further entries, and
  // neither does the lone release at 0.4.
  EXPECT_EQ(backs, (std::vector<int64_t>{6, 18})) << "a held key presses once; down and up on one frame still press";
}

TEST_F(Player, PointerCommandsDueTogetherTakeTurnsWhileKeysDoNotWait) {
  play("at 0.05 down Play\nat 0.05 up Play\nat 0.05 tap Second\nat 0.05 key right down\n"
       "at 0.1 key right up\n",
       12);
  std::vector<std::pair<int64_t, PointerAction>> seen;
  for (const RawEvent& e : events) seen.push_back({e.frame, e.action});
  // Everything up to the second tap is due at 0.05 s, frame 3, but each pointer step takes a frame
  // of its own, so the tap on Second is pushed back to frame 5. The right key goes down on that
  // same frame without waiting for the tap's release.
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, PointerAction>>{{3, PointerAction::Down},
                                                                  {4, PointerAction::Up},
                                                                  {5, PointerAction::Down},
                                                                  {6, PointerAction::Up}}));
  // The key waits behind the pointer commands written before it, then goes by its own time.
  EXPECT_EQ(keys, (std::vector<std::pair<int64_t, float>>{{1, 0.0f}, {5, 1.0f}, {6, 0.0f}}));
}

TEST_F(Player, AMissingTargetIsOneLogLineAndTheScriptGoesOn) {
  // Covers a missing method, an inactive object, an index past the end and a drag whose far end
  // doesn't exist. Only the last line can act.
  const InputPlayer p = play("at 0.1 tap @forHouse\nat 0.1 tap Hidden\nat 0.2 tap $RefHolder.many[9]\n"
                             "at 0.2 drag Play to Nowhere over 1\nat 0.3 tap Play\n",
                             30);
  const std::vector<std::string> expected = {
      "input line 1: no active target \"@forHouse\"",
      "input line 2: no active target \"Hidden\"",
      "input line 3: no active target \"$RefHolder.many[9]\" (RefHolder.many has 4 entries)",
      "input line 4: no active target \"Nowhere\"",
  };
  std::vector<std::string> errors;
  for (const auto& l : w().log().lines())
    if (l.error) errors.push_back(l.text);
  // Compares the full list, so an error from any other source would fail the test too.
  EXPECT_EQ(errors, expected);
  // The failed drag starts on Play, which does exist, yet it sends no press: both ends must be
  // found before the pointer goes down.
  ASSERT_EQ(events.size(), 2u);  // only the last tap reached the pointer
  EXPECT_EQ(events[0].frame, 18);
  EXPECT_EQ(journal, (Journal{"play down", "play up", "scripts hit", "play click"}));
  int traced = 0;
  // Each trace line adds 1 only if it holds both the message text and the error level, so the four
  // failures must reach the trace as errors as well as the log.
  for (const auto& line : w().trace().lines())
    traced += line.find("\"ev\":\"log\",\"text\":\"input line") != std::string::npos &&
              line.find("\"level\":\"error\"") != std::string::npos;
  EXPECT_EQ(traced, 4);
  EXPECT_TRUE(p.finished());
}

TEST_F(Player, TargetsAreLookedUpWhenTheirTimeComes) {
  InputScriptParse parsed = parseInputScript("at 0.5 tap Hidden\n", "t");
  InputPlayer p(std::move(parsed.script));
  for (int i = 0; i < 40; ++i) {
    // Hidden becomes active after 20 frames, well after parsing but before the tap is due on frame
    // 30. The loop is written out because play() offers no point at which to change the world
    // midway.
    if (i == 20) w().findAny("Canvas/Hidden")->SetActive(true);
    p.feed(w(), w().time().unscaledTime() + World::kHeadlessDt);
    w().frame(World::kHeadlessDt);
  }
  ASSERT_EQ(events.size(), 2u);
  rt::test::expectNear(events[0].position, at("Canvas/Hidden"));
  EXPECT_EQ(w().log().errorCount(), 1) << "the click on Hidden touches a missing reference, nothing else fails";
  // Shows that the single error counted above didn't come from the player failing to find its
  // target.
  EXPECT_FALSE(w().log().containsPart("input line"));
}
