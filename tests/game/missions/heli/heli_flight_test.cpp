// The helicopter's flight on the direction buttons: where each button flies it, the tilt
// and the rotor, the corridor's ends, which button wins when two are held, the zoom rule
// and the pause.
#include <gtest/gtest.h>

#include "engine/fx/animator.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/missions/heli/HeliController.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/missions/heli/heli_fixture.h"
#include "tests/support/test_world.h"

using namespace rt;

namespace {

// The tilt about z in degrees, from -180 to 180.
float tiltOf(const eng::GameObject& o) {
  float z = o.transform.eulerAngles().z;
  while (z > 180) z -= 360;
  while (z <= -180) z += 360;
  return z;
}

struct HeliFlight : ::testing::Test {
  test::TestWorld tw;
  HeliController* c = nullptr;
  eng::GameObject* heli = nullptr;
  eng::Camera* cam = nullptr;

  void SetUp() override {
    GameManager::ResetForNewRun();
    tw.build([&](eng::World& w) {
      cam = &addMainCamera(w, 6);
      eng::GameObject& root = w.createObject("Flight");
      c = &root.AddComponent<HeliController>();
      heli = &w.createObject("Helli", &root);
      heli->transform.setLocalPosition({0, -4.5f, 0});
      eng::GameObject& fan = test::animated(w.createObject("Fan", heli), true, {"tyreidle", "tyreforward", "tyreback"});
      c->Heli = heli->ref();
      c->fan = fan.ref();
      c->speed = 4;
    });
    tw.frames(1);
  }
  void TearDown() override { GameManager::ResetForNewRun(); }
  eng::vec3 at() const { return heli->transform.position(); }
  std::string_view rotor() const { return c->fan->GetComponent<eng::Animator>()->currentState(); }
};

TEST_F(HeliFlight, EachButtonFliesTiltsAndSpinsTheRotorUntilLetGo) {
  struct Case {
    int button;
    float dx, dy, tilt;
    const char* rotor;
  };
  // 0.25 s: 1 unit sideways at speed 4, 0.5 up or down at 2 a second.
  for (const Case& k : {Case{0, -1, 0, 5, "tyreback"}, Case{1, 1, 0, -5, "tyreforward"},
                        Case{2, 0, 0.5f, 0, "tyreforward"}, Case{3, 0, -0.5f, 0, "tyreback"}}) {
    SCOPED_TRACE(k.button);
    heli->transform.setPosition({0, -4.5f, 0});
    const eng::vec3 from = at();
    c->OnDown(k.button);
    tw.seconds(0.25);
    EXPECT_NEAR(at().x - from.x, k.dx, 0.05f);
    EXPECT_NEAR(at().y - from.y, k.dy, 0.05f);
    EXPECT_FLOAT_EQ(at().z, 0);
    EXPECT_NEAR(tiltOf(*heli), k.tilt, 0.01f);
    EXPECT_EQ(rotor(), k.rotor);
    EXPECT_EQ(c->zooming(), k.button < 2);
    if (k.button < 2) c->OnUp1(); else c->OnUp2();
    const eng::vec3 stopped = at();
    tw.seconds(0.1);
    EXPECT_EQ(at(), stopped);
    EXPECT_NEAR(tiltOf(*heli), 0, 0.01f) << "level again";
    EXPECT_EQ(rotor(), "tyreidle");
    EXPECT_FALSE(c->zooming());
  }
}

// Each button flies towards its end of the corridor and holds there; z is always 0.
TEST_F(HeliFlight, TheCorridorHoldsAtItsEnds) {
  heli->transform.setPosition({0, -4.5f, 2});
  struct Case {
    int button;
    float x, y;
  };
  for (const Case& k : {Case{0, -7, -4.5f}, Case{1, 100, -4.5f}, Case{2, 100, -3.9f}, Case{3, 100, -5}}) {
    SCOPED_TRACE(k.button);
    c->OnDown(k.button);
    tw.seconds(30);
    EXPECT_FLOAT_EQ(at().x, k.x);
    EXPECT_FLOAT_EQ(at().y, k.y);
    EXPECT_FLOAT_EQ(at().z, 0);
    c->OnUp1();
    c->OnUp2();
  }
}

TEST_F(HeliFlight, LeftWinsOverRightAndUpOverDown) {
  c->OnDown(1);
  c->OnDown(0);
  c->OnDown(3);
  c->OnDown(2);
  tw.seconds(0.25);
  EXPECT_NEAR(at().x, -1, 0.05f);
  EXPECT_NEAR(at().y, -4, 0.05f);
  // Letting go of one side button lets go of both.
  c->OnUp1();
  tw.seconds(0.1);
  EXPECT_NEAR(at().x, -1, 0.05f);
}

// Out towards 7 at 1 a second while a side button is held, in towards 6 at 3 a second
// while none is; a size already past its end stays.
TEST_F(HeliFlight, TheCameraZoomsOutWhileFlyingSideways) {
  struct Case {
    bool side;
    float from, after;  // after 0.25 s
  };
  for (const Case& k : {Case{true, 6, 6.25f}, Case{true, 6.9f, 7}, Case{true, 7.5f, 7.5f}, Case{false, 7, 6.25f},
                        Case{false, 6.5f, 6}, Case{false, 5.5f, 5.5f}}) {
    SCOPED_TRACE(testing::Message() << k.side << " from " << k.from);
    cam->orthographicSize = k.from;
    if (k.side) c->OnDown(1);
    tw.seconds(0.25);
    EXPECT_NEAR(cam->orthographicSize, k.after, 0.02f);
    c->OnUp1();
  }
}

TEST_F(HeliFlight, ThePauseStopsTheFlightAndTheZoomAndKeepsTheButtons) {
  cam->orthographicSize = 6;
  c->OnDown(1);
  c->OnDown(2);
  GameManager::Instance().ForPause = true;
  const eng::vec3 from = at();
  tw.seconds(0.5);
  EXPECT_EQ(at(), from);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
  EXPECT_TRUE(c->fort && c->forup && c->zooming());
  GameManager::Instance().ForPause = false;
  tw.seconds(0.25);
  EXPECT_GT(at().x, from.x + 0.9f);
  EXPECT_GT(cam->orthographicSize, 6.2f);
}

TEST_F(HeliFlight, OtherButtonNumbersDoNothing) {
  for (int x : {4, -1}) {
    c->OnDown(x);
    tw.seconds(0.25);
    EXPECT_FALSE(c->forlt || c->fort || c->forup || c->fordown || c->zooming());
    EXPECT_EQ(at(), eng::vec3(0, -4.5f, 0));
    EXPECT_EQ(rotor(), "tyreidle");
  }
}

}  // namespace
