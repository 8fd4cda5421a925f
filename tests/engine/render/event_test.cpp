/*
 * Exercises an event that runs two kinds of receiver: listeners, which are lambdas known by the id
 * AddListener returns, and bindings, which name a script method as text and may carry a fixed
 * argument. Invoke runs them in the order they were added, so the tests compare whole recorded
 * sequences rather than counts. Bindings need a real script, so those tests build a TestWorld and
 * a Probe that writes each call into a Journal. Broken receivers show up in the world's log, not
 * as exceptions from Invoke.
 */
#include <gtest/gtest.h>

#include "engine/render/ui/event.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

TEST(Event, ListenersAddRemoveAndChangeTheListWhileRunning) {
  Event e;
  std::vector<std::string> calls;
  const int a = e.AddListener([&] { calls.push_back("a"); });
  // The id is known only once AddListener has returned, so the lambda captures the variable by
  // reference and reads it when it runs.
  int self = 0;
  self = e.AddListener([&] {
    calls.push_back("self");
    e.RemoveListener(self);                              // removes itself while it runs
    e.AddListener([&] { calls.push_back("late"); });     // runs from the next Invoke on
  });
  int victim = 0;
  e.AddListener([&] {
    calls.push_back("remover");
    e.RemoveListener(victim);  // a later one, not run yet: skipped
  });
  victim = e.AddListener([&] { calls.push_back("victim"); });

  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "remover"}));
  calls.clear();
  // The remover runs again with an id that is already gone, which must do no harm. Only one "late"
  // appears, because "self" was removed before it could add a second.
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "remover", "late"}));

  EXPECT_TRUE(e.RemoveListener(a));
  EXPECT_FALSE(e.RemoveListener(a));
  e.RemoveAllListeners();
  calls.clear();
  e.Invoke();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(e.listenerCount(), 0);
}

// One binding and the journal text it must give, without the "p " prefix. An arg of {} stands for
// a binding without an argument.
struct BindingCase {
  const char* method;
  MethodArg arg;
  const char* expected;
};

class EventBindings : public ::testing::TestWithParam<BindingCase> {};

TEST_P(EventBindings, CallTheScriptMethodByNameWithItsArgument) {
  const BindingCase& c = GetParam();
  TestWorld tw;
  Journal j;
  Probe& p = addProbe<Probe>(tw->createObject("target"), j, "p");
  Event e;
  e.addBinding(p, c.method, c.arg);
  e.Invoke();
  EXPECT_EQ(j, (Journal{std::string("p ") + c.expected}));
  // A binding that fails is logged rather than thrown, so an empty error log is part of the
  // result.
  EXPECT_EQ(tw->log().errorCount(), 0);
}

// std::to_string prints floats with six decimals, hence 2.500000. In the last case 2.6f reaches an
// int parameter as 3; truncation would give 2.
INSTANTIATE_TEST_SUITE_P(Args, EventBindings,
                         ::testing::Values(BindingCase{"hit", {}, "hit"}, BindingCase{"hitInt", 3, "int 3"},
                                           BindingCase{"hitFloat", 2.5f, "float 2.500000"},
                                           BindingCase{"hitString", std::string("Rate"), "string Rate"},
                                           BindingCase{"hitInt", 2.6f, "int 3"}));

TEST(Event, FloatEventPassesItsValueUnlessTheBindingFixesOne) {
  TestWorld tw;
  Journal j;
  Probe& p = addProbe<Probe>(tw->createObject("target"), j, "p");
  EventFloat e;
  e.addBinding(p, "hitFloat");
  e.addBinding(p, "hitFloat", 7.0f);
  e.addBinding(p, "hit");
  // Starts at a value the event never sends, so a listener that did not run is noticed.
  float heard = -1;
  e.AddListener([&](float v) { heard = v; });
  e.Invoke(0.25f);
  EXPECT_EQ(j, (Journal{"p float 0.250000", "p float 7.000000", "p hit"}));
  EXPECT_EQ(heard, 0.25f);
}

// Each broken receiver is one log line; the others still run.
TEST(Event, BrokenReceiversLogOneLineEach) {
  TestWorld tw;
  Journal j;
  Probe& p = addProbe<Probe>(tw->createObject("target"), j, "p");
  GameObject& doomed = tw->createObject("doomed");
  Probe& gone = addProbe<Probe>(doomed, j, "gone");
  Event e;
  e.setOwner(tw.world(), "Play.onClick");
  e.addBinding(p, "noSuchMethod");
  e.addBinding(gone, "hit");
  e.addBinding(p, "touchMissing");
  e.AddListener([&] { p.missing->name = "x"; });
  e.addBinding(p, "hit");
  e.AddListener([&] { j.push_back("listener"); });
  // The binding to "gone" was made while its script existed. The frame after destroy lets the
  // object go, so Invoke meets a binding whose script is lost.
  tw->destroy(doomed);
  tw.frames(1);

  e.Invoke();
  EXPECT_EQ(j, (Journal{"p hit", "listener"}));
  const auto& lines = tw->log().lines();
  // Stops the test here on a wrong count, because the checks below index into the log lines.
  ASSERT_EQ(tw->log().errorCount(), 4);
  EXPECT_EQ(lines[0].text, "Play.onClick: Probe has no method \"noSuchMethod\"");
  EXPECT_EQ(lines[1].text, "Play.onClick: the binding to Probe.hit has lost its script");
  EXPECT_NE(lines[2].text.find("MissingReferenceException in Probe.touchMissing"), std::string::npos) << lines[2].text;
  EXPECT_NE(lines[3].text.find("MissingReferenceException in Play.onClick.listener"), std::string::npos)
      << lines[3].text;
}

// A copied button calls the copied script; the original's listeners stay with the original.
TEST(Event, CopiesRemapBindingsAndLeaveListenersBehind) {
  TestWorld tw;
  Journal j;
  Canvas& canvas = addCanvas(tw.world());
  Button& b = addButton(tw.world(), canvas.gameObject(), "button");
  Probe& p = addProbe<Probe>(b.gameObject(), j, "original");
  Probe& outside = addProbe<Probe>(tw->createObject("outside"), j, "outside");
  // One target sits on the button itself and one outside it. Only the first has a counterpart in
  // the copy, so the copy must call its own Probe with 1 but still the outside Probe with 2.
  b.onClick.addBinding(p, "hitInt", 1);
  b.onClick.addBinding(outside, "hitInt", 2);
  b.onClick.AddListener([&] { j.push_back("listener"); });

  GameObject& copy = tw->instantiate(b.gameObject(), &canvas.transform());
  // The copied Probe still points at the same journal, so a new id is what tells its entries from
  // the original's.
  copy.findComponent<Probe>()->id = "copy";
  Button& cb = *copy.findComponent<Button>();
  EXPECT_EQ(cb.targetGraphic.get(), copy.findComponent<Image>());
  EXPECT_EQ(cb.onClick.listenerCount(), 0);
  cb.click();
  EXPECT_EQ(j, (Journal{"copy int 1", "outside int 2"}));
}

}  // namespace
