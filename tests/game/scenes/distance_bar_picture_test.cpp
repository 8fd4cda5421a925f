// The driving run's distance bar as a child sees it at the start of a run: the green fill
// grows inside the bar's frame and never shows as a sliver outside its rounded left end.
#include "tests/game/scenes/scene_pictures.h"

#include <cmath>

#include "engine/render/ui/slider.h"
#include "game/driving/GameManager1.h"

namespace {

class DistanceBarPicture : public rt::test::ScenePictures {};

bool green(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 40; }

TEST_F(DistanceBarPicture, AShortDistanceShowsNoGreenOutsideTheFrame) {
  ASSERT_TRUE(w().loadSceneNow("GamePlay"));
  w().runFrames(2);
  eng::GameObject* bar = w().findAny("Canvas/TopPanel/DistanceBar");
  ASSERT_NE(bar, nullptr);
  // The run manager sets the bar from the car every frame; here the bar is set by hand.
  w().findObjectOfType<rt::GameManager1>()->setEnabled(false);
  auto* slider = bar->findComponent<eng::Slider>();
  const rt::test::Box box = screenBox(*bar);
  const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  for (const float share : {0.0f, 0.005f, 0.02f, 0.05f}) {
    SCOPED_TRACE(share);
    slider->setValue(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
    draw();
    // The frame (distance_frame, 800 x 80) ends on the left in a half circle about (40, 40)
    // of radius 34 (to the outside of its outline): no green beyond it.
    int outside = 0;
    for (int y = static_cast<int>(box.min.y); y <= static_cast<int>(box.max.y); ++y)
      for (int x = static_cast<int>(box.min.x); x <= static_cast<int>(box.min.x + width * 0.05f); ++x) {
        const float u = (x + 0.5f - box.min.x) / width * 800, v = (box.max.y - y - 0.5f) / height * 80;
        const float off = std::hypot(u - 40, v - 40);
        if (u < 40 && off > 34 + 2.5f * 800 / width && green(pixelAt(x, y))) ++outside;
      }
    EXPECT_EQ(outside, 0) << "green pixels outside the frame's left end";
  }
  slider->setValue(slider->maxValue() * 0.5f);
  draw();
  rt::test::Box middle;
  middle.add({box.min.x + 0.2f * width, box.min.y + 0.4f * height});
  middle.add({box.min.x + 0.3f * width, box.min.y + 0.6f * height});
  int greens = 0;
  for (const SDL_Color c : allPixels(middle)) greens += green(c);
  EXPECT_GT(greens, 0) << "half way, the fill shows";
}

}  // namespace
