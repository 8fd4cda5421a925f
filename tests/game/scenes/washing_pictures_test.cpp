// The car wash as a child sees it: the muddy car, the soap, its hand and the buttons drawn
// where they are; and the pump's spray drawn over the car, though the car is on a canvas
// (its drops are drawn by the scene's second camera, after the canvas).
#include "tests/game/scenes/scene_pictures.h"

#include "engine/fx/particle_system.h"
#include "game/core/Scenes.h"
#include "game/missions/workshop/GameManagerNew.h"

using namespace rt;
using namespace rt::test;

namespace {

class WashPictures : public ScenePictures {
 protected:
  void open() {
    ASSERT_TRUE(w().loadSceneNow(scene::Washing.index));
    w().runFrames(2);
  }
  eng::vec2 at(const std::string& path) { return screenPointOf(w(), *w().find(path)); }
};

}  // namespace

TEST_F(WashPictures, TheMuddyCarTheSoapAndItsHand) {
  open();
  expectARealPicture();
  EXPECT_GE(drawnShare("Canvas/Car/Dirt"), 0.12f) << "mud splashes over the car";
  expectDrawn({"Canvas/Car", "Canvas/Car/TyreBack", "Canvas/Sabun", "Canvas/SoapHand",
               "Canvas/BackButton", "Canvas/Settings/SettingsButton"});
}

TEST_F(WashPictures, ThePumpsSprayShowsOverTheCar) {
  open();
  GameManagerNew::instance->soapC = 1;  // one spot ends the soap step
  drag(w(), at("Canvas/Sabun"), at("Canvas/Car/Spots/Spot4"), 0.5f);
  w().runSeconds(2.5);  // the soap leaves, the pump rolls in
  ASSERT_TRUE(w().find("Canvas/WaterPump"));
  press(w(), at("Canvas/WaterPump"));
  w().runSeconds(0.4);
  eng::GameObject& spray = *w().findAny("Canvas/WaterPump/WaterPump");
  ASSERT_TRUE(spray.activeInHierarchy());
  // Above the nozzle, up to the roof of the car.
  const eng::vec2 nozzle = screenPointOfWorld(w(), spray.transform.position());
  const Box above{nozzle + eng::vec2(-40, 5), nozzle + eng::vec2(40, 110)};
  draw();
  const std::vector<SDL_Color> with = allPixels(above);
  spray.SetActive(false);
  draw();
  const std::vector<SDL_Color> without = allPixels(above);
  EXPECT_GT(differing(with, without), 60) << "drops drawn over the wash bay and the car";
  EXPECT_EQ(w().log().errorCount(), 0);
}
