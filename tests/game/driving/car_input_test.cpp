// The gas and brake buttons: the two brake stages kept in game state, the backgrounds that
// follow the buttons, and the camera zoom while a button is held and in cut scenes.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameManager.h"
#include "game/driving/CarInput.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

// Builds a small world with a camera, a car without gravity and the input script, calls the button
// methods directly, and reads the results from the car's HoriTemp, the GameManager flags, the
// backgrounds and the camera size. The fixture sets this up in make(); tests that need a different
// number of backgrounds or a world of their own swap one into gw and call make() again. The two
// brake flags live in the GameManager singleton and carry over from one press to the next, so the
// order of calls decides what a press does.
constexpr float kUntouched = 0.5f;  // a background speed no button gives

struct Buttons : ::testing::Test {
  test::GameWorld gw;
  test::CarRig rig;
  CarInput* in = nullptr;
  std::vector<ScrollBackGround*> backgrounds;

  void SetUp() override { make(2); }
  // Call this after each swap of gw: until it runs, rig, in and backgrounds still point into the
  // world that was swapped out. No road is built, so the car gets gravity scale 0 and does not
  // fall. The closing frame runs the scripts once before a test presses anything.
  void make(int nBackgrounds) {
    backgrounds.clear();
    gw->build([&] {
      addMainCamera(gw.world(), 6);
      rig = test::addCar(gw.world(), {0, 1.5f}, 0);
      in = &gw->createObject("Buttons").AddComponent<CarInput>();
      in->carController = eng::Ref<CarController>(rig.car);
      for (int i = 0; i < nBackgrounds; ++i) {
        eng::GameObject& o = gw->createObject("Background" + std::to_string(i));
        o.AddComponent<eng::SpriteRenderer>();
        backgrounds.push_back(&o.AddComponent<ScrollBackGround>());
        in->scroll.push_back(eng::Ref<ScrollBackGround>(backgrounds.back()));
      }
    });
    gw.frames(1);
  }
  // Gives both fields values that a press replaces when it reaches a background: the speed goes
  // from 0.5 to somewhere within 0.06 to 0.08 either way, and mover goes to false. A press that
  // skips the backgrounds leaves both as set here.
  void holdBackgrounds() {
    for (ScrollBackGround* b : backgrounds) {
      b->scrollSpeed = kUntouched;
      b->mover = true;
    }
  }
  float zoom() { return gw->mainCamera()->orthographicSize; }
};

enum class Scroll { Forwards, Backwards, Unchanged };
enum class Press { Gas, Brake, Release };

}  // namespace

TEST_F(Buttons, BrakeStages) {
  struct Case {
    bool gasUp, brakeDown;  // flags before
    Press press;
    float throttle;
    Scroll scroll;
    bool gasUpAfter, brakeDownAfter;
    bool holding;
  };
  // With brakeDown false, Brake cuts the throttle to 0 and sets both flags; with it true, Brake
  // reverses at -1. Gas gives 1 in all four of its rows, but while gasUp is true it just clears
  // that flag and leaves the backgrounds. So from (true, true) one Gas gives (false, true), and a
  // second gives (false, false) and starts them.
  const Case cases[] = {
      {false, false, Press::Gas, 1, Scroll::Forwards, false, false, true},
      {false, true, Press::Gas, 1, Scroll::Forwards, false, false, true},
      {true, false, Press::Gas, 1, Scroll::Unchanged, false, false, false},
      {true, true, Press::Gas, 1, Scroll::Unchanged, false, true, false},
      {false, false, Press::Brake, 0, Scroll::Backwards, true, true, true},
      {true, false, Press::Brake, 0, Scroll::Backwards, true, true, true},
      {false, true, Press::Brake, -1, Scroll::Unchanged, true, true, false},
      {true, true, Press::Brake, -1, Scroll::Unchanged, true, true, false},
      {true, false, Press::Release, 0, Scroll::Unchanged, true, false, false},
      {false, true, Press::Release, 0, Scroll::Unchanged, false, true, false},
  };
  GameManager& gm = GameManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags (" << c.gasUp << ", " << c.brakeDown << ") press " << int(c.press));
    gm.forGasUp = c.gasUp;
    gm.forBrakeDown = c.brakeDown;
    rig.car->HoriTemp = 0.5f;
    in->ReleaseGasBrake();
    if (c.press != Press::Release) in->Gas();  // makes "holding" true where the press leaves it
    // The preparing Gas may have changed the flags, for example (false, true) to (false, false),
    // so the row's starting pair is put back before the press under test.
    gm.forGasUp = c.gasUp;
    gm.forBrakeDown = c.brakeDown;
    // The presses give 1, 0 or -1, so 0.5 shows up if the press fails to write the throttle.
    rig.car->HoriTemp = 0.5f;
    holdBackgrounds();
    switch (c.press) {
      case Press::Gas: in->Gas(); break;
      case Press::Brake: in->Brake(); break;
      case Press::Release: in->ReleaseGasBrake(); break;
    }
    EXPECT_EQ(rig.car->HoriTemp, c.throttle);
    EXPECT_EQ(gm.forGasUp, c.gasUpAfter);
    EXPECT_EQ(gm.forBrakeDown, c.brakeDownAfter);
    EXPECT_EQ(in->pressing(), c.holding);
    for (ScrollBackGround* b : backgrounds) {
      switch (c.scroll) {
        case Scroll::Forwards:
          EXPECT_GE(b->scrollSpeed, 0.06f);
          EXPECT_LE(b->scrollSpeed, 0.08f);
          EXPECT_FALSE(b->mover);
          break;
        case Scroll::Backwards:
          EXPECT_GE(b->scrollSpeed, -0.08f);
          EXPECT_LE(b->scrollSpeed, -0.06f);
          EXPECT_FALSE(b->mover);
          break;
        case Scroll::Unchanged:
          EXPECT_EQ(b->scrollSpeed, kUntouched);
          EXPECT_TRUE(b->mover);
          break;
      }
    }
  }
}

// A brake pressed in an earlier run (or scene) leaves the stages at (true, true); a new run
// starts afresh, so its first gas press starts the backgrounds and its first brake cuts
// the power.
TEST_F(Buttons, ANewRunStartsWithTheBrakeAtItsFirstStage) {
  GameManager& gm = GameManager::Instance();
  for (const Press first : {Press::Gas, Press::Brake}) {
    SCOPED_TRACE(first == Press::Gas ? "gas" : "brake");
    test::GameWorld fresh;  // a fresh launch resets game state: the stages are set after it
    std::swap(gw, fresh);
    gm.forGasUp = true;
    gm.forBrakeDown = true;
    // Building the scene and running its first frame has to clear the flags set just above. Left
    // at (true, true), Gas would not touch the backgrounds and Brake would go straight to -1.
    make(2);
    EXPECT_FALSE(gm.forGasUp);
    EXPECT_FALSE(gm.forBrakeDown);
    holdBackgrounds();
    if (first == Press::Gas) {
      in->Gas();
      EXPECT_GT(backgrounds[0]->scrollSpeed, 0);
      // The held speed of 0.5 is above 0 too, so it is the cleared mover that proves the press
      // reached this background.
      EXPECT_FALSE(backgrounds[0]->mover);
      EXPECT_TRUE(in->pressing());
    } else {
      in->Brake();
      EXPECT_EQ(rig.car->HoriTemp, 0) << "the power is cut, no reverse";
      EXPECT_LT(backgrounds[0]->scrollSpeed, 0);
    }
  }
}

TEST_F(Buttons, EachBackgroundDrawsItsOwnSpeed) {
  in->Gas();
  EXPECT_NE(backgrounds[0]->scrollSpeed, backgrounds[1]->scrollSpeed);
}

TEST_F(Buttons, BrakeReleaseBrakeCutsThePowerThenReverses) {
  in->Brake();
  EXPECT_EQ(rig.car->HoriTemp, 0);
  const float back = backgrounds[0]->scrollSpeed;
  EXPECT_LT(back, 0);
  in->ReleaseGasBrake();
  in->Brake();
  EXPECT_EQ(rig.car->HoriTemp, -1);
  // Exact equality works because the second stage draws no new speed; the value from the first
  // brake stays.
  EXPECT_EQ(backgrounds[0]->scrollSpeed, back) << "the second stage leaves the backgrounds";
}

TEST_F(Buttons, GasAfterABrakeDrivesButOnlyTheNextGasRestartsTheBackgroundsAndWidensTheView) {
  in->Brake();
  in->ReleaseGasBrake();
  const float back = backgrounds[0]->scrollSpeed;
  // The brake left (true, true), so this press only brings the flags to (false, true). The release
  // keeps them there, and the next Gas finds gasUp false and takes full effect.
  in->Gas();
  EXPECT_EQ(rig.car->HoriTemp, 1);
  EXPECT_EQ(backgrounds[0]->scrollSpeed, back);
  EXPECT_FALSE(in->pressing());
  in->ReleaseGasBrake();
  in->Gas();
  EXPECT_GT(backgrounds[0]->scrollSpeed, 0);
  EXPECT_TRUE(in->pressing());
}

TEST_F(Buttons, GasBrakeGasBrakeGoesStraightToReverse) {
  in->Gas();
  in->Brake();
  in->Gas();
  // The flags go (false, false), (true, true), (false, true) over the first three presses. The Gas
  // in between does not clear brakeDown, so this brake is already at its second stage.
  in->Brake();
  EXPECT_EQ(rig.car->HoriTemp, -1);
}

TEST_F(Buttons, WithoutBackgroundsTheButtonsOnlyDriveAndZoom) {
  test::GameWorld fresh;
  std::swap(gw, fresh);
  make(0);
  in->Gas();
  EXPECT_EQ(rig.car->HoriTemp, 1);
  gw.frames(30);
  // Thirty frames at 1 a second add 0.5 to the starting 6, which reaches the 6.5 limit; 6.4 leaves
  // a margin.
  EXPECT_GT(zoom(), 6.4f);
  in->Brake();
  EXPECT_EQ(rig.car->HoriTemp, 0);
  EXPECT_FALSE(gw->log().containsPart("CarInput")) << "no missing reference";
}

TEST_F(Buttons, Zoom) {
  struct Case {
    const char* name;
    bool cutSceneStart, cutScene;
    bool holding;
    float before;
    int frames;
    float after;
  };
  const float t = 1.0f / 60;
  // The expected sizes are frames times rate times t: 6 frames at 3 a second is 18 * t = 0.3, so
  // 6.5 narrows to 6.2 and 5 widens to 5.3. In the last row the button is held as well, yet the
  // view stops at 6 and not 6.5, so the cut scene takes precedence.
  const Case cases[] = {
      {"holding widens at 1 a second", false, false, true, 6, 15, 6 + 15 * t},
      {"holding stops at 6.5", false, false, true, 6.45f, 30, 6.5f},
      {"holding leaves a wider view", false, false, true, 7, 30, 7},
      {"released narrows at 3 a second", false, false, false, 6.5f, 6, 6.5f - 18 * t},
      {"released stops at 6", false, false, false, 6.1f, 30, 6},
      {"released leaves a narrower view", false, false, false, 5, 30, 5},
      {"a running fire-truck sequence leaves it", true, true, true, 5, 30, 5},
      {"a cut scene widens a narrow view at 3 a second", false, true, false, 5, 6, 5 + 18 * t},
      {"a cut scene stops at 6", false, true, true, 5.9f, 30, 6},
  };
  GameManager& gm = GameManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new input script, since one that has met a wide view in a cut scene stops
    // zooming in later ones, as the last test shows.
    test::GameWorld fresh;
    std::swap(gw, fresh);
    make(0);
    gm.CutSceneStart = c.cutSceneStart;
    gm.CutScene = c.cutScene;
    if (c.holding) in->Gas();
    // Set after make() has run its frame, so exactly c.frames frames act on this size.
    gw->mainCamera()->orthographicSize = c.before;
    gw.frames(c.frames);
    EXPECT_NEAR(zoom(), c.after, 1e-4);
  }
}

TEST_F(Buttons, ACutSceneThatFindsAWideViewLeavesTheZoomInEveryLaterCutScene) {
  GameManager& gm = GameManager::Instance();
  gm.CutScene = true;
  gw->mainCamera()->orthographicSize = 7;
  gw.frames(30);
  EXPECT_EQ(zoom(), 7);
  gm.CutScene = false;
  // Narrowing from 7 to 6 at 3 a second takes 20 frames, so 60 are plenty.
  gw.frames(60);
  EXPECT_NEAR(zoom(), 6, 1e-4) << "outside the cut scene it narrows again";
  gm.CutScene = true;
  gw->mainCamera()->orthographicSize = 5;
  // A script that had not met the wide view would widen 5 to 6 within these frames, as in the Zoom
  // table.
  gw.frames(30);
  EXPECT_EQ(zoom(), 5) << "later cut scenes leave the zoom alone";
  gw->destroy(gw->mainCamera()->gameObject());
  gw->log().clear();
  gw.frames(5);
  EXPECT_EQ(gw->log().errorCount(), 0) << "nor do they need the camera";
}
