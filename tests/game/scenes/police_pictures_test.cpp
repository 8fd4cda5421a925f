// The police chase as a child sees it, drawn offscreen with the shipped pictures: the bank's
// robbery in the hall, the blast outside, and the chase once the first thief waits by the
// car, each with what matters drawn where it is.
#include "game/core/GameManager.h"
#include "tests/game/scenes/scene_pictures.h"

namespace {

class PolicePictures : public rt::test::ScenePictures {};

TEST_F(PolicePictures, TheBankRobberyTheBlastAndTheFirstThiefByTheCar) {
  rt::GameManager::Instance().forBank = true;
  rt::GameManager::Instance().forJew = false;
  ASSERT_TRUE(w().loadSceneNow("PoliceChase"));
  w().runSeconds(3.5);
  expectARealPicture();
  expectDrawn({"BankSet/Hall/Vault", "BankSet/Hall/Robber/Body", "Canvas/BackButton"});
  w().runSeconds(7);  // outside, the wall blown open
  expectARealPicture();
  expectDrawn({"BankSet/Outside/BrokenWall", "BankSet/Outside/Fire/Flame1"});
  w().runSeconds(4);  // the police car at its place, the first thief waiting beside it
  ASSERT_NE(w().find("FirstThief"), nullptr);
  w().runSeconds(3);  // the close-up settled, the card row in
  expectARealPicture();
  expectDrawn({"PoliceCar/Car/Body", "FirstThief/Body", "FirstThiefHand", "Canvas/Cards/Card0"});
  // The close-up frames the car whole, its wheels above the banner's strip at the bottom,
  // and the thief's head under the card row.
  const rt::test::Box car = screenBox(*w().find("PoliceCar/Car/Body"));
  EXPECT_GE(car.min.x, 0) << "the car cut at the left";
  EXPECT_LE(car.max.x, rt::test::kPictureWidth);
  const float banner = rt::test::kPictureHeight * 90.0f / 1080;
  for (const char* wheel : {"PoliceCar/WheelBack", "PoliceCar/WheelFront"})
    EXPECT_GE(screenBox(*w().find(wheel)).min.y, banner) << wheel << " under the banner";
  const rt::test::Box thief = screenBox(*w().find("FirstThief"));
  float cardsBottom = rt::test::kPictureHeight;
  for (int i = 0; w().find("Canvas/Cards/Card" + std::to_string(i)); ++i)
    cardsBottom = std::min(cardsBottom, screenBox(*w().find("Canvas/Cards/Card" + std::to_string(i))).min.y);
  EXPECT_LE(thief.max.y, cardsBottom) << "the card row over the thief's head";
  EXPECT_GE(thief.min.x, car.max.x - 2) << "the thief in front of the car, not behind it";
  EXPECT_LE(thief.max.x, rt::test::kPictureWidth);
}

}  // namespace
