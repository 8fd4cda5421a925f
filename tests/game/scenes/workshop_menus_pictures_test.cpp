// The workshop hub and the driving run's pickers as a child sees them on a first visit,
// drawn offscreen with the shipped pictures: every card, the new-looking presents, the cars
// on their stands, the chosen car's roads, the hands, the back button and the gear are drawn
// where they are.
#include "game/core/GameManager.h"
#include "tests/game/scenes/scene_pictures.h"

namespace {

class WorkshopMenuPictures : public rt::test::ScenePictures {};

TEST_F(WorkshopMenuPictures, TheHubOnItsFirstVisit) {
  ASSERT_TRUE(w().loadSceneNow("ModeSelection"));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/DayMode", "Canvas/SunsetModeHolder/SunsetMode/Wrapped", "Canvas/NightModeHolder/NightMode/Wrapped",
               "Canvas/TruckWash", "Canvas/ShadowPuzzle", "Canvas/Drive", "Canvas/Hand/Tap", "Canvas/BackButton",
               "Canvas/Settings/SettingsButton"});
}

TEST_F(WorkshopMenuPictures, TheTwoCarsOnTheirStands) {
  ASSERT_TRUE(w().loadSceneNow("CarSelection"));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Car0/Body", "Canvas/Car0/Stand", "Canvas/Car1/Body", "Canvas/Car1/WheelFront", "Canvas/Hand/Tap",
               "Canvas/BackButton"});
}

TEST_F(WorkshopMenuPictures, TheChosenCarsThreeRoads) {
  rt::GameManager::Instance().CarChoosed = 0;
  ASSERT_TRUE(w().loadSceneNow("LevelSelection"));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Levels0/Car/Body", "Canvas/Buttons0/Level01", "Canvas/Buttons0/Level02", "Canvas/Buttons0/Level03",
               "Canvas/Hand/Tap", "Canvas/BackButton", "Canvas/Settings/SettingsButton"});
}

}  // namespace
