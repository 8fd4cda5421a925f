// The built-in player meets the window's advert card: a card that waits for a grown-up has
// the pointer, so the player holds the card's close button as a grown-up does until the
// card goes, and only then plays its plan. Nothing of that hold reaches the game, and the
// plan's own tap arrives whole.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/stand_in_ads.h"
#include "engine/backend/sdl/ad_overlay.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;
using rt::app::Autoplay;

namespace {

constexpr int kLoadFrames = 31;  // a little over the stand-in's load delay

// A plan of one tap on the game.
Autoplay tapTheGame() { return Autoplay(rt::app::parseAutoplayPlan("tap Canvas/Game", "tap.plan").steps); }

// A world drawn offscreen, with a button over the whole screen for the game under the card
// and an advert card up, closed as `closer` says.
class CardWorld {
 public:
  explicit CardWorld(StandInAds::CardCloser closer) : target_(std::make_unique<OffscreenTarget>(320, 180)) {
    WorldConfig cfg;
    cfg.screenSize = {320, 180};
    auto r = std::make_unique<SdlRenderer>(target_->renderer(), assets_.path());
    renderer = r.get();
    cfg.renderer = std::move(r);
    auto ads = std::make_unique<StandInAds>();
    ads->setCardCloser(closer);
    sdk = ads.get();
    cfg.ads = std::move(ads);
    world_ = std::make_unique<World>(std::move(cfg));
    world_->log().setQuiet(true);
    addCamera(*world_);
    Canvas& canvas = addCanvas(*world_);
    Button& all = addButton(*world_, canvas.gameObject(), "Game", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    addProbe<Probe>(all.gameObject(), journal, "game");
    world_->runFrames(1);
  }

  void showCard() {
    loadCard();
    presentCard();
  }
  void loadCard() {
    inter_ = sdk->createInterstitial("inter-unit");
    inter_->load();
    world_->runFrames(kLoadFrames);
  }
  void presentCard() {
    inter_->show();
    world_->runFrames(1);
    shownAt = world_->time().unscaledTime();
  }

  // The frame loop of a run: the player feeds each frame before it runs.
  void play(Autoplay& player, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !player.finished(); ++i) {
      player.feed(*world_, world_->time().unscaledTime() + World::kHeadlessDt);
      world_->frame(World::kHeadlessDt);
      if (sdk->showingInterstitial()) cardUntil = world_->time().unscaledTime();
    }
  }

  SdlRenderer* renderer = nullptr;
  StandInAds* sdk = nullptr;
  Journal journal;
  double shownAt = 0, cardUntil = 0;

 private:
  TempFolder assets_;
  std::unique_ptr<OffscreenTarget> target_;  // outlives the world
  std::unique_ptr<World> world_;
  std::shared_ptr<Interstitial> inter_;
};

struct Closing {
  const char* label;
  float hold;         // the card's close hold; 0 when the grown-up check is off
  double closesFrom;  // the card may not go before this many seconds of holding
};
void PrintTo(const Closing& c, std::ostream* os) { *os << c.label; }

class AutoplayMeetsTheCard : public ::testing::TestWithParam<Closing> {};

}  // namespace

TEST_P(AutoplayMeetsTheCard, HoldsTheCloseButtonUntilTheCardGoesThenPlaysOn) {
  CardWorld c(StandInAds::CardCloser::Player);
  c.renderer->adOverlay().setCloseHoldSeconds(GetParam().hold);
  c.showCard();
  ASSERT_TRUE(c.sdk->showingInterstitial());
  Autoplay player = tapTheGame();
  c.play(player, 10);
  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(c.sdk->showingInterstitial());
  EXPECT_EQ(c.sdk->count("sdk.interstitial.closed"), 1);
  EXPECT_GE(c.cardUntil - c.shownAt, GetParam().closesFrom) << "closed by a hold as long as the card asks";
  EXPECT_EQ(c.journal, (Journal{"game down", "game up", "game click"}))
      << "the game gets the plan's tap, after the card, and nothing of the hold";
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoplayMeetsTheCard,
                         ::testing::Values(Closing{"GrownUpHold", AdOverlay::kDefaultCloseHold,
                                                   AdOverlay::kDefaultCloseHold - 0.05},
                                           Closing{"TapWithTheCheckOff", 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// A card that comes up in the middle of a step: the player lets go, closes it, and the step
// goes on; the seconds on the card are not the step's, so a hold allowed 2 s still ends well.
TEST(AutoplayLimitBesideACard, TheSecondsOnTheCardDoNotCount) {
  CardWorld c(StandInAds::CardCloser::Player);
  c.renderer->adOverlay().setCloseHoldSeconds(AdOverlay::kDefaultCloseHold);
  c.loadCard();
  Autoplay player(rt::app::parseAutoplayPlan("hold Canvas/Game 1 within 2", "hold.plan").steps);
  c.play(player, 0.5);
  ASSERT_EQ(c.journal, (Journal{"game down"})) << "the hold began";
  c.presentCard();
  c.play(player, 10);
  EXPECT_GT(c.cardUntil - c.shownAt, 2) << "the card stayed up longer than the step's limit";
  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(player.failure());
}

// A card that closes itself (a headless run) never takes the pointer: the player does not
// reach for its close button and plays straight on.
TEST(AutoplayBesideACardThatClosesItself, PlaysStraightOn) {
  CardWorld c(StandInAds::CardCloser::Itself);
  c.showCard();
  ASSERT_TRUE(c.sdk->showingInterstitial());
  Autoplay player = tapTheGame();
  c.play(player, 10.0 / 60);
  EXPECT_TRUE(player.finished()) << "a tap's two frames";
  EXPECT_TRUE(c.sdk->showingInterstitial()) << "the card is still up: it goes by itself later";
  EXPECT_EQ(c.journal, (Journal{"game down", "game up", "game click"}));
}
