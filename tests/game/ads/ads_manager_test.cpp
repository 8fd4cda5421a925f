#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/settings.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::AdsOptions;
using rt::test::GameWorld;

namespace {

// The world is new for each test but has no scene until start() runs. ads() dereferences the
// static instance, so it needs a manager to be alive.
struct Ads : ::testing::Test {
  GameWorld gw;

  // Starts scene 0 with an ad manager set as `o`; scene 6 holds a second one.
  void start(AdsOptions o = {}, AdsOptions later = {.bannerId = "later-banner"}) {
    auto list = rt::test::listWith({0}, rt::test::adScene(o));
    for (auto& e : list)
      if (e.index == 6) e.build = rt::test::adScene(later);
    gw->setBuildList(list);
    ASSERT_TRUE(gw->loadSceneNow(0));
    // One frame is enough for the manager to have made its configure and initialize calls, which
    // some tests read straight after start().
    gw.frames(1);
  }
  eng::StandInAds& sdk() { return rt::test::standIn(gw.world()); }
  AdsManagerCustom& ads() { return *AdsManagerCustom::instance; }
  // The ad manager's own requests ("ShowInterstitial1" and so on) with "shown" where given.
  std::vector<std::string> requests() {
    // The manager and the SDK write to the same "ad" events, and the "sdk." prefix tells them
    // apart. An event with op ShowInterstitial1 and shown false becomes "ShowInterstitial1 not
    // shown"; one without "shown" stays as the bare op.
    std::vector<std::string> out;
    for (const auto& j : gw.events("ad")) {
      const std::string op = j.at("op");
      if (op.starts_with("sdk.")) continue;
      out.push_back(j.contains("shown") ? op + (j.at("shown").get<bool>() ? " shown" : " not shown") : op);
    }
    return out;
  }
  // A call without a unit gives just its op, such as "sdk.initialize"; others read like
  // "sdk.banner.load scene-banner".
  std::vector<std::string> sdkCalls() {
    std::vector<std::string> out;
    for (const auto& c : sdk().calls()) out.push_back(c.op + (c.unit.empty() ? "" : " " + c.unit));
    return out;
  }
  void untilLoaded() { gw.seconds(2.0 + eng::StandInAds::kLoadDelay + 0.05); }
};

}  // namespace

TEST_F(Ads, ChildDirectedStartConfiguresRequestsBeforeInitialising) {
  start({.isChildDirected = true});
  // Fatal on failure, because the next checks index entries 0 and 1. Their positions are what
  // proves that configuring came first.
  ASSERT_GE(sdk().calls().size(), 2u);
  EXPECT_EQ(sdk().calls()[0].op, "sdk.configure");
  EXPECT_EQ(sdk().calls()[0].detail, "rating=G childDirected=true");
  EXPECT_EQ(sdk().calls()[1].op, "sdk.initialize");
  EXPECT_EQ(sdk().requestConfiguration().maxAdContentRating, "G");
  EXPECT_EQ(sdk().requestConfiguration().tagForChildDirectedTreatment, eng::ChildDirectedTag::True);
  gw.frames(1);
  EXPECT_TRUE(sdk().initialized());
}

TEST_F(Ads, WithoutChildDirectionNoConfigurationIsSet) {
  start({.isChildDirected = false});
  EXPECT_EQ(sdk().count("sdk.configure"), 0);
  EXPECT_EQ(sdkCalls(), (std::vector<std::string>{"sdk.initialize"}));
  EXPECT_EQ(sdk().requestConfiguration().tagForChildDirectedTreatment, eng::ChildDirectedTag::Unspecified);
}

TEST_F(Ads, BannerAndInterstitialAreRequestedTwoSecondsAfterStart) {
  start({.adPosition = eng::AdPosition::BottomLeft});
  // Drops the start-up calls, so that entry 0 below is the creation of the banner.
  sdk().clearCalls();
  // 1.9 s stays just short of the two-second wait, and the further 0.15 s ends just past it,
  // before either ad has loaded.
  gw.seconds(1.9);
  EXPECT_TRUE(sdk().calls().empty());
  gw.seconds(0.15);
  EXPECT_EQ(requests(), (std::vector<std::string>{"LoadAllAds", "RequestBanner"}));
  EXPECT_EQ(sdkCalls(), (std::vector<std::string>{"sdk.banner.create scene-banner", "sdk.banner.load scene-banner",
                                                  "sdk.interstitial.create scene-interstitial",
                                                  "sdk.interstitial.load scene-interstitial"}));
  EXPECT_EQ(sdk().calls()[0].detail, "position=BottomLeft");
  gw.seconds(eng::StandInAds::kLoadDelay);
  ASSERT_NE(sdk().visibleBanner(), nullptr);
  EXPECT_EQ(sdk().visibleBanner()->position(), eng::AdPosition::BottomLeft);
  EXPECT_TRUE(ads().interstitial()->isLoaded());
}

TEST_F(Ads, TestModeIgnoresTheScenesUnits) {
  start({.isTestMode = true});
  untilLoaded();
  // A show also requests a replacement, so the loop below checks the units of the second
  // interstitial too.
  ads().ShowInterstitial1();
  for (const auto& c : sdk().calls()) {
    EXPECT_EQ(c.unit.find("scene-"), std::string::npos) << c.op << " " << c.unit;
    if (c.op.starts_with("sdk.banner.")) {
      EXPECT_EQ(c.unit, currentSettings().testBannerUnit) << c.op;
    } else if (c.op.starts_with("sdk.interstitial.")) {
      EXPECT_EQ(c.unit, currentSettings().testInterstitialUnit) << c.op;
    }
  }
  EXPECT_EQ(sdk().shownInterstitialUnit(), currentSettings().testInterstitialUnit);
}

TEST_F(Ads, TwoShowsInQuickSuccessionShowOnceAndLoadTwice) {
  start();
  untilLoaded();
  sdk().clearCalls();
  gw.clearTrace();
  // Taken before the show, because each ShowInterstitial1 call replaces the manager's
  // interstitial, whether or not it was shown.
  const auto first = ads().interstitial();
  ads().ShowInterstitial1();
  const auto second = ads().interstitial();
  ads().ShowInterstitial1();
  // The first one had loaded, so it is shown. Its replacement has only begun to load when the
  // second call comes, so that call shows nothing.
  EXPECT_EQ(requests(), (std::vector<std::string>{"ShowInterstitial1 shown", "ShowInterstitial1 not shown"}));
  EXPECT_TRUE(sdk().showingInterstitial());
  EXPECT_NE(second, first);
  EXPECT_NE(ads().interstitial(), second);
  EXPECT_TRUE(first->isDestroyed() && second->isDestroyed());
  // The record was cleared after the first load, so these two are the replacements, one for each
  // show.
  EXPECT_EQ(sdk().count("sdk.interstitial.create"), 2);
  EXPECT_EQ(sdk().count("sdk.interstitial.load"), 2);
  gw.seconds(eng::StandInAds::kLoadDelay + 0.05);
  EXPECT_TRUE(ads().interstitial()->isLoaded()) << "the newest one loads";
}

TEST_F(Ads, ShowRequestsBeforeOrDuringTheFirstLoadShowNothing) {
  start();
  ads().ShowInterstitial1();  // before LoadAllAds: there is no interstitial yet
  EXPECT_EQ(ads().interstitial(), nullptr);
  EXPECT_EQ(sdk().count("sdk.interstitial.create"), 0);
  // Past the two-second request by about 0.1 s, which relies on kLoadDelay being longer than that.
  gw.seconds(2.1);  // loading now
  const auto loading = ads().interstitial();
  ads().ShowInterstitial1();
  EXPECT_TRUE(loading->isDestroyed()) << "the load starts again";
  EXPECT_FALSE(sdk().showingInterstitial());
  EXPECT_EQ(requests(), (std::vector<std::string>{"ShowInterstitial1 not shown", "LoadAllAds", "RequestBanner",
                                                  "ShowInterstitial1 not shown"}));
}

TEST_F(Ads, EveryRequestIsOneTraceLineOfItsMethod) {
  start();
  ads().ShowInterstitial1();
  ads().ShowBanner();
  ads().HideBanner();
  std::vector<std::string> lines;
  // Compares raw text rather than parsed JSON, so field order and spacing count as well. Cutting
  // at ,"ev" leaves out whatever stands before the event's own fields.
  for (const auto& line : gw->trace().lines())
    if (line.find("\"ev\":\"ad\"") != std::string::npos && line.find("sdk.") == std::string::npos)
      lines.push_back(line.substr(line.find(",\"ev\"")));
  EXPECT_EQ(lines, (std::vector<std::string>{",\"ev\":\"ad\",\"op\":\"ShowInterstitial1\",\"shown\":false}",
                                             ",\"ev\":\"ad\",\"op\":\"ShowBanner\"}",
                                             ",\"ev\":\"ad\",\"op\":\"HideBanner\"}"}));
}

TEST_F(Ads, BannerShowsHidesAndIsReplacedByANewRequest) {
  start();
  ads().HideBanner();  // no banner yet: traced, nothing else
  EXPECT_EQ(sdk().count("sdk.banner.hide"), 0);
  untilLoaded();
  const auto first = ads().banner();
  ads().HideBanner();
  EXPECT_EQ(sdk().visibleBanner(), nullptr);
  ads().ShowBanner();
  // Hiding keeps the banner: the same object comes back without a new load, whereas RequestBanner
  // destroys it and makes another.
  EXPECT_EQ(sdk().visibleBanner(), first);
  ads().RequestBanner();
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_NE(ads().banner(), first);
  gw.seconds(eng::StandInAds::kLoadDelay + 0.05);
  EXPECT_EQ(sdk().visibleBanner(), ads().banner()) << "one banner at a time";
}

TEST_F(Ads, TheFirstManagerLivesOnAndALaterCopyRemovesItself) {
  start();
  AdsManagerCustom* first = AdsManagerCustom::instance.get();
  gw.seconds(1);
  gw->loadScene(6);  // holds a second ad manager
  gw.frames(2);
  EXPECT_EQ(gw->activeScene().index, 6);
  EXPECT_EQ(AdsManagerCustom::instance.get(), first);
  EXPECT_EQ(gw->findObjectsOfType<AdsManagerCustom>(true).size(), 1u);
  EXPECT_EQ(sdk().count("sdk.initialize"), 1);
  // 1 s before the load, two frames and 1.1 s now add up to just over 2 s. Had the scene change
  // restarted or stopped the wait, no banner would exist yet.
  gw.seconds(1.1);  // the first manager's own 2 s, across the load
  EXPECT_EQ(sdk().count("sdk.banner.create"), 1);
  EXPECT_EQ(ads().banner()->adUnitId(), "scene-banner") << "not the copy's";
}

TEST_F(Ads, WithoutAnAdManagerARequestDoesNothing) {
  gw->setBuildList(rt::test::listWith({0}, [](eng::World& w) { addSoundManager(w); }));
  gw->loadSceneNow(0);
  gw.frames(1);
  // A static call, so it can be made with no manager in the scene. It leaves no trace line, unlike
  // HideBanner without a banner.
  AdsManagerCustom::RequestInterstitial();
  EXPECT_TRUE(gw.adOps().empty());
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// ---------------------------------------------------------------- ShowInterAd

namespace {

// Carries pointers from the build lambda to the checks that follow it.
struct InterAdScene {
  eng::GameObject *parent = nullptr, *a = nullptr, *b = nullptr;
  ShowInterAd* script = nullptr;
};

}  // namespace

TEST_F(Ads, ShowInterAdAsksOneSecondAfterStartUnlessInGamePlay) {
  for (bool gamePlay : {false, true}) {
    SCOPED_TRACE(gamePlay ? "game play" : "menu");
    GameWorld fresh;
    // Gives each pass a new world. The previous one stays alive in `fresh` until the pass ends.
    std::swap(gw, fresh);
    start();
    gw.clearTrace();
    gw->build([&] {
      auto& s = gw->createObject("Ender").AddComponent<ShowInterAd>();
      s.IsGamePlay = gamePlay;
    });
    gw.seconds(0.95);
    EXPECT_TRUE(requests().empty());
    gw.seconds(0.1);
    // Only about 1.1 s have passed, so the manager has not yet requested an interstitial and even
    // the menu case ends in "not shown".
    EXPECT_EQ(requests(), gamePlay ? std::vector<std::string>{}
                                   : std::vector<std::string>{"ShowInterstitial1 not shown"});
  }
}

TEST_F(Ads, EndAnimHidesTheParentAndShowsTheObjects) {
  start();
  InterAdScene s;
  gw->build([&] {
    s.parent = &gw->createObject("Card");
    s.script = &gw->createObject("Ender", s.parent).AddComponent<ShowInterAd>();
    s.a = &gw->createObject("A");
    s.b = &gw->createObject("B");
    s.a->SetActive(false);
    s.b->SetActive(false);
    s.script->on = {s.a->ref(), s.b->ref()};
    // Keeps the script from asking for an ad of its own during this test.
    s.script->IsGamePlay = true;
  });
  s.script->callMethod("EndAnim");
  EXPECT_FALSE(s.parent->activeSelf());
  EXPECT_TRUE(s.a->activeSelf() && s.b->activeSelf());

  // At the root there is no parent to hide: one log line, nothing shown.
  auto& orphan = gw->createObject("Orphan").AddComponent<ShowInterAd>();
  s.a->SetActive(false);
  orphan.on = {s.a->ref()};
  gw.frames(1);
  // The failure is expected to end up as one logged error naming the method instead of reaching
  // the test. s.a staying inactive shows that the parent is dealt with before the objects in `on`.
  gw->guard(orphan, "EndAnim", [&] { orphan.EndAnim(); });
  EXPECT_FALSE(s.a->activeSelf());
  EXPECT_EQ(gw->log().errorCount(), 1);
  EXPECT_TRUE(gw->log().containsPart("ShowInterAd.EndAnim"));
}
