// The advert banner and the game's own controls: with the banner on the screen, no control
// a child can touch lies under it, in any scene, so every tap on the game's controls reaches
// the game and none lands on the advert.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/script.h"
#include "engine/platform/ad_sdk.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/graphic.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/scenery/SafeAreaPanel.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

// A UI element that takes the pointer for itself: a button, a slider, or a picture that
// takes presses for a script of its own (drag items, tap targets).
bool touchable(const eng::GameObject& o) {
  if (o.findComponent<eng::Button>() || o.findComponent<eng::Slider>()) return true;
  const eng::Graphic* g = o.findComponent<eng::Graphic>();
  return g && g->raycastTarget && o.findComponent<eng::Script>();
}

// Every touchable element of the scene, shown or hidden, whose rectangle reaches into the
// band, as "path (bottom..top)" lines.
std::string underTheBand(eng::World& w, eng::BannerBand band) {
  w.events().layout();
  std::ostringstream out;
  for (eng::GameObject* o : w.allObjects()) {
    const eng::RectTransform* rect = o->findComponent<eng::RectTransform>();
    if (!rect || !rect->canvas() || !touchable(*o)) continue;
    float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
    for (const eng::vec3& c : rect->GetWorldCorners()) {
      const eng::vec2 s = rect->canvas()->worldToScreen(c);
      lo = std::min(lo, s.y), hi = std::max(hi, s.y), left = std::min(left, s.x), right = std::max(right, s.x);
    }
    const bool onScreen = right > 0 && left < w.screenSize().x && hi > 0 && lo < w.screenSize().y;
    if (onScreen && hi > lo && lo < band.y + band.height - 0.5f && hi > band.y + 0.5f)
      out << "  " << o->path() << " (" << lo << ".." << hi << ")\n";
  }
  return out.str();
}

}  // namespace

TEST(BannerBand, NoControlOfAnySceneLiesUnderTheBanner) {
  // A television-shaped screen, a tablet's and a long phone's (the band is 50 or 90 pixels
  // high by the screen's height, the canvas scales by its size).
  for (const eng::vec2 screen : {eng::vec2{1920, 1080}, eng::vec2{1280, 800}, eng::vec2{1280, 720}, eng::vec2{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
    test::GameWorld gw;
    gw->setScreenSize(screen);
    ASSERT_TRUE(gw->loadSceneNow("MainMenu"));
    gw.seconds(3.5);  // the ad manager starts the SDK and its banner comes up
    const auto& sdk = dynamic_cast<const eng::StandInAds&>(gw->ads());
    ASSERT_TRUE(sdk.visibleBanner()) << "the banner is on the screen";
    const eng::BannerBand band = eng::smartBannerBand(sdk.visibleBanner()->position(), screen.y);
    for (const eng::SceneEntry& e : gw->buildList()) {
      SCOPED_TRACE(e.name);
      ASSERT_TRUE(gw->loadSceneNow(e.index));
      gw.frames(2);
      ASSERT_TRUE(sdk.visibleBanner()) << "still on the screen";
      const std::string under = underTheBand(gw.world(), band);
      EXPECT_TRUE(under.empty()) << "under the banner (" << band.y << ".." << band.y + band.height << "):\n" << under;
    }
  }
}

// The controls follow the banner: they stand on the screen's edge while there is none, keep
// clear of it from its request on, and come back down when it is hidden.
TEST(BannerBand, ThePanelOfTheControlsFollowsTheBanner) {
  test::GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("FireTruck"));
  gw.frames(1);
  const SafeAreaPanel& panel = *gw->findAny("Canvas/Controls")->findComponent<SafeAreaPanel>();
  EXPECT_EQ(panel.fitted().y, 0) << "no ad manager, no banner";
  AdsManagerCustom* ads = nullptr;
  gw->build([&] {
    ads = &gw->createObject("AdManager").AddComponent<AdsManagerCustom>();
    ads->adPosition = eng::AdPosition::Bottom;
  });
  gw.seconds(2.2);  // the request, 2 s after the start
  ASSERT_TRUE(ads->banner());
  EXPECT_EQ(panel.fitted().y, 90) << "clear of the banner on its way";
  gw.seconds(1);
  ASSERT_TRUE(ads->banner()->isVisible());
  EXPECT_EQ(panel.fitted().y, 90);
  EXPECT_EQ(panel.fitted().yMax(), 1080);
  ads->HideBanner();
  gw.frames(1);
  EXPECT_EQ(panel.fitted().y, 0) << "down again once it is hidden";
}
