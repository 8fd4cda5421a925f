// One mission after another in the same launch, on the shipped scenes: a fire mission
// leaves its cut-scene flags set when the child leaves it, and the police chase picked
// next must still zoom with its pedals.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/driving/CarInput.h"
#include "game/menus/modeSelectio.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

template <class T>
T& onlyScript(test::GameWorld& gw) {
  for (eng::Script* s : test::scriptsOf(gw))
    if (auto* t = dynamic_cast<T*>(s)) return *t;
  throw std::runtime_error("no such script in the scene");
}

// Runs until the scene of that index is active (through the loading scene), at most 10 s.
void until(test::GameWorld& gw, SceneId s) {
  for (int i = 0; i < 600 && gw->activeScene().index != s.index; ++i) gw.frames(1);
  ASSERT_EQ(gw->activeScene().index, s.index) << s.name;
  gw.frames(2);
}

}  // namespace

// The house fire, left by its back button during the opening or after the arrival (both
// leave `CutSceneStart` set), then a police mission picked in mission selection: once the
// chase is handed to the child, holding the gas widens the view to 6.5 and letting go
// brings it back to 6, as in a chase played first in the launch.
TEST(MissionAfterMission, TheChaseAfterAFireMissionZoomsWithThePedals) {
  struct Case {
    const char* how;
    bool toArrival;
    bool jewel;
  };
  for (const Case& c : {Case{"left in the opening, then the bank", false, false},
                        Case{"left at the arrival, then the jewellery shop", true, true}}) {
    SCOPED_TRACE(c.how);
    test::GameWorld gw;
    GameManager& gm = GameManager::Instance();
    gw->prefs().SetInt(keys::BankComplete, 1);
    gm.forTruckSelect = true;
    ASSERT_TRUE(gw->loadSceneNow(scene::MissionSelection.index));
    gw.frames(2);
    onlyScript<modeSelectio>(gw).forhouse();
    until(gw, scene::FireTruck);
    gw.seconds(1);
    FiretruckStart& fire = onlyScript<FiretruckStart>(gw);
    if (c.toArrival) {
      fire.OnReachingEnd();
      gw.seconds(2);
    }
    ASSERT_TRUE(gm.CutSceneStart) << "the fire mission's sequence runs";
    fire.forBack();
    until(gw, scene::MissionSelection);

    modeSelectio& selection = onlyScript<modeSelectio>(gw);
    if (c.jewel)
      selection.forJewScene();
    else
      selection.forbankScene();
    until(gw, scene::PoliceChase);
    CarInput& input = onlyScript<CarInput>(gw);
    for (int i = 0; i < 60 * 20 && !input.enabled(); ++i) gw.frames(1);
    ASSERT_TRUE(input.enabled()) << "the chase was handed over";
    eng::Camera& cam = *gw->mainCamera();
    input.Gas();
    gw.seconds(6);
    EXPECT_NEAR(cam.orthographicSize, 6.5f, 0.01f) << "the gas held widens the view";
    input.ReleaseGasBrake();
    gw.seconds(1);
    EXPECT_NEAR(cam.orthographicSize, 6, 0.01f) << "and letting go brings it back";
  }
}
