// The menu scenes as a child sees them: the title, the vehicle stands, the missions of the
// fire truck and the loading scene, reached by tapping through the game and drawn offscreen
// with the shipped pictures. Each frame is a real picture (many colours, every picture
// found), and every key object is drawn where the object is: taking the object away
// changes the pixels at its place on the screen, which then show what is behind it (the
// sky or the background picture).
#include "tests/game/scenes/scene_pictures.h"

namespace {

constexpr int kTitle = 0, kVehicles = 1, kMissions = 5, kLoading = 7;

class MenuPictures : public rt::test::ScenePictures {
 protected:
  // Title, play, the vehicle stands.
  void toVehicles() {
    ASSERT_TRUE(w().loadSceneNow(kTitle));
    w().runFrames(2);
    tap("Canvas/PlayButton");
    w().runSeconds(1.2);
    ASSERT_EQ(w().activeScene().index, kVehicles);
    w().runFrames(1);
  }

};

TEST_F(MenuPictures, TheTitle) {
  ASSERT_TRUE(w().loadSceneNow(kTitle));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Logo", "Canvas/PlayButton", "Canvas/WorkshopButton", "Canvas/ExitButton", "Canvas/RateButton",
               "Canvas/MoreGamesButton", "Canvas/PrivacyButton", "Canvas/Settings/SettingsButton"});
}

TEST_F(MenuPictures, TheVehicleStandsWithTheirLocks) {
  toVehicles();
  expectARealPicture();
  expectDrawn({"FireTruckStand/Vehicle", "PoliceStand/Vehicle", "BoatStand/Vehicle", "HeliStand/Vehicle",
               "PoliceStand/Vehicle/Lock", "BoatStand/Vehicle/Lock", "HeliStand/Vehicle/Lock", "FireTruckStand/Base",
               "Canvas/BackButton"});
}

TEST_F(MenuPictures, TheFireTrucksMissionsAndTheLoadingSceneOnTheWay) {
  toVehicles();
  tap("FireTruckStand/Vehicle");
  // The loading scene comes between the two menus.
  for (int i = 0; i < 240 && w().activeScene().index != kLoading; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, kLoading);
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Wheel"});

  for (int i = 0; i < 600 && w().activeScene().index != kMissions; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, kMissions);
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/fireTruck/truckButton1", "Canvas/fireTruck/truckButton2",
               "Canvas/fireTruck/truckButton2/LockedSchool", "Canvas/BackButton", "Canvas/Settings/SettingsButton"});
}

}  // namespace
