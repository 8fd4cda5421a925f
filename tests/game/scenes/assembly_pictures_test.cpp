// The vehicle assembly as a child sees it: the tray's parts, the car's outlines and the
// buttons drawn where they are; the fitted parts of either car put together draw the same
// car as the whole car_body picture that takes their place at the end; and a part's sparkle
// shows over the car (drawn by the effects camera, after the canvas).
#include "tests/game/scenes/scene_pictures.h"

#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "game/core/Scenes.h"

using namespace rt;
using namespace rt::test;

namespace {

const char* const kCarParts[] = {"Chassis", "WheelBack", "WheelFront", "Roof", "Windows", "Headlight", "Bumper"};

// Pixels of picture `a` (rows of `width`) that no pixel of `b` within two pixels matches: the
// parts are drawn one by one, each placed to the nearest pixel and smoothed at its own edges,
// so their thin outlines may sit a pixel off the whole picture's; a part out of its place or
// missing leaves whole patches unmatched.
int unmatched(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b, int width) {
  const int rows = static_cast<int>(a.size()) / width;
  int n = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) {
      const SDL_Color c = a[y * width + x];
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= width || yy >= rows) continue;
          const SDL_Color d = b[yy * width + xx];
          found = std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) <= 40;
        }
      n += !found;
    }
  return n;
}

class AssemblyPictures : public ScenePictures {
 protected:
  void open(int car) {
    w().prefs().SetInt("SelectedCar", car);
    ASSERT_TRUE(w().loadSceneNow(scene::Assembly.index));
    w().runFrames(2);
  }
  eng::GameObject& any(const std::string& path) {
    eng::GameObject* o = w().findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
};

}  // namespace

TEST_F(AssemblyPictures, TheTrayTheOutlinesAndTheButtons) {
  open(0);
  expectARealPicture();
  std::vector<std::string> drawn = {"Canvas/BackButton", "Canvas/Settings/SettingsButton", "Canvas/Car0/Tray"};
  for (const char* p : kCarParts) {
    drawn.push_back(std::string("Canvas/Car0/Parts/") + p);
    drawn.push_back(std::string("Canvas/Car0/Vehicle/Slots/") + p + "Slot");
  }
  drawn.pop_back();  // the bumper's outline is too thin for the grid of samples; its part is drawn
  expectDrawn(drawn);
}

TEST_F(AssemblyPictures, TheFittedPartsPutTogetherAreTheWholeCar) {
  for (const int car : {0, 1}) {
    SCOPED_TRACE(car);
    open(car);
    const std::string v = "Canvas/Car" + std::to_string(car) + "/Vehicle";
    any(v + "/Slots").SetActive(false);
    eng::GameObject& body = any(v + "/Body");
    const Box box = screenBox(body);
    draw();
    const std::vector<SDL_Color> bare = allPixels(box);
    for (const char* p : kCarParts) any(v + "/" + p + "Fitted").SetActive(true);
    draw();
    const std::vector<SDL_Color> fitted = allPixels(box);
    for (const char* p : kCarParts)
      if (!std::string(p).starts_with("Wheel")) any(v + "/" + p + "Fitted").SetActive(false);
    body.findComponent<eng::Image>()->setEnabled(true);
    draw();
    const std::vector<SDL_Color> whole = allPixels(box);
    EXPECT_GT(differing(bare, fitted), static_cast<int>(bare.size() / 3)) << "the parts are drawn";
    const int width = static_cast<int>(std::ceil(box.max.x)) - static_cast<int>(std::floor(box.min.x)) + 1;
    // Drawn apart, the thin outlines of the parts differ in their smoothing by 2 to 3 % of
    // the car's pixels; a part cut or laid a few pixels wrong adds whole patches.
    EXPECT_LT(unmatched(fitted, whole, width), static_cast<int>(bare.size() / 25)) << "and look as the whole car does";
  }
}

TEST_F(AssemblyPictures, APartsSparkleShowsOverTheCar) {
  open(0);
  eng::GameObject& slot = any("Canvas/Car0/Vehicle/Slots/RoofSlot");
  const Box box = screenBox(slot);
  drag(w(), screenPointOf(w(), any("Canvas/Car0/Parts/Roof")), screenPointOf(w(), slot), 0.5f);
  w().runSeconds(0.1);
  std::vector<eng::GameObject*> sparkles;
  for (const auto& o : w().objects())
    if (o->name == "Sparkle(Clone)") sparkles.push_back(o);
  ASSERT_EQ(sparkles.size(), 1u);
  draw();
  const std::vector<SDL_Color> with = allPixels(box);
  sparkles[0]->SetActive(false);
  draw();
  const std::vector<SDL_Color> without = allPixels(box);
  EXPECT_GT(differing(with, without), 40) << "stars drawn over the fitted roof";
  EXPECT_EQ(w().log().errorCount(), 0);
}
