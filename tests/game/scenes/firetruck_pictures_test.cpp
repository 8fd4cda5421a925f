// The fire-truck mission as a child sees it, drawn offscreen with the shipped pictures: the
// hills and the town behind the road on its highest stretch, and the confetti of the
// celebration on the screen, not above it.
#include <string>

#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/driving/CarInput.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "tests/game/scenes/scene_pictures.h"

namespace {

class FireTruckPictures : public rt::test::ScenePictures {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w().loadSceneNow("FireTruck"));
    w().runFrames(2);
  }
  rt::FiretruckStart& mission() { return *w().mainCamera()->gameObject().GetComponent<rt::FiretruckStart>(); }
  eng::GameObject& object(const std::string& path) {
    eng::GameObject* o = w().findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The truck and its wheels moved to x, `lift` higher.
  void moveTruck(float x, float lift) {
    const float dx = x - object("FireTruck").GetComponent<eng::Rigidbody2D>()->position().x;
    for (const char* n : {"FireTruck", "WheelBack", "WheelFront"}) {
      eng::Transform& t = object(n).transform;
      t.setLocalPosition(t.localPosition + eng::vec3(dx, lift, 0));
    }
  }
  // The whole picture with and without these objects: the share of its pixels they change.
  float shareDrawnBy(const std::vector<std::string>& paths) {
    const rt::test::Box all{{0, 0}, {rt::test::kPictureWidth - 1, rt::test::kPictureHeight - 1}};
    draw();
    const std::vector<SDL_Color> with = allPixels(all);
    for (const std::string& p : paths) object(p).SetActive(false);
    draw();
    const std::vector<SDL_Color> without = allPixels(all);
    for (const std::string& p : paths) object(p).SetActive(true);
    return static_cast<float>(differing(with, without)) / static_cast<float>(with.size());
  }
};

// From the last ramp on the road runs 7 m above the station: the hills and the houses stand
// behind it there as they do at the start.
TEST_F(FireTruckPictures, TheHillsAndTheTownStandBehindTheRoadOnItsHighestStretch) {
  rt::GameManager& gm = rt::GameManager::Instance();
  struct Case {
    const char* where;
    float x, lift;
  };
  bool first = true;
  for (const Case c : {Case{"by the station", 0, 0}, Case{"on the highest stretch", 230, 7}}) {
    SCOPED_TRACE(c.where);
    w().tweens().killAll();
    gm.CutScene = gm.CutSceneStart = false;
    if (!first) moveTruck(c.x, c.lift);
    first = false;
    w().runSeconds(2);  // the truck settles and the camera's follow catches up
    expectARealPicture();
    EXPECT_GT(shareDrawnBy({"Hills", "Town"}), 0.15f) << "the hills and the town are on the screen";
  }
}

// The confetti bursts up from beside the building and comes down on the screen: through the
// celebration most of it is in the picture, and it is drawn.
TEST_F(FireTruckPictures, TheCelebrationsConfettiFliesOnTheScreen) {
  rt::GameManager& gm = rt::GameManager::Instance();
  w().tweens().killAll();
  gm.CutScene = gm.CutSceneStart = false;
  moveTruck(250, 7);
  w().runSeconds(0.5);
  object("CarInput").GetComponent<rt::CarInput>()->Gas();
  for (int i = 0; i < 60 * 10 && !gm.CutScene; ++i) w().runFrames(1);
  w().runSeconds(1.7);  // at the building, the first floor armed
  rt::FiretruckStart& m = mission();
  rt::OnCollisionFire& jet = *m.parti->water->gameObject().GetComponent<rt::OnCollisionFire>();
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(m.localCounter, f);
    for (eng::Transform* t : m.FireChoosed[f]->transform.children()) jet.OnParticleCollision(t->gameObject());
    w().runSeconds(f < 2 ? 2.5 : 1.6);
  }
  ASSERT_FALSE(gm.CutScene) << "the celebration began";
  const eng::Camera& cam = *w().mainCamera();
  int seen = 0, all = 0;
  for (int step = 0; step < 10; ++step) {
    w().runSeconds(0.2);
    for (const eng::Ref<eng::ParticleSystem>& ps : m.endLevel)
      for (const eng::Particle& p : ps->particles()) {
        const eng::vec3 v = cam.WorldToViewportPoint(ps->worldPosition(p));
        ++all;
        seen += v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
      }
    if (step == 2) {
      expectARealPicture();
      EXPECT_GT(shareDrawnBy({"Confetti1", "Confetti2"}), 0.005f) << "the confetti is drawn";
    }
  }
  ASSERT_GT(all, 0);
  EXPECT_GT(static_cast<float>(seen) / static_cast<float>(all), 0.8f) << seen << " of " << all << " on the screen";
}

}  // namespace
