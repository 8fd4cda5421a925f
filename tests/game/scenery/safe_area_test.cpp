// UI panels fitted to the screen's safe area, and the detector that reports a change.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/ui/rect_transform.h"
#include "game/scenery/SafeAreaDetection.h"
#include "game/scenery/SafeAreaPanel.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"
#include "tests/support/test_world.h"

using namespace rt;
using eng::Rect;
using eng::vec2;
using rt::test::GameWorld;

namespace {

// Googletest makes a new fixture for each test, so the world and its canvas are not shared between
// tests. The panels hang under this canvas, which SetUp must create before addPanel is called.
struct SafeArea : ::testing::Test {
  GameWorld gw;
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    gw->build([&] { canvas = &addCanvas(gw.world(), "Canvas", addMainCamera(gw.world())); });
  }
  // The rect is added before the panel script, and the enabled flag is set within the same build
  // step. The world owns the result, so the reference must not outlive gw.
  eng::RectTransform& addPanel(const char* name, bool enabled = true) {
    eng::RectTransform* rect = nullptr;
    gw->build([&] {
      eng::GameObject& o = gw->createObject(name, canvas);
      rect = &o.AddComponent<eng::RectTransform>();
      o.AddComponent<SafeAreaPanel>().setEnabled(enabled);
    });
    return *rect;
  }
  // The detector notes the safe area when it is created, so a test that wants a change to be
  // noticed must call this before setSafeArea.
  SafeAreaDetection& addDetector() {
    SafeAreaDetection* d = nullptr;
    gw->build([&] { d = &gw->createObject("SafeArea").AddComponent<SafeAreaDetection>(); });
    return *d;
  }
};

void expectAnchors(const eng::RectTransform& r, vec2 mn, vec2 mx) {
  EXPECT_NEAR(r.anchorMin().x, mn.x, 1e-6f);
  EXPECT_NEAR(r.anchorMin().y, mn.y, 1e-6f);
  EXPECT_NEAR(r.anchorMax().x, mx.x, 1e-6f);
  EXPECT_NEAR(r.anchorMax().y, mx.y, 1e-6f);
}

}  // namespace

// Anchors are the safe area's edges as shares of the screen. For {100, 50, 1700, 900} on 2000 x
// 1000 the low corner is 100/2000 = 0.05 and 50/1000 = 0.05, and the high corner is (100 +
// 1700)/2000 = 0.9 and (50 + 900)/1000 = 0.95.
TEST_F(SafeArea, PanelCoversTheSafeAreaItFindsWhenCreated) {
  struct Case {
    const char* what;
    vec2 screen;
    Rect safe;  // width 0: none set, the whole screen
    vec2 anchorMin, anchorMax;
  };
  const Case cases[] = {
      {"no notches", {1920, 1080}, {}, {0, 0}, {1, 1}},
      {"notch on the left", {2400, 1080}, {120, 0, 2280, 1080}, {0.05f, 0}, {1, 1}},
      {"notch and rounded corners", {2000, 1000}, {100, 50, 1700, 900}, {0.05f, 0.05f}, {0.9f, 0.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gw->setScreenSize(c.screen);
    // All cases run in one world, so a case without a safe area resets it instead of inheriting an
    // earlier one. Either way it is set before addPanel, because the panel is fitted on creation.
    if (c.safe.width > 0)
      gw->setSafeArea(c.safe);
    else
      gw->resetSafeArea();
    expectAnchors(addPanel(c.what), c.anchorMin, c.anchorMax);
  }
}

// The notched area gives 96/1920 = 0.05 on the left and (96 + 1728)/1920 = 0.95 on the right.
TEST_F(SafeArea, AChangeBeforeTheDetectorStartsRefitsEnabledPanelsOnce) {
  eng::RectTransform& on = addPanel("On");
  eng::RectTransform& off = addPanel("Off", false);
  SafeAreaDetection& d = addDetector();
  EXPECT_EQ(d.safeArea(), Rect(0, 0, 1920, 1080)) << "noted at creation";
  const Rect notched{96, 0, 1728, 1080};
  gw->setSafeArea(notched);  // the device turned before the first frame
  gw.frames(1);
  EXPECT_EQ(d.safeArea(), notched);
  expectAnchors(on, {0.05f, 0}, {0.95f, 1});
  SCOPED_TRACE("a disabled panel does not listen");
  expectAnchors(off, {0, 0}, {1, 1});

  // Raised at its start only.
  gw->setSafeArea({0, 0, 960, 1080});
  // Had this second change been reported, the right anchor would now be 960/1920 = 0.5.
  gw.frames(5);
  expectAnchors(on, {0.05f, 0}, {0.95f, 1});
}

// The odd anchors act as a marker: a refit to the full screen would put back 0 and 1.
TEST_F(SafeArea, NoChangeRaisesNothing) {
  eng::RectTransform& panel = addPanel("Panel");
  panel.setAnchors({0.2f, 0.2f}, {0.4f, 0.4f});  // moved by hand after it was fitted
  addDetector();
  gw.frames(2);
  expectAnchors(panel, {0.2f, 0.2f}, {0.4f, 0.4f});
}

TEST_F(SafeArea, PanelsListenOnlyWhileEnabled) {
  eng::RectTransform& panel = addPanel("Panel");
  SafeAreaPanel& script = *panel.gameObject().GetComponent<SafeAreaPanel>();
  EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 1);
  script.setEnabled(false);
  EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 0);
  script.setEnabled(true);
  EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 1);

  // A panel whose object goes without a word (its world is torn down) is skipped.
  {
    rt::test::TestWorld other;  // not a new launch: the class-wide listeners stay
    eng::GameObject* c = nullptr;
    other->build([&] {
      c = &addCanvas(other.world(), "Canvas", addMainCamera(other.world()));
      other->createObject("Stray", c).AddComponent<eng::RectTransform>();
      c->childNamed("Stray")->AddComponent<SafeAreaPanel>();
    });
  }
  // Raised by hand, as there is no detector here; half of 1920 x 1080 gives anchors of 0.5.
  SafeAreaDetection::OnSafeAreaChanged.raise({0, 0, 960, 540});
  expectAnchors(panel, {0, 0}, {0.5f, 0.5f});
}
