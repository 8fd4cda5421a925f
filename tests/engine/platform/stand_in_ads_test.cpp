/*
 * Checks the headless advert SDK by stepping simulated frames and reading back its callbacks, the
 * state of its ads, the calls it records and its trace lines. A fixture owns a world whose frames
 * drive the SDK; the last test has no world and calls update() itself. A load, a close by hand or
 * the start-up is asked for by a call, and its callback comes from a later update. So the tests
 * look just before and just after the frame where a result is due.
 */
#include "engine/platform/headless/stand_in_ads.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

using namespace eng;
using rt::test::TestWorld;

namespace {

// 0.5 s of the headless frame clock.
constexpr int kLoadFrames = 30;

struct Ads {
  Ads() : sdk(dynamic_cast<StandInAds&>(tw->ads())) {}
  // Must stay above sdk: members are initialised in the order they are declared, and sdk is bound
  // to an object fetched from this world.
  TestWorld tw;
  StandInAds& sdk;

  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& c : sdk.calls()) out.push_back(c.op);
    return out;
  }
  bool traced(const std::string& part) {
    for (const auto& l : tw.world().trace().lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  TestWorld& w() { return tw; }
};

}  // namespace

TEST(StandInAds, StartUpCompletesOnTheNextUpdateAndOnlyOnce) {
  Ads a;
  int done = 0;
  a.sdk.initialize([&] { ++done; });
  EXPECT_EQ(done, 0) << "never from inside the call";
  EXPECT_FALSE(a.sdk.initialized());
  a.w().frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(a.sdk.initialized());
  a.w().frames(5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(a.traced(R"("ev":"ad","op":"sdk.initialize"})"));
  a.sdk.initialize(nullptr);  // an empty completion is allowed
  // The completion is due in this update and not in the call above, so without this frame the
  // empty one would go untested.
  a.w().frames(1);
}

TEST(StandInAds, TheRequestConfigurationIsKeptAndTracedWithRatingAndChildTag) {
  const std::pair<ChildDirectedTag, const char*> table[] = {
      {ChildDirectedTag::True, "true"}, {ChildDirectedTag::False, "false"}, {ChildDirectedTag::Unspecified, "unspecified"}};
  for (const auto& [tag, text] : table) {
    // A new world for each row, so that a trace line from an earlier row cannot satisfy the
    // search.
    Ads a;
    a.sdk.setRequestConfiguration({"G", tag});
    EXPECT_EQ(a.sdk.requestConfiguration().maxAdContentRating, "G");
    EXPECT_EQ(a.sdk.requestConfiguration().tagForChildDirectedTreatment, tag);
    EXPECT_TRUE(a.traced(std::string(R"("op":"sdk.configure","rating":"G","childDirected":")") + text + "\"}"))
        << text;
  }
}

TEST(StandInAds, AnInterstitialLoadsAfterHalfASecondOfUnscaledTime) {
  Ads a;
  a.w()->time().setTimeScale(0);  // a paused game still loads its ads
  auto ad = a.sdk.createInterstitial("inter-1");
  int loaded = 0;
  ad->onLoaded = [&] { ++loaded; };
  ad->load();
  // 29 frames of 1/60 s make about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
  a.w().frames(kLoadFrames - 1);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(loaded, 0);
  a.w().frames(1);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(loaded, 1);
  a.w().frames(kLoadFrames);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(a.ops(), (std::vector<std::string>{"sdk.interstitial.create", "sdk.interstitial.load",
                                               "sdk.interstitial.loaded"}));
  EXPECT_TRUE(a.traced(R"("op":"sdk.interstitial.loaded","unit":"inter-1"})"));
  // kLoadFrames is a number of its own; this ties it to the SDK's delay, 30 / 60 = 0.5 s.
  EXPECT_FLOAT_EQ(StandInAds::kLoadDelay, 0.5f);
}

TEST(StandInAds, AShownInterstitialIsACardUntilClosedAndMustLoadAgain) {
  Ads a;
  auto ad = a.sdk.createInterstitial("inter-1");
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  ad->show();  // not loaded yet: nothing
  EXPECT_FALSE(a.sdk.showingInterstitial());
  ad->load();
  a.w().frames(kLoadFrames);
  ad->show();
  EXPECT_TRUE(a.sdk.showingInterstitial());
  EXPECT_EQ(a.sdk.shownInterstitialUnit(), "inter-1");
  EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
  ad->show();  // the same ad again: nothing
  EXPECT_TRUE(a.sdk.closeInterstitial());
  EXPECT_FALSE(a.sdk.showingInterstitial());
  EXPECT_EQ(closed, 0) << "onClosed runs in the next update";
  a.w().frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(a.sdk.closeInterstitial()) << "no card is up";
  a.w().frames(1);
  EXPECT_EQ(closed, 1);

  // A refused show() is recorded too, so the list has three shows: entries 1 and 5 were refused
  // and entry 4 put the card up. The close with no card up leaves no entry.
  EXPECT_EQ(a.ops(), (std::vector<std::string>{"sdk.interstitial.create", "sdk.interstitial.show",
                                               "sdk.interstitial.load", "sdk.interstitial.loaded",
                                               "sdk.interstitial.show", "sdk.interstitial.show",
                                               "sdk.interstitial.closed"}));
  EXPECT_EQ(a.sdk.calls()[1].detail, "shown=false");
  EXPECT_EQ(a.sdk.calls()[4].detail, "");
  EXPECT_EQ(a.sdk.calls()[5].detail, "shown=false");
  EXPECT_TRUE(a.traced(R"("op":"sdk.interstitial.show","unit":"inter-1","shown":false})"));
  EXPECT_TRUE(a.traced(R"("op":"sdk.interstitial.closed","unit":"inter-1"})"));
}

// Whoever is meant to close it, a card goes by itself after its delay: at once for a run
// with nobody to look at it, after a skippable advert's wait for a player (the grown-up's
// hold on the close button, sdl/ad_overlay.h, is only the quicker way).
struct SelfClose {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* label;
  StandInAds::CardCloser closer;
  float delay;
};
class CardDelay : public ::testing::TestWithParam<SelfClose> {};

TEST_P(CardDelay, ACardGoesByItselfAfterItsDelayAndReportsTheClose) {
  Ads a;
  a.sdk.setCardCloser(GetParam().closer);
  auto ad = a.sdk.createInterstitial("inter-1");
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  ad->load();
  a.w().frames(kLoadFrames);
  ad->show();
  // Adding a half before the cut rounds to the nearest frame: 0.5 s would give 30.5 and so 30. A
  // product a hair under a whole number would otherwise lose a frame.
  const int upFrames = static_cast<int>(GetParam().delay * 60 + 0.5f);
  a.w().frames(upFrames - 1);
  EXPECT_TRUE(a.sdk.showingInterstitial()) << "up for the whole delay";
  EXPECT_EQ(closed, 0);
  // The card is closed from inside an update here, so onClosed follows in the same frame; after
  // closeInterstitial() it waits for the next one.
  a.w().frames(1);
  EXPECT_FALSE(a.sdk.showingInterstitial());
  EXPECT_EQ(closed, 1) << "the close is reported in the update that closes it";
  EXPECT_EQ(a.sdk.count("sdk.interstitial.closed"), 1);
  EXPECT_FALSE(a.sdk.closeInterstitial()) << "nothing left to close";

  // The next ad can show at once: nothing holds the screen.
  ad->load();
  a.w().frames(kLoadFrames);
  ad->show();
  EXPECT_TRUE(a.sdk.showingInterstitial());
}

INSTANTIATE_TEST_SUITE_P(Closers, CardDelay,
                         ::testing::Values(SelfClose{"Itself", StandInAds::CardCloser::Itself,
                                                     StandInAds::kSelfCloseDelay},
                                           SelfClose{"Player", StandInAds::CardCloser::Player, StandInAds::kSkipDelay}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StandInAds, ShowThenReplaceKeepsTheCardAndDestroyedAdsStaySilent) {
  // The ad manager's way: show the loaded ad, destroy it at once, create and load a new one.
  Ads a;
  auto first = a.sdk.createInterstitial("inter-1");
  int firstClosed = 0, firstLoaded = 0;
  first->onClosed = [&] { ++firstClosed; };
  first->load();
  a.w().frames(kLoadFrames);
  first->show();
  // The card on screen outlives the ad that put it up, so destroying the ad must not take it down.
  first->destroy();
  auto second = a.sdk.createInterstitial("inter-1");
  second->load();
  EXPECT_TRUE(a.sdk.showingInterstitial()) << "the card stays until it is closed";

  const size_t before = a.sdk.calls().size();
  first->onLoaded = [&] { ++firstLoaded; };
  first->load();
  first->show();
  first->destroy();
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(a.sdk.calls().size(), before) << "calls after destroy() are ignored";

  a.sdk.closeInterstitial();
  // Long enough for three things: the report of the close, the load of second, and any load that
  // first might have started after its destruction.
  a.w().frames(kLoadFrames);
  EXPECT_EQ(firstClosed, 0) << "a destroyed ad's callbacks never run";
  EXPECT_EQ(firstLoaded, 0);
  EXPECT_TRUE(second->isLoaded());
  EXPECT_FALSE(first->isLoaded());
}

TEST(StandInAds, FailingLoadsReportFailureAndNothingLoads) {
  Ads a;
  a.sdk.setLoadsFail(true);
  auto ad = a.sdk.createInterstitial("inter-1");
  std::vector<std::string> errors;
  ad->onFailedToLoad = [&](const std::string& e) { errors.push_back(e); };
  int loaded = 0;
  ad->onLoaded = [&] { ++loaded; };
  ad->load();
  a.w().frames(kLoadFrames);
  EXPECT_EQ(errors, std::vector<std::string>{"No fill"});
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(a.traced(R"("op":"sdk.interstitial.failed","unit":"inter-1"})"));
  a.sdk.setLoadsFail(false);
  ad->load();
  a.w().frames(kLoadFrames);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(StandInAds, ABannerAppearsWhenLoadedAtItsPositionAndCanBeHiddenShownAndDestroyed) {
  Ads a;
  auto banner = a.sdk.createBanner("banner-1", AdSize::SmartBanner, AdPosition::BottomLeft);
  EXPECT_EQ(banner->position(), AdPosition::BottomLeft);
  EXPECT_FALSE(banner->isVisible());
  banner->loadAd();
  a.w().frames(kLoadFrames - 1);
  EXPECT_EQ(a.sdk.visibleBanner(), nullptr);
  a.w().frames(1);
  EXPECT_TRUE(banner->isLoaded());
  EXPECT_TRUE(banner->isVisible()) << "a loaded banner shows itself";
  EXPECT_EQ(a.sdk.visibleBanner(), banner);
  banner->hide();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(a.sdk.visibleBanner(), nullptr);
  banner->show();
  EXPECT_TRUE(banner->isVisible());
  banner->destroy();
  EXPECT_FALSE(banner->isVisible());
  // Both calls come after destroy(), and the frames that follow would let a load finish. The list
  // below ends with the destroy, so ignored calls are not recorded either.
  banner->show();
  banner->loadAd();
  a.w().frames(kLoadFrames);
  EXPECT_EQ(a.sdk.visibleBanner(), nullptr);
  EXPECT_EQ(a.ops(), (std::vector<std::string>{"sdk.banner.create", "sdk.banner.load", "sdk.banner.loaded",
                                               "sdk.banner.hide", "sdk.banner.show", "sdk.banner.destroy"}));
  EXPECT_TRUE(a.traced(R"("op":"sdk.banner.create","unit":"banner-1","position":"BottomLeft"})"));
  for (const char* op : {"load", "hide", "show", "destroy"})
    EXPECT_TRUE(a.traced(std::string(R"("op":"sdk.banner.)") + op + R"(","unit":"banner-1"})")) << op;
}

TEST(StandInAds, CallbacksMayReplaceAdsAndAFailingCallbackIsOneLogLine) {
  Ads a;
  std::shared_ptr<Interstitial> current = a.sdk.createInterstitial("inter-1");
  int loads = 0;
  // Captures itself and current by reference, so both must outlive the ads that hold a copy. Each
  // run starts the next load, which gives one more run per 30 frames.
  std::function<void()> replace = [&] {
    ++loads;
    current->destroy();
    // The function now running is stored in the ad released here, so the SDK has to keep it alive
    // until it returns.
    current = a.sdk.createInterstitial("inter-1");  // drops the old object inside its own callback
    current->onLoaded = replace;
    current->load();
  };
  current->onLoaded = replace;
  current->load();
  // Falls due in the same update as the first ad. The exception must stop at the SDK: it becomes
  // one logged error that holds both the unit and the message, and the frame goes on.
  auto throwing = a.sdk.createInterstitial("inter-2");
  throwing->onLoaded = [] { throw MissingReference("no AdsManagerCustom has been assigned"); };
  throwing->load();
  a.w().frames(kLoadFrames);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a.w()->log().errorCount(), 1);
  EXPECT_TRUE(a.w()->log().containsPart("inter-2"));
  EXPECT_TRUE(a.w()->log().containsPart("no AdsManagerCustom has been assigned"));
  a.w().frames(kLoadFrames);
  EXPECT_EQ(loads, 2) << "the replacement loads 0.5 s later";

  // An ad dropped without destroy() simply goes away.
  auto dropped = a.sdk.createInterstitial("inter-3");
  dropped->onLoaded = [] { FAIL() << "gone"; };
  dropped->load();
  // The load is still under way when the last pointer held here goes. If the SDK kept the ad alive
  // for it, the callback would run and fail the test.
  dropped.reset();
  a.w().frames(kLoadFrames);
}

TEST(StandInAds, WithoutAWorldItRunsOnItsOwnClock) {
  StandInAds sdk;
  auto ad = sdk.createInterstitial("inter-1");
  ad->load();
  // 0.25 is exact in binary, so two steps add up to exactly 0.5 s and the second one completes the
  // load without a rounding margin.
  sdk.update(0.25f);
  EXPECT_FALSE(ad->isLoaded());
  sdk.update(0.25f);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(sdk.count("sdk.interstitial.loaded"), 1);
}
