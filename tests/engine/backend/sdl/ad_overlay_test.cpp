// The stand-in's adverts in the drawn picture: the banner strip at its position and height,
// the interstitial card over everything with its words and close button, and the card
// keeping the pointer and the back key from the game until a grown-up holds the close button down
// or, nobody closing it, it goes by itself after five seconds.
#include "engine/backend/sdl/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/stand_in_ads.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/pointer.h"

using namespace eng;
using namespace rt::test;

namespace {

constexpr int kLoadFrames = 31;  // a little over the stand-in's load delay
constexpr Rgb kGame{40, 150, 60};  // the camera's background: the game under the adverts

// A world of w x h screen pixels drawn offscreen, over a plain background.
class AdScreen {
 public:
  AdScreen(int w, int h) : target_(std::make_unique<OffscreenTarget>(w, h)) {
    WorldConfig cfg;
    cfg.screenSize = {w, h};
    auto r = std::make_unique<SdlRenderer>(target_->renderer(), assets.path());
    renderer = r.get();
    cfg.renderer = std::move(r);
    world_ = std::make_unique<World>(std::move(cfg));
    world_->log().setQuiet(true);
    addCamera(*world_).backgroundColor = {kGame.r / 255.0f, kGame.g / 255.0f, kGame.b / 255.0f, 1};
    sdk = &dynamic_cast<StandInAds&>(world_->ads());
  }

  World& world() { return *world_; }
  vec2 size() const { return {target_->width(), target_->height()}; }
  SDL_Color at(vec2 p) const {
    return target_->pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  }
  // Pixels inside r (screen) within `tolerance` of `colour`, every `step` pixels each way.
  int count(const Rect& r, Rgb colour, int tolerance = 40, int step = 1) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += step)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += step)
        n += near(target_->pixel(x, y), colour, tolerance);
    return n;
  }

  std::shared_ptr<BannerView> banner(AdPosition p) {
    auto b = sdk->createBanner("banner-unit", AdSize::SmartBanner, p);
    b->loadAd();
    world_->runFrames(kLoadFrames);
    return b;
  }
  std::shared_ptr<Interstitial> loadedInterstitial() {
    auto i = sdk->createInterstitial("inter-unit");
    i->load();
    world_->runFrames(kLoadFrames);
    return i;
  }
  std::shared_ptr<Interstitial> card() {
    auto i = loadedInterstitial();
    i->show();
    world_->runFrames(1);
    return i;
  }

  TempFolder assets;
  SdlRenderer* renderer = nullptr;
  StandInAds* sdk = nullptr;

 private:
  std::unique_ptr<OffscreenTarget> target_;  // outlives the world
  std::unique_ptr<World> world_;
};

// ---------------------------------------------------------------- the banner

struct BannerCase {
  const char* label;
  AdPosition position;
  int width, height;
  float y, stripHeight;  // where the strip should be, worked out by hand
  int labelSide;         // -1 the label at the left end, 0 in the middle, 1 at the right end
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.label; }

class BannerStrip : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerStrip, SpansTheWidthAtItsPositionAndHeight) {
  const BannerCase& c = GetParam();
  AdScreen s(c.width, c.height);
  const auto banner = s.banner(c.position);
  ASSERT_TRUE(banner->isVisible());
  EXPECT_TRUE(s.renderer->adOverlay().drewBanner());
  const Rect want(0, c.y, static_cast<float>(c.width), c.stripHeight);
  EXPECT_EQ(AdOverlay::bannerRect(c.position, s.size()), want);

  const Rgb cream = rgbOf(AdOverlay::kBannerColor);
  const float inside = c.stripHeight * 0.5f;  // the strip's middle row, clear of its edge lines
  for (float x : {3.0f, c.width - 4.0f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(looksLike(s.at({x, c.y + inside}), cream)) << "the strip runs to both sides";
    EXPECT_TRUE(looksLike(s.at({x, c.y + 5}), cream)) << "near its lower edge";
    EXPECT_TRUE(looksLike(s.at({x, c.y + c.stripHeight - 6}), cream)) << "near its upper edge";
    if (c.y >= 2) {
      EXPECT_TRUE(looksLike(s.at({x, c.y - 2}), kGame)) << "the game below it";
    }
    if (c.y + c.stripHeight + 2 < c.height) {
      EXPECT_TRUE(looksLike(s.at({x, c.y + c.stripHeight + 2}), kGame)) << "the game above it";
    }
  }
  // Its label: dark letters in the third of the strip its position names, none in the others.
  const Rgb ink = rgbOf(AdOverlay::kBannerTextColor);
  int thirds[3];
  for (int i = 0; i < 3; ++i)
    thirds[i] = s.count({c.width * i / 3.0f, c.y + 2, c.width / 3.0f, c.stripHeight - 4}, ink, 30);
  const int labelThird = c.labelSide + 1;
  for (int i = 0; i < 3; ++i) {
    if (i == labelThird)
      EXPECT_GT(thirds[i], 30) << "the label in third " << i;
    else
      EXPECT_EQ(thirds[i], 0) << "no label in third " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerStrip,
    ::testing::Values(BannerCase{"BottomOn720", AdPosition::Bottom, 1280, 720, 0, 50, 0},
                      BannerCase{"TopOn900", AdPosition::Top, 1600, 900, 810, 90, 0},
                      BannerCase{"TopLeftOn720", AdPosition::TopLeft, 1280, 720, 670, 50, -1},
                      BannerCase{"BottomRightOn900", AdPosition::BottomRight, 1600, 900, 0, 90, 1},
                      BannerCase{"CentreOnASmallScreen", AdPosition::Center, 320, 180, 65, 50, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BannerStrip, GoesWhenHiddenOrDestroyedAndComesBackWhenShown) {
  AdScreen s(320, 180);
  const auto banner = s.banner(AdPosition::Bottom);
  const Rgb cream = rgbOf(AdOverlay::kBannerColor);
  ASSERT_TRUE(looksLike(s.at({3, 25}), cream));
  banner->hide();
  s.world().runFrames(1);
  EXPECT_TRUE(looksLike(s.at({3, 25}), kGame));
  EXPECT_FALSE(s.renderer->adOverlay().drewBanner());
  banner->show();
  s.world().runFrames(1);
  EXPECT_TRUE(looksLike(s.at({3, 25}), cream));
  banner->destroy();
  s.world().runFrames(1);
  EXPECT_TRUE(looksLike(s.at({3, 25}), kGame));
}

// ---------------------------------------------------------------- the card

struct ScreenSize {
  int width, height;
};
void PrintTo(const ScreenSize& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CardScreen : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(CardScreen, CoversEverythingWithLargeWordsAndACloseButtonTopRight) {
  AdScreen s(GetParam().width, GetParam().height);
  const vec2 size = s.size();
  s.banner(AdPosition::Bottom);
  s.card();
  ASSERT_TRUE(s.sdk->showingInterstitial());
  EXPECT_TRUE(s.renderer->adOverlay().drewCard());

  const Rgb blue = rgbOf(AdOverlay::kCardColor), ink = rgbOf(AdOverlay::kCardTextColor);
  const Rect panel = AdOverlay::cardPanelRect(size);
  const Rect all(0, 0, size.x, size.y);
  EXPECT_EQ(s.count(all, kGame, 20, 4), 0) << "nothing of the game shows";
  EXPECT_EQ(s.count(all, rgbOf(AdOverlay::kBannerColor), 10, 4), 0) << "the card is over the banner too";
  for (vec2 p : {vec2(2, 2), vec2(size.x - 3, 2), vec2(2, size.y - 3), vec2(size.x * 0.1f, size.y * 0.5f)})
    EXPECT_TRUE(looksLike(s.at(p), blue)) << p.x << "," << p.y;
  EXPECT_TRUE(looksLike(s.at(panel.min() + vec2(3)), kWhite)) << "the panel behind the words";

  // "TEST ADVERT" in large letters: its ink spans at least a tenth of the screen's height and
  // a third of its width, inside the panel.
  float top = 0, bottom = size.y, left = size.x, right = 0;
  for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.yMax()); ++y)
    for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.xMax()); ++x)
      if (near(s.at({x, y}), ink, 30) && y > panel.center().y) {
        top = std::max(top, static_cast<float>(y));
        bottom = std::min(bottom, static_cast<float>(y));
        left = std::min(left, static_cast<float>(x));
        right = std::max(right, static_cast<float>(x));
      }
  EXPECT_GT(top - bottom, size.y * 0.07f) << "letter height";
  EXPECT_GT(right - left, size.x * 0.33f) << "word width";
  EXPECT_GT(s.count({panel.x, panel.y, panel.width, panel.height * 0.4f}, ink, 60), 20) << "the line under it";

  // The close button: small, in the top-right corner, a deep blue disc with a white cross.
  const Rect b = AdOverlay::closeButtonRect(size);
  EXPECT_GT(b.x, size.x * 0.85f);
  EXPECT_GT(b.y, size.y * 0.75f);
  EXPECT_LE(b.width, size.y * 0.16f);
  const vec2 c = b.center();
  const float r = b.width * 0.5f;
  EXPECT_TRUE(looksLike(s.at(c), kWhite)) << "where the cross's arms meet";
  EXPECT_TRUE(looksLike(s.at(c + vec2(0, r * 0.6f)), ink)) << "the disc between the arms";
  EXPECT_TRUE(looksLike(s.at(c + vec2(r * 0.35f, r * 0.35f)), kWhite)) << "along an arm";
  EXPECT_TRUE(looksLike(s.at(b.max() - vec2(1)), blue)) << "outside the disc, in its square's corner";
  EXPECT_EQ(s.world().log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CardScreen, ::testing::Values(ScreenSize{320, 180}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// ---------------------------------------------------------------- the pointer under the card

// A button over the whole screen stands for the game under the card.
class CardPointer : public ::testing::Test {
 protected:
  CardPointer() : s(320, 180) {
    Canvas& canvas = addCanvas(s.world());
    Button& all = addButton(s.world(), canvas.gameObject(), "Game", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    addProbe<Probe>(all.gameObject(), journal, "game");
    s.world().runFrames(1);
  }
  vec2 close() const { return AdOverlay::closeButtonRect(s.size()).center(); }
  int closedCalls() const { return s.sdk->count("sdk.interstitial.closed"); }

  AdScreen s;
  Journal journal;
};

constexpr vec2 kOnClose{-1, -1};  // stands for the close button's centre

struct Gesture {
  const char* label;
  float hold;            // the close button's hold setting, seconds
  vec2 press, release;   // in screen pixels, or kOnClose
  float heldSeconds;     // between the press and the release, on the headless clock
  bool slipsOff;         // half-way through, the finger slides off the button and back
  bool closes;
};
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.label; }

class CardGesture : public CardPointer, public ::testing::WithParamInterface<Gesture> {};

TEST_P(CardGesture, OnlyAFullHoldOnTheCloseButtonClosesAndTheGameGetsNothing) {
  const Gesture& g = GetParam();
  s.renderer->adOverlay().setCloseHoldSeconds(g.hold);
  auto where = [&](vec2 p) { return p.x < 0 ? close() : p; };
  auto inter = s.card();
  int closedCallbacks = 0;
  inter->onClosed = [&] { ++closedCallbacks; };
  press(s.world(), where(g.press));
  const int frames = std::max(1, static_cast<int>(std::lround(g.heldSeconds * 60)) - 1);
  for (int i = 0; i < frames; ++i) {
    vec2 p = where(g.press) + (where(g.release) - where(g.press)) * (static_cast<float>(i + 1) / frames);
    if (g.slipsOff && i == frames / 2) p = {160, 90};
    moveTo(s.world(), p);
  }
  release(s.world(), where(g.release));
  s.world().runFrames(1);
  EXPECT_EQ(journal, Journal{}) << "the game under the card gets no press, move or release";
  EXPECT_EQ(s.sdk->showingInterstitial(), !g.closes);
  EXPECT_EQ(closedCalls(), g.closes ? 1 : 0);
  EXPECT_EQ(closedCallbacks, g.closes ? 1 : 0) << "the close is reported to whoever showed the ad";
  EXPECT_EQ(s.renderer->adOverlay().drewCard(), !g.closes);
  EXPECT_EQ(s.renderer->adOverlay().closeHoldProgress(), 0.0f) << "the finger is up";

  tap(s.world(), {160, 90});
  if (g.closes)
    EXPECT_EQ(journal, (Journal{"game down", "game up", "game click"})) << "the game has the pointer back";
  else
    EXPECT_EQ(journal, Journal{}) << "the card still holds it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardGesture,
    ::testing::Values(Gesture{"TapInTheMiddle", 3, {160, 90}, {160, 90}, 0.1f, false, false},
                      Gesture{"TapOnTheCloseButton", 3, kOnClose, kOnClose, 0.1f, false, false},
                      Gesture{"HoldOnTheCloseButtonNotQuiteLongEnough", 3, kOnClose, kOnClose, 2.8f, false, false},
                      Gesture{"HoldOnTheCloseButtonLongEnough", 3, kOnClose, kOnClose, 3.2f, false, true},
                      Gesture{"HoldThatSlipsOffTheButtonAndBack", 3, kOnClose, kOnClose, 4.0f, true, false},
                      Gesture{"HoldInTheMiddle", 3, {160, 90}, {160, 90}, 4.0f, false, false},
                      Gesture{"HoldNearTheCornerBesideTheButton", 3, {250, 170}, {250, 170}, 4.0f, false, false},
                      Gesture{"HoldFromTheButtonToTheMiddle", 3, kOnClose, {160, 90}, 4.0f, false, false},
                      Gesture{"WithoutAHoldATapOnTheButtonCloses", 0, kOnClose, kOnClose, 0.1f, false, true},
                      Gesture{"WithoutAHoldPressOnTheButtonReleaseInTheMiddle", 0, kOnClose, {160, 90}, 0.1f, false,
                              false},
                      Gesture{"WithoutAHoldPressInTheMiddleReleaseOnTheButton", 0, {160, 90}, kOnClose, 0.1f, false,
                              false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CardPointer, TheHoldClosesTheCardOnTimeAndARingShowsHowFarItIs) {
  auto inter = s.card();
  AdOverlay& overlay = s.renderer->adOverlay();
  ASSERT_EQ(overlay.closeHoldSeconds(), AdOverlay::kDefaultCloseHold);
  int closedCallbacks = 0;
  inter->onClosed = [&] { ++closedCallbacks; };
  const Rect b = AdOverlay::closeButtonRect(s.size());
  const float r = b.width * 0.5f, ringMid = r + std::max(3.0f, std::round(b.width * 0.2f)) * 0.5f;
  const Rgb orange = rgbOf(AdOverlay::kHoldRingColor);
  auto ringAt = [&](float clockwiseFromTop) {
    const float a = 1.5707963f - clockwiseFromTop * 6.2831853f;
    return looksLike(s.at(b.center() + ringMid * vec2(std::cos(a), std::sin(a))), orange, 40);
  };
  EXPECT_FALSE(ringAt(0.02f)) << "no ring before the press";

  press(s.world(), close());
  s.world().runFrames(89);  // 1.5 s after the press
  EXPECT_NEAR(overlay.closeHoldProgress(), 0.5f, 0.02f);
  EXPECT_TRUE(ringAt(0.1f)) << "the first part of the ring is filled";
  EXPECT_TRUE(ringAt(0.4f));
  EXPECT_FALSE(ringAt(0.6f)) << "the rest not yet";
  EXPECT_FALSE(ringAt(0.9f));
  EXPECT_TRUE(s.sdk->showingInterstitial());

  s.world().runFrames(90);  // one frame short of 3 s
  EXPECT_TRUE(s.sdk->showingInterstitial());
  EXPECT_EQ(closedCallbacks, 0);
  s.world().runFrames(1);
  EXPECT_FALSE(s.sdk->showingInterstitial()) << "closed while the finger is still down";
  EXPECT_FALSE(overlay.drewCard());
  s.world().runFrames(1);
  EXPECT_EQ(closedCallbacks, 1);
  release(s.world(), close());
  EXPECT_EQ(journal, Journal{}) << "the release of the closing press is the card's too";
  EXPECT_EQ(s.world().log().errorCount(), 0);
}

TEST(CardWithoutAPlayer, ACardThatClosesItselfLeavesThePointerToTheGame) {
  AdScreen s(320, 180);
  s.sdk->setCardCloser(StandInAds::CardCloser::Itself);
  Journal journal;
  Canvas& canvas = addCanvas(s.world());
  Button& all = addButton(s.world(), canvas.gameObject(), "Game", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  addProbe<Probe>(all.gameObject(), journal, "game");
  s.world().runFrames(1);
  s.card();
  ASSERT_TRUE(s.sdk->showingInterstitial());
  EXPECT_TRUE(s.renderer->adOverlay().drewCard()) << "drawn, as a screenshot shows it";
  tap(s.world(), {160, 90});
  EXPECT_EQ(journal, (Journal{"game down", "game up", "game click"}));
}

TEST_F(CardPointer, APressTheGameHadWhenTheCardCameUpEndsInTheGame) {
  auto inter = s.loadedInterstitial();
  press(s.world(), {100, 100});
  inter->show();
  s.world().runFrames(1);
  ASSERT_TRUE(s.sdk->showingInterstitial());
  release(s.world(), {100, 100});
  EXPECT_EQ(journal, (Journal{"game down", "game up", "game click"}));
  press(s.world(), close());
  s.world().runFrames(static_cast<int>(AdOverlay::kDefaultCloseHold * 60));
  release(s.world(), close());
  EXPECT_FALSE(s.sdk->showingInterstitial()) << "the next press is the card's";
  EXPECT_EQ(journal.size(), 3u);
}

// Notes each frame on which the game sees the back key.
class BackProbe : public Script {
  RT_SCRIPT(BackProbe)
 public:
  Journal* journal = nullptr;
  std::string id = "back";
  void Update() override {
    if (input().backPressedThisFrame()) journal->push_back(id + " " + std::to_string(time().frameCount()));
  }
};

void pressBack(World& w) {
  w.input().setBackKey(true);
  w.runFrames(1);
  w.input().setBackKey(false);
  w.runFrames(1);
}

struct BackCase {
  const char* label;
  float hold;  // the close button's hold setting, seconds
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.label; }

class CardBackKey : public CardPointer, public ::testing::WithParamInterface<BackCase> {
 protected:
  CardBackKey() { addProbe<BackProbe>(s.world().createObject("Keys"), journal, "back"); }
  // The back key, pressed and let go; true when the game saw it.
  bool gameSawBack() {
    const size_t before = journal.size();
    pressBack(s.world());
    return journal.size() > before;
  }
};

TEST_P(CardBackKey, TheCardKeepsTheBackKeyFromTheGameAndStaysUp) {
  s.renderer->adOverlay().setCloseHoldSeconds(GetParam().hold);
  ASSERT_TRUE(gameSawBack()) << "before the card the game has the back key";
  auto inter = s.card();
  int closedCallbacks = 0;
  inter->onClosed = [&] { ++closedCallbacks; };
  journal.clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(gameSawBack()) << "press " << i << " reaches the game under the card";
  // Pressed while the card shows and let go only after it has closed: still the card's.
  s.world().input().setBackKey(true);
  s.world().runFrames(1);
  EXPECT_TRUE(s.sdk->showingInterstitial()) << "the back key does not close the card";
  EXPECT_EQ(closedCallbacks, 0);

  if (GetParam().hold > 0) {
    press(s.world(), close());
    s.world().runFrames(static_cast<int>(GetParam().hold * 60) + 1);
    release(s.world(), close());
  } else {
    tap(s.world(), close());
  }
  ASSERT_FALSE(s.sdk->showingInterstitial());
  s.world().input().setBackKey(false);
  s.world().runFrames(1);
  EXPECT_EQ(journal, Journal{}) << "the game got nothing while the card was up";
  EXPECT_TRUE(gameSawBack()) << "once the card is closed the game has the back key again";
}

INSTANTIATE_TEST_SUITE_P(Closers, CardBackKey,
                         ::testing::Values(BackCase{"GrownUpHold", AdOverlay::kDefaultCloseHold},
                                           BackCase{"PlainTap", 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// A child alone taps the middle of the card, its close button and the back key for as long
// as the card lasts: none of it closes the card or reaches the game. Five seconds after it
// came up the card closes by itself, as a skippable advert does, the close is reported, and
// the game has the pointer back.
TEST_F(CardPointer, AChildAloneGetsPastTheCardWhenItClosesItselfAfterFiveSeconds) {
  addProbe<BackProbe>(s.world().createObject("Keys"), journal, "back");
  auto inter = s.loadedInterstitial();
  int closedCallbacks = 0;
  inter->onClosed = [&] { ++closedCallbacks; };
  const double shownAt = s.world().time().unscaledTime();
  inter->show();
  auto upFor = [&] { return s.world().time().unscaledTime() - shownAt; };
  while (upFor() < 4.9) {
    tap(s.world(), {160, 90});
    tap(s.world(), close());
    pressBack(s.world());
    ASSERT_TRUE(s.sdk->showingInterstitial()) << "closed after " << upFor() << " s";
  }
  EXPECT_EQ(closedCallbacks, 0);
  while (s.sdk->showingInterstitial() && upFor() < 7) s.world().runFrames(1);
  EXPECT_NEAR(upFor(), 5.0, 1.0 / 60 + 1e-6) << "the card closed itself after five seconds";
  EXPECT_FALSE(s.sdk->showingInterstitial());
  s.world().runFrames(1);
  EXPECT_EQ(closedCallbacks, 1) << "the close is reported to whoever showed the ad";
  EXPECT_EQ(journal, Journal{}) << "the game got nothing while the card was up";
  tap(s.world(), {160, 90});
  EXPECT_EQ(journal, (Journal{"game down", "game up", "game click"})) << "the game has the pointer back";
}

TEST(CardWithoutAPlayer, ACardThatClosesItselfLeavesTheBackKeyToTheGame) {
  AdScreen s(320, 180);
  s.sdk->setCardCloser(StandInAds::CardCloser::Itself);
  Journal journal;
  addProbe<BackProbe>(s.world().createObject("Keys"), journal, "back");
  s.card();
  ASSERT_TRUE(s.sdk->showingInterstitial());
  journal.clear();
  pressBack(s.world());
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
