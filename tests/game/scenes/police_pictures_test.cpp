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
  w().runSeconds(4);  // the police car at its place, the first thief waiting on its crate
  ASSERT_NE(w().find("FirstThief"), nullptr);
  expectARealPicture();
  expectDrawn({"PoliceCar/Car/Body", "FirstThief/Body", "FirstThiefHand", "Canvas/Cards/Card0"});
}

}  // namespace
