#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/headless/stand_in_ads.h"
#include "game/core/GameManager.h"
#include "tests/game/menus/loading_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game with the loading scene as a fixture, resting in the mission-selection stand-in.
struct Loading : ::testing::Test {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  void SetUp() override {
    AdsManagerCustom::instance.reset();
    gw->setBuildList(test::buildListWith({test::loadingEntry()}));
    ASSERT_TRUE(gw->loadSceneNow(5));
  }
  void TearDown() override { AdsManagerCustom::instance.reset(); }

  void withAdManager() {
    test::addAdManager(gw.world());
    gw.seconds(3);  // past any start-up loads of the ad manager
  }

  // What one pass through the loading scene did, in seconds after the loading scene opened.
  struct Pass {
    std::vector<double> interstitialRequests;  // new interstitials asked of the SDK
    double targetOpenedAfter = -1;
    int target = -1;
  };

  // Leaves for the loading scene as a menu would, then waits up to `seconds`.
  Pass pass(double seconds = 2.5) {
    gw.clearTrace();
    gw->loadScene(7);
    gw.seconds(seconds);
    Pass p;
    double opened = -1;
    for (const auto& e : gw.events("scene")) {
      if (e.at("index") == 7 && opened < 0) {
        opened = e.at("t");
      } else if (opened >= 0 && p.target < 0) {
        p.target = e.at("index");
        p.targetOpenedAfter = e.at("t").get<double>() - opened;
      }
    }
    EXPECT_GE(opened, 0) << "the loading scene did not open";
    for (const auto& e : gw.events("ad"))
      if (e.at("op") == "sdk.interstitial.create") p.interstitialRequests.push_back(e.at("t").get<double>() - opened);
    return p;
  }
};

}  // namespace

TEST_F(Loading, OpensTheTargetAfterOnePointEightSeconds) {
  gm.loading = 6;
  Pass p = pass();
  EXPECT_EQ(p.target, 6);
  EXPECT_NEAR(p.targetOpenedAfter, 1.8, 2 * kFrame);
  EXPECT_EQ(gw->activeScene().index, 6);
  EXPECT_EQ(gm.ads, 1);

  // Not a frame early.
  gm.loading = 5;
  p = pass(1.7);
  EXPECT_EQ(p.target, -1);
  EXPECT_EQ(gw->activeScene().index, 7);
}

TEST_F(Loading, InterstitialOnPassesThreeFiveAndSevenOneSecondIn) {
  withAdManager();
  for (int n = 1; n <= 8; ++n) {
    gm.loading = n % 2 ? 6 : 5;
    Pass p = pass();
    const bool expected = n >= 3 && n % 2 == 1;
    ASSERT_EQ(p.interstitialRequests.size(), expected ? 1u : 0u) << "pass " << n;
    if (expected) {
      EXPECT_NEAR(p.interstitialRequests[0], 1.0, 2 * kFrame) << "pass " << n;
    }
    EXPECT_EQ(p.target, gm.loading) << "pass " << n;
    EXPECT_EQ(gm.ads, n);
  }
}

TEST_F(Loading, ThirdPassShowsTheLoadedInterstitial) {
  auto& sdk = dynamic_cast<eng::StandInAds&>(gw->ads());
  AdsManagerCustom& am = test::addAdManager(gw.world());
  gw.seconds(3);
  // Whatever the manager did at its start, from here one interstitial is loading and no
  // card is up.
  am.ShowInterstitial1();
  sdk.closeInterstitial();
  gw.seconds(1);
  pass();
  pass();
  ASSERT_FALSE(sdk.showingInterstitial());
  pass();
  EXPECT_TRUE(sdk.showingInterstitial());
}

TEST_F(Loading, WithoutAnAdManagerTheThirdPassJustMovesOn) {
  gm.ads = 2;
  gm.loading = 14;
  Pass p = pass();
  EXPECT_TRUE(gw.adOps().empty());
  EXPECT_EQ(p.target, 14);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(Loading, UndoesAPauseLeftInForce) {
  gw->time().setTimeScale(0);
  gm.ForPause = true;
  gm.loading = 9;
  Pass p = pass();
  EXPECT_EQ(gw->time().timeScale(), 1.0f);
  EXPECT_FALSE(gm.ForPause);
  EXPECT_EQ(p.target, 9);
  EXPECT_NEAR(p.targetOpenedAfter, 1.8, 2 * kFrame);
}

TEST_F(Loading, KillsAllTweensAsItLeaves) {
  gm.loading = 6;
  gw->loadScene(7);
  gw.frames(1);
  eng::Tween pulse = test::persistentTween(gw.world());
  gw.seconds(1.7);
  ASSERT_TRUE(pulse.IsActive());
  gw.seconds(0.2);
  ASSERT_EQ(gw->activeScene().index, 6);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(Loading, WithoutANewTargetOpensThePreviousOneAgain) {
  gm.loading = 11;
  EXPECT_EQ(pass().target, 11);
  EXPECT_EQ(pass().target, 11);
  EXPECT_EQ(gm.loading, 11);
}

TEST(LoadingScript, RegistersItsFailedLoadPictureAndItsDelayedCalls) {
  EXPECT_EQ(test::fieldNames(LoadNew::StaticType()), (std::vector<std::string>{"loadFailed"}));
  EXPECT_EQ(test::methodNames(LoadNew::StaticType()),
            (std::vector<std::string>{"ads", "nextactive", "BackToTitle"}));
}
