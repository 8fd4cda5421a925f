// The driving run as a child sees it, drawn offscreen with the shipped pictures: at the
// start beside the car carrier and again while driving, the car, its wheels, the road under
// it, the pedals, the pause button and the distance bar are drawn where they are.
#include <cmath>

#include "game/core/Scenes.h"
#include "tests/game/scenes/scene_pictures.h"

namespace {

namespace scene = rt::scene;

class GamePlayPictures : public rt::test::ScenePictures {
 protected:
  // The road tile under the car: tiles are 4 m wide from x = -20.
  std::string roadUnderCar() {
    const float x = w().find("Car")->transform.position().x;
    return "Road/Road" + std::to_string(static_cast<int>(std::floor((x + 20) / 4)));
  }
};

TEST_F(GamePlayPictures, AtTheStartAndWhileDriving) {
  ASSERT_TRUE(w().loadSceneNow(scene::GamePlay.index));
  w().runFrames(2);
  expectARealPicture();
  const std::vector<std::string> always = {"Car/Body", "WheelBack", "WheelFront", "Canvas/ButtonPanel/Gas",
                                           "Canvas/ButtonPanel/Brake", "Canvas/TopPanel/PauseButton",
                                           "Canvas/TopPanel/DistanceBar", "Canvas/TopPanel/CoinIcon"};
  expectDrawn(always);
  expectDrawn({roadUnderCar(), "Carrier"});

  eng::GameObject* gas = w().find("Canvas/ButtonPanel/Gas");
  ASSERT_NE(gas, nullptr);
  rt::test::press(w(), rt::test::screenPointOf(w(), *gas));
  w().runSeconds(5);
  ASSERT_EQ(w().activeScene().index, scene::GamePlay.index);
  EXPECT_GT(w().find("Car")->transform.position().x, 30) << "the car has driven off";
  expectARealPicture();
  expectDrawn(always);
  expectDrawn({roadUnderCar()});
}

}  // namespace
