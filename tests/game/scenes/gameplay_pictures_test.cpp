// The driving run as a child sees it, drawn offscreen with the shipped pictures: at the
// start the car on the car carrier, once it has come down the car, its wheels, and again while
// driving; the road under it, the pedals, the pause button and the distance bar are drawn
// where they are.
#include <cmath>

#include "game/core/Scenes.h"
#include "game/driving/CarrierUnload.h"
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
  const std::vector<std::string> always = {"Canvas/ButtonPanel/Gas", "Canvas/ButtonPanel/Brake",
                                           "Canvas/TopPanel/PauseButton", "Canvas/TopPanel/DistanceBar",
                                           "Canvas/TopPanel/CoinIcon"};
  const std::vector<std::string> car = {"Car/Body", "WheelBack", "WheelFront"};
  expectDrawn(always);
  expectDrawn({roadUnderCar(), "Carrier", "Carrier/Bed/AllCars/Car1"});
  // The car comes down off the carrier, and then it is the car that drives.
  w().runSeconds(rt::CarrierUnload::kSeconds + 0.2);
  expectDrawn(car);

  eng::GameObject* gas = w().find("Canvas/ButtonPanel/Gas");
  ASSERT_NE(gas, nullptr);
  rt::test::press(w(), rt::test::screenPointOf(w(), *gas));
  w().runSeconds(5);
  ASSERT_EQ(w().activeScene().index, scene::GamePlay.index);
  EXPECT_GT(w().find("Car")->transform.position().x, 30) << "the car has driven off";
  expectARealPicture();
  expectDrawn(always);
  expectDrawn(car);
  expectDrawn({roadUnderCar()});
}

}  // namespace
