/*
 * Taps the buttons of a small prompt scene and checks what the player would meet: the prompt's
 * texts, the grown-up check, the page addresses opened and the request to quit. A test normally
 * calls open() first, which writes the settings, loads the scene and clears the trace, so that
 * later checks see just what the test itself caused. A main button fills the prompt and wires Yes
 * and No; Yes on a page prompt then opens the address at once or hands it to the check as an
 * action to run on success. The check's question comes in words, and readSum turns it into the
 * number to type. The closing tests ask the check directly, without the prompt.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/platform/headless/headless_os.h"
#include "engine/platform/os_services.h"
#include "game/menus/PopUpManager.h"
#include "game/settings.h"
#include "tests/game/menus/prompts_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

// Source, operation and clip are compared together, so the right clip played through another
// source still fails.
const SoundOp kClick{"effectSource3", "PlayEffect3", "buttonClick"};
// This is the storeDetailsPage pattern from open() with {package} replaced by the identifier set
// there, so the three must change together.
const char* kStore = "https://store.test/apps/details?id=org.test.rescue";
const char* kMore = "https://store.test/apps/developer?id=Test+Maker";
const char* kPrivacy = "https://maker.test/privacy";

// Reads "... WHAT IS SEVEN PLUS FIVE?" as a grown-up would: 12.
int readSum(const std::string& question) {
  static const std::map<std::string, int> numbers = {{"TWO", 2}, {"THREE", 3}, {"FOUR", 4}, {"FIVE", 5},
                                                     {"SIX", 6}, {"SEVEN", 7}, {"EIGHT", 8}, {"NINE", 9}};
  const auto at = question.find("WHAT IS ");
  // back() is reached only after the phrase was found, so the string cannot be empty here.
  if (at == std::string::npos || question.back() != '?') return -1;
  // Skips the 8 characters of "WHAT IS " and drops the question mark, hence 9 off the length. For
  // "WHAT IS SEVEN PLUS FIVE?" at is 0 and the size 24, which leaves the 15 characters "SEVEN PLUS
  // FIVE".
  std::istringstream in(question.substr(at + 8, question.size() - at - 9));
  std::string a, plus, b, rest;
  in >> a >> plus >> b;
  // A missing word leaves b empty, which is not in the table, and a fourth word makes the last
  // read succeed. Both give -1, which no real sum can equal.
  if (plus != "PLUS" || (in >> rest) || !numbers.count(a) || !numbers.count(b)) return -1;
  return numbers.at(a) + numbers.at(b);
}

// The helpers look everything up through gw on each call and keep no pointers, so they go on
// working after a test swaps another world into gw.
struct Prompts : ::testing::Test {
  GameWorld gw;

  // Settings and package identifier are in place before the scene loads, because PopUpManager
  // takes its page links from the current settings when it is constructed.
  void open(bool checkOn = true, rt::test::PromptsOptions opt = {}) {
    GameSettings s = currentSettings();
    s.storeDetailsPage = "https://store.test/apps/details?id={package}";
    s.moreGamesPage = kMore;
    s.privacyPolicyPage = kPrivacy;
    s.grownUpCheck = checkOn;
    setCurrentSettings(s);
    gw->os().setPackageIdentifier("org.test.rescue");
    // opt is captured by value, since the build list keeps the function after open() has returned.
    gw->setBuildList({{0, "MainMenu", [opt](eng::World& w) { rt::test::buildPromptsScene(w, opt); }}});
    ASSERT_TRUE(gw->loadSceneNow(0));
    // One frame lets the components start; clearing the trace afterwards drops whatever that start
    // recorded.
    gw.frames(1);
    gw.clearTrace();
  }
  PopUpManager& pm() { return *gw->findObjectOfType<PopUpManager>(); }
  GrownUpCheck& check() { return *gw->findObjectOfType<GrownUpCheck>(true); }
  eng::GameObject& object(const char* name) {
    for (eng::GameObject* o : gw->allObjects())
      if (o->name == name) return *o;
    // Throwing with the name makes a misspelt or absent object fail the test readably, where a
    // null reference would crash it.
    throw std::runtime_error(std::string("no object ") + name);
  }
  bool promptShown() { return object("Prompt").activeSelf(); }
  bool checkShown() { return object("CheckPanel").activeSelf(); }
  std::string text(const char* name) { return object(name).GetComponent<eng::Text>()->text; }
  // Taps the decimal digits from left to right: 12 becomes Digit1, then Digit2.
  void type(int number) {
    for (char c : std::to_string(number)) gw.tap(std::string("Digit") + c);
  }
  // The wrong number must also have two digits, or the check would still be waiting for input: 10
  // normally, and 11 when the sum is itself 10.
  int wrongAnswer() { return readSum(text("Question")) == 10 ? 11 : 10; }
  int count(const std::vector<std::string>& ops, const char* op) {
    return static_cast<int>(std::count(ops.begin(), ops.end(), op));
  }
};

}  // namespace

TEST_F(Prompts, EachMainButtonFillsAndShowsThePrompt) {
  open();
  const struct {
    const char* button;
    const char* heading;
    const char* question;
    int interstitials;
  } cases[] = {
      {"RateButton", "RATE US", "DO YOU WANT TO RATE THIS GAME?", 0},
      {"MoreButton", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES?", 0},
      {"PrivacyButton", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?", 0},
      {"ExitButton", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The rounds share one scene, so the prompt is hidden first; otherwise a button that did
    // nothing would pass on the previous round's prompt.
    object("Prompt").SetActive(false);
    gw.clearTrace();
    gw.tap(c.button);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(text("Heading"), c.heading);
    EXPECT_EQ(text("Description"), c.question);
    // Exactly one listener, also from the second round on, shows that a show replaces the earlier
    // wiring and does not add to it.
    EXPECT_EQ(pm().yes->onClick.listenerCount(), 1);
    EXPECT_EQ(pm().no->onClick.listenerCount(), 1);
    EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{kClick}));
    EXPECT_EQ(count(gw.adOps(), "ShowInterstitial1"), c.interstitials);
  }
}

TEST_F(Prompts, AMainButtonWhileThePromptIsUpSwitchesTextsAndBothButtons) {
  open(/*checkOn=*/false);
  gw.tap("RateButton");
  gw.tap("MoreButton");
  EXPECT_EQ(text("Heading"), "MORE GAMES");
  EXPECT_EQ(pm().yes->onClick.listenerCount(), 1) << "the rate wiring is gone";
  gw.tap("YesButton");
  // Had the rate listener survived, the store page would appear in this list as well.
  EXPECT_EQ(gw.urls(), (std::vector<std::string>{kMore}));

  gw.tap("ExitButton");
  gw.tap("PrivacyButton");
  gw.tap("NoButton");  // PrivacyNo, not ExitNo: the app stays
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(gw->os().quitRequested());
}

namespace {

// How the check ends in a round; Off means the setting disables it. The trace message prints the
// value as a number, so Failed reads as 2.
enum class Check { Off, Passed, Failed, Closed };

struct PageCase {
  const char* button;
  const char* url;
};

const PageCase kPages[] = {{"RateButton", kStore}, {"MoreButton", kMore}, {"PrivacyButton", kPrivacy}};

}  // namespace

TEST_F(Prompts, YesOpensThePageOnlyPastTheGrownUpCheck) {
  for (Check mode : {Check::Off, Check::Passed, Check::Failed, Check::Closed}) {
    for (const PageCase& c : kPages) {
      SCOPED_TRACE(std::string(c.button) + " check mode " + std::to_string(static_cast<int>(mode)));
      GameWorld fresh;
      // The helpers work on the gw member, so the new world is swapped into it. The previous one
      // moves to fresh and is destroyed at the end of the round.
      std::swap(gw, fresh);
      open(mode != Check::Off);
      gw.tap(c.button);
      gw.tap("YesButton");
      EXPECT_FALSE(promptShown());
      // Yes drops its own listener before the page opens, so a second press cannot open it twice.
      // No keeps its listener.
      EXPECT_EQ(pm().yes->onClick.listenerCount(), 0) << "yes is unwired";
      EXPECT_EQ(pm().no->onClick.listenerCount(), 1);
      if (mode == Check::Off) {
        EXPECT_FALSE(checkShown());
        EXPECT_EQ(gw.urls(), (std::vector<std::string>{c.url}));
        continue;
      }
      ASSERT_TRUE(checkShown());
      EXPECT_TRUE(gw.urls().empty()) << "nothing opens before the check";
      // Read while the question is on screen; the same number is used again below, after the check
      // has closed.
      const int sum = readSum(text("Question"));
      if (mode == Check::Passed) type(sum);
      if (mode == Check::Failed) type(wrongAnswer());
      if (mode == Check::Closed) gw.tap("CheckClose");
      EXPECT_FALSE(checkShown());
      EXPECT_EQ(gw.urls(), mode == Check::Passed ? std::vector<std::string>{c.url} : std::vector<std::string>{});
      if (mode == Check::Passed) continue;
      // The check is over: digits typed now open nothing.
      for (char d : std::to_string(sum)) check().Digit(d - '0');
      // The digits just entered are the right answer, so an empty list shows that the pending
      // action was dropped, not that a wrong sum was refused.
      EXPECT_TRUE(gw.urls().empty());
    }
  }
}

TEST_F(Prompts, NoHidesThePromptAndLeavesTheWiringForTheNextShow) {
  open(/*checkOn=*/false);
  gw.tap("RateButton");
  gw.tap("NoButton");
  EXPECT_FALSE(promptShown());
  EXPECT_TRUE(gw.urls().empty());
  // Unlike Yes, No leaves the other button wired, which is what lets the prompt work when it is
  // shown again below.
  EXPECT_EQ(pm().yes->onClick.listenerCount(), 1);
  object("Prompt").SetActive(true);  // shown again by other means: still the rate prompt
  gw.tap("YesButton");
  EXPECT_EQ(gw.urls(), (std::vector<std::string>{kStore}));
}

TEST_F(Prompts, ExitAsksForAnInterstitialEachTimeAndYesQuits) {
  open();
  gw.tap("ExitButton");
  gw.tap("NoButton");
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(gw->os().quitRequested());
  gw.tap("ExitButton");
  // The trace was not cleared between the two presses, so 2 means one request for each.
  EXPECT_EQ(count(gw.adOps(), "ShowInterstitial1"), 2);
  gw.tap("YesButton");
  EXPECT_TRUE(gw->os().quitRequested());
  EXPECT_FALSE(checkShown()) << "quitting needs no check";
  EXPECT_EQ(gw.eventCount("quit"), 1u);
}

TEST_F(Prompts, WhereTheGameCannotQuitThereIsNoExitButton) {
  // Set before open(), because the scene decides on the exit button while it starts.
  static_cast<eng::HeadlessOs&>(gw->os().backend()).quitPossible = false;
  open();
  EXPECT_FALSE(object("ExitButton").activeSelf());
  EXPECT_TRUE(object("RateButton").activeSelf());
  EXPECT_TRUE(object("PrivacyButton").activeSelf());
}

TEST_F(Prompts, OnlyTheExactValuesActTheRestOnlyClick) {
  open(/*checkOn=*/false);
  // Near misses in letter case, a missing prefix, a trailing space and the empty string: the
  // method has to compare the whole value exactly.
  for (const char* val : {"rate", "RATE", "", "Yes", "rateYes", "RateYES", "ExitYes "}) {
    SCOPED_TRACE(std::string("\"") + val + "\"");
    gw.clearTrace();
    // The result is asserted so that a method name that is not found cannot pass for a value that
    // does nothing.
    ASSERT_TRUE(pm().callMethod("onMainButtonClicked", std::string(val)));
    EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{kClick}));
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(gw.urls().empty());
    EXPECT_FALSE(gw->os().quitRequested());
  }
}

TEST_F(Prompts, AddressesThatAreNotWebPagesAreNeverOpened) {
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", "http://",
                           "https://ok.test/a b"}) {
    SCOPED_TRACE(link);
    GameWorld fresh;
    std::swap(gw, fresh);
    open(/*checkOn=*/false);
    // Replaces the link taken from the settings after the scene has loaded, so the address is
    // judged when Yes is pressed.
    pm().moreGamesLink = link;
    gw.tap("MoreButton");
    gw.tap("YesButton");
    EXPECT_TRUE(gw.urls().empty());
    EXPECT_TRUE(gw->log().containsPart("Refused to open"));
    EXPECT_FALSE(promptShown());
  }
}

TEST_F(Prompts, PageDefaultsComeFromTheSettingsFile) {
  GameWorld fresh;  // the shipped settings
  PopUpManager pmDefault;
  EXPECT_EQ(pmDefault.moreGamesLink, currentSettings().moreGamesPage);
  EXPECT_EQ(pmDefault.privacyPolicyLink, currentSettings().privacyPolicyPage);
  EXPECT_TRUE(eng::OsServices::isWebUrl(pmDefault.moreGamesLink));
  EXPECT_TRUE(eng::OsServices::isWebUrl(pmDefault.privacyPolicyLink));
}

TEST_F(Prompts, WithTheCheckOnButMissingFromTheSceneNothingOpens) {
  // The setting asks for a check that the scene does not have. The page must stay closed, with one
  // error naming the component, and not open as if the check had passed.
  open(/*checkOn=*/true, {.withCheck = false});
  gw.tap("PrivacyButton");
  gw.tap("YesButton");
  EXPECT_TRUE(gw.urls().empty());
  EXPECT_EQ(gw->log().errorCount(), 1);
  EXPECT_TRUE(gw->log().containsPart("GrownUpCheck")) << gw->log().lines().back().text;
}

// ---------------------------------------------------------------- the check itself

TEST_F(Prompts, CheckQuestionsAreSumsInWordsWithTwoDigitAnswers) {
  open();
  std::set<int> sums;
  for (int i = 0; i < 60; ++i) {
    // An empty action is enough, as no answer is given; each call replaces the question of the one
    // before.
    check().Ask([] {});
    const int sum = readSum(text("Question"));
    ASSERT_EQ(sum, check().answer()) << text("Question");
    EXPECT_GE(sum, 10);
    // 18 is nine plus nine, the largest sum readSum's words can make. The lower bound of 10 keeps
    // every answer at two digits, which the check relies on to know when to decide.
    EXPECT_LE(sum, 18);
    EXPECT_EQ(text("Question").find_first_of("0123456789"), std::string::npos) << "no digits to copy";
    sums.insert(sum);
  }
  // The range 10 to 18 holds nine sums, so 60 draws leave ample room for five different ones.
  EXPECT_GE(sums.size(), 5u) << "the question changes";
}

TEST_F(Prompts, CheckDecidesOnTheSecondDigitAndRunsOnlyTheLatestAction) {
  open();
  int first = 0, second = 0;
  check().Ask([&] { ++first; });
  check().Ask([&] { ++second; });  // a new question replaces the old one
  const int sum = readSum(text("Question"));
  // The tens digit goes first: a sum of 14 is Digit1 here and Digit4 below.
  gw.tap(std::string("Digit") + std::to_string(sum / 10));
  EXPECT_TRUE(checkShown()) << "one digit does not decide";
  EXPECT_EQ(text("Typed"), std::to_string(sum / 10));
  gw.tap(std::string("Digit") + std::to_string(sum % 10));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(checkShown());
  EXPECT_TRUE(gw->log().contains("grown-up check passed"));

  check().Ask([&] { ++second; });
  const int right = readSum(text("Question"));
  // One off the right answer but still within 10 to 18, so that two digits decide: 14 gives 15,
  // and 18 gives 17.
  type(right + 1 <= 18 ? right + 1 : right - 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(gw->log().contains("grown-up check failed"));
}
