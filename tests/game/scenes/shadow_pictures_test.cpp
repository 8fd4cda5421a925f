// The shadow puzzle as a child sees it: the truck with its dark outlines, the pieces in the
// tray, the hand and the buttons drawn where they are; a held piece drawn over the truck;
// the finished truck with the home button.
#include "tests/game/scenes/scene_pictures.h"

#include "game/core/Scenes.h"

using namespace rt;
using namespace rt::test;

namespace {

class ShadowPictures : public ScenePictures {
 protected:
  void open() {
    ASSERT_TRUE(w().loadSceneNow(scene::ShadowPuzzle.index));
    w().runFrames(2);
  }
  eng::vec2 at(const std::string& path) { return screenPointOf(w(), *w().find(path)); }
};

}  // namespace

TEST_F(ShadowPictures, TheTruckItsOutlinesThePiecesAndTheWayBack) {
  open();
  expectARealPicture();
  expectDrawn({"Truck/Body", "Truck/Outlines/Wheel", "Truck/Outlines/Door", "Tray", "Tray/Wheel", "Tray/Siren",
               "Tray/Door", "Tray/Bucket", "Tray/Ladder", "Hand", "Canvas/BackButton",
               "Canvas/Settings/SettingsButton"});
}

TEST_F(ShadowPictures, AHeldPieceIsDrawnOverTheTruckAndTheFinishedTruckShowsTheHomeButton) {
  open();
  press(w(), at("Tray/Door"));
  moveTo(w(), at("Truck/Outlines/Bucket"));
  w().runSeconds(1);
  expectDrawn({"Tray/Door"});
  release(w(), at("Truck/Outlines/Bucket"));
  w().runSeconds(0.6);
  for (const char* name : {"Wheel", "Siren", "Door", "Bucket", "Ladder"}) {
    drag(w(), at(std::string("Tray/") + name), at(std::string("Truck/Outlines/") + name), 0.5f);
    w().runSeconds(0.6);
  }
  w().runSeconds(0.6);
  expectARealPicture();
  expectDrawn({"Tray/Wheel", "Tray/Door", "Tray/Ladder", "Canvas/HomeButton"});
}
