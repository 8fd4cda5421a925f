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

// A locked vehicle's card shows at its place, and after its 2.5 s the same place shows what
// it showed before the tap.
TEST_F(MenuPictures, ALockCardOpenAndThenClosed) {
  toVehicles();
  w().runSeconds(2);  // the stands have risen and their lights are on
  eng::GameObject* card = w().findAny("Canvas/UnlockPanel");
  ASSERT_NE(card, nullptr);
  card->SetActive(true);
  const rt::test::Box box = screenBox(*card);
  card->SetActive(false);
  draw();
  const std::vector<SDL_Color> before = samples(box);

  tap("PoliceStand/Vehicle");
  w().runSeconds(0.3);  // its pop is over
  expectARealPicture();
  expectDrawn({"Canvas/UnlockPanel"});

  w().runSeconds(2.7);  // (taking the card away to look behind it showed it anew)
  ASSERT_FALSE(card->activeInHierarchy());
  draw();
  const std::vector<SDL_Color> after = samples(box);
  int differ = 0;
  for (size_t i = 0; i < before.size(); ++i)
    differ += std::abs(before[i].r - after[i].r) + std::abs(before[i].g - after[i].g) +
                  std::abs(before[i].b - after[i].b) > 40;
  EXPECT_EQ(differ, 0) << "nothing of the card is left on the screen";
}

class ComingSoonPicture : public MenuPictures, public ::testing::WithParamInterface<const char*> {};

TEST_P(ComingSoonPicture, ShowsTheVehicleTheSignAndTheWayBack) {
  const std::string scene = GetParam();
  ASSERT_TRUE(w().loadSceneNow(scene));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({scene + "/Vehicle", scene + "/Sign", scene + "/BackButton", scene + "/BackButton/Hand",
               scene + "/Settings/SettingsButton"});
}

// The scenes a child reaches from the title today; the others share the same prefab.
INSTANTIATE_TEST_SUITE_P(Reachable, ComingSoonPicture,
                         ::testing::Values("FireTruck", "PoliceChase", "PonyIntro", "RiverSad", "Helicopter",
                                           "ModeSelection"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
