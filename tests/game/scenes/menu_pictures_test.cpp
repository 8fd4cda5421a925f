// The menu scenes as a child sees them: the title, the vehicle stands, the missions of the
// fire truck and the loading scene, reached by tapping through the game and drawn offscreen
// with the shipped pictures. Each frame is a real picture (many colours, every picture
// found), and every key object is drawn where the object is: taking the object away
// changes the pixels at its place on the screen, which then show what is behind it (the
// sky or the background picture).
#include "game/core/Scenes.h"
#include "tests/game/scenes/scene_pictures.h"

#include <algorithm>
#include <cstring>

#include "engine/render/ui/text.h"
#include "game/menus/GrownUpCheck.h"

namespace {

namespace scene = rt::scene;

class MenuPictures : public rt::test::ScenePictures {
 protected:
  // Title, play, the vehicle stands.
  void toVehicles() {
    ASSERT_TRUE(w().loadSceneNow(scene::MainMenu.index));
    w().runFrames(2);
    tap("Canvas/PlayButton");
    w().runSeconds(1.2);
    ASSERT_EQ(w().activeScene().index, scene::VehicleSelection.index);
    w().runFrames(1);
  }

};

TEST_F(MenuPictures, TheTitle) {
  ASSERT_TRUE(w().loadSceneNow(scene::MainMenu.index));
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
  for (int i = 0; i < 240 && w().activeScene().index != scene::Loading.index; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, scene::Loading.index);
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Wheel"});

  for (int i = 0; i < 600 && w().activeScene().index != scene::MissionSelection.index; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, scene::MissionSelection.index);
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
  EXPECT_EQ(differing(before, samples(box)), 0) << "nothing of the card is left on the screen";
}

// The grown-up question, at its longest, is drawn clear of the close button: none of its
// letters (the "?" last of all) is under the button.
TEST_F(MenuPictures, TheLongestGrownUpQuestionStaysClearOfTheCloseButton) {
  ASSERT_TRUE(w().loadSceneNow(scene::MainMenu.index));
  w().runFrames(2);
  tap("Canvas/RateButton");
  tap("Canvas/Prompts/Prompt/Board/YesButton");
  auto* check = w().findAny("Canvas/GrownUp")->findComponent<rt::GrownUpCheck>();
  auto* question = w().findAny("Canvas/GrownUp/CheckPanel/Board/Question")->findComponent<eng::Text>();
  ASSERT_TRUE(check && question && check->asking());
  size_t longest = 0;
  for (int a = 2; a <= 9; ++a)
    for (int b = std::max(2, 10 - a); b <= 9; ++b)
      longest = std::max(longest, std::strlen(rt::GrownUpCheck::numberWord(a)) + std::strlen(rt::GrownUpCheck::numberWord(b)));
  size_t words = 0;  // letters of the two numbers in the question asked
  for (int i = 0; i < 400 && words < longest; ++i) {
    check->Ask(nullptr);
    const std::string& q = question->text;
    const size_t is = q.find("WHAT IS "), plus = q.find(" PLUS "), mark = q.find('?');
    ASSERT_TRUE(is != std::string::npos && plus != std::string::npos && mark != std::string::npos) << q;
    words = (plus - (is + 8)) + (mark - (plus + 6));
  }
  ASSERT_EQ(words, longest) << question->text;

  eng::GameObject* close = w().findAny("Canvas/GrownUp/CheckPanel/Board/CheckClose");
  rt::test::Box box = screenBox(*close);
  close->SetActive(false);  // to see what lies under it
  draw();
  const std::vector<SDL_Color> with = allPixels(box);
  const std::vector<SDL_Color> withAll = allPixels(screenBox(question->gameObject()));
  question->gameObject().SetActive(false);
  draw();
  EXPECT_EQ(differing(with, allPixels(box)), 0) << question->text << ": letters under the close button";
  EXPECT_GT(differing(withAll, allPixels(screenBox(question->gameObject()))), 200) << "the question is drawn";
  question->gameObject().SetActive(true);
  close->SetActive(true);
}

// The prompt's tick and cross sit on its cream field, clear of the orange frame around it.
TEST_F(MenuPictures, ThePromptsButtonsSitInsideItsField) {
  ASSERT_TRUE(w().loadSceneNow(scene::MainMenu.index));
  w().runFrames(2);
  tap("Canvas/RateButton");
  const rt::test::Box board = screenBox(*w().findAny("Canvas/Prompts/Prompt/Board"));
  // The field of panel_popup (1000 x 600) runs from (44, 44) to (956, 542), y down.
  const eng::vec2 size = board.max - board.min;
  const eng::vec2 fieldMin = board.min + size * eng::vec2(44.0f / 1000, 58.0f / 600);
  const eng::vec2 fieldMax = board.max - size * eng::vec2(44.0f / 1000, 44.0f / 600);
  for (const char* b : {"Canvas/Prompts/Prompt/Board/YesButton", "Canvas/Prompts/Prompt/Board/NoButton"}) {
    const rt::test::Box box = screenBox(*w().findAny(b));
    EXPECT_GE(box.min.x, fieldMin.x) << b;
    EXPECT_GE(box.min.y, fieldMin.y) << b << " reaches down into the frame";
    EXPECT_LE(box.max.x, fieldMax.x) << b;
    EXPECT_LE(box.max.y, fieldMax.y) << b;
  }
}

}  // namespace
