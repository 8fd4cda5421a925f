// The camera that keeps the object tagged "Player" at a point of the screen.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// The pointers are null until a scene is built, and car stays null when build() is told to leave
// it out, so carOnScreen() needs a scene with a car.
struct Follow : ::testing::Test {
  GameWorld gw;
  eng::Camera* camera = nullptr;
  SmoothFollow2D* follow = nullptr;
  eng::GameObject* car = nullptr;

  // A camera with the follower and, unless told otherwise, a car tagged "Player".
  void build(eng::vec3 carAt, bool withCar = true, eng::vec2 position = {0.3f, 0.5f}) {
    gw->build([&] {
      camera = &addMainCamera(gw.world());
      follow = &camera->gameObject().AddComponent<SmoothFollow2D>();
      follow->position = position;
      if (withCar) {
        car = &gw->createObject("Car");
        car->tag = "Player";
        car->transform.setPosition(carAt);
      }
    });
  }
  eng::vec3 cameraAt() const { return camera->transform().position(); }
  // Viewport coordinates run from 0 to 1 across the view, so they compare directly with the
  // follower's position, whatever the camera's size.
  eng::vec3 carOnScreen() const { return camera->WorldToViewportPoint(car->transform.position()); }
};

}  // namespace

TEST_F(Follow, HoldsTheCarAtThirtyPercentAcrossAndHalfwayUp) {
  build({12, 3, 0});
  gw.frames(1);  // the car is found at the end of the first frame
  EXPECT_EQ(follow->target.get(), car);
  EXPECT_EQ(cameraAt(), eng::vec3(0, 0, -10)) << "nothing to follow during the first frame";
  gw.frames(1);
  EXPECT_NEAR(carOnScreen().x, 0.3f, 1e-4f);
  EXPECT_NEAR(carOnScreen().y, 0.5f, 1e-4f);
  EXPECT_EQ(cameraAt().z, -10) << "the camera keeps its own depth";

  // Every frame, wherever the car goes.
  for (eng::vec3 to : {eng::vec3(40, -2, 0), eng::vec3(-5, 8, 0), eng::vec3(300, 1, 0)}) {
    // Each move is a jump, the last one from x = -5 to x = 300, and a single frame must put the
    // car back at its screen point: the follower may not lag or ease.
    car->transform.setPosition(to);
    gw.frames(1);
    EXPECT_NEAR(carOnScreen().x, 0.3f, 1e-4f);
    EXPECT_NEAR(carOnScreen().y, 0.5f, 1e-4f);
  }
}

TEST_F(Follow, HoldsTheTargetAtTheScreenPointTheSceneSets) {
  struct Case {
    eng::vec2 position;
    eng::vec3 car;
  };
  const Case cases[] = {{{0.5f, 0.5f}, {7, 7, 0}}, {{0.1f, 0.8f}, {-3, 2, 0}}, {{0.9f, 0.2f}, {50, -9, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position.x << ", " << c.position.y);
    // The previous case's camera and car must be gone before the next build, or the look-up by tag
    // could find the old car. The frame after it lets the destruction finish.
    for (eng::GameObject* o : gw->roots()) gw->destroy(*o);
    gw.frames(1);
    build(c.car, true, c.position);
    // One frame to find the car and a second to follow it.
    gw.frames(2);
    EXPECT_NEAR(carOnScreen().x, c.position.x, 1e-4f);
    EXPECT_NEAR(carOnScreen().y, c.position.y, 1e-4f);
  }
}

TEST_F(Follow, CutScenesKeepTheCameraWhereTheyPutIt) {
  build({12, 3, 0});
  gw.frames(2);
  GameManager::Instance().CutScene = true;
  // Camera and car are both moved, so a follower still at work would shift the camera within the
  // ten frames.
  camera->transform().setPosition({100, 20, -10});
  car->transform.setPosition({30, 0, 0});
  gw.frames(10);
  EXPECT_EQ(cameraAt(), eng::vec3(100, 20, -10));
  GameManager::Instance().CutScene = false;
  gw.frames(1);
  EXPECT_NEAR(carOnScreen().x, 0.3f, 1e-4f);
}

TEST_F(Follow, SwitchedOnAfterAScriptedMoveJumpsBackInOneFrame) {
  build({12, 3, 0});
  gw.frames(2);
  follow->setEnabled(false);
  camera->transform().setPosition({-40, 10, -10});
  car->transform.setPosition({20, 1, 0});
  gw.frames(5);
  EXPECT_EQ(cameraAt(), eng::vec3(-40, 10, -10)) << "a disabled follower does nothing";
  follow->setEnabled(true);
  // One frame is enough here, against two after a build, because the target is kept and no new
  // look-up is needed.
  gw.frames(1);
  EXPECT_EQ(follow->target.get(), car) << "it kept its target";
  EXPECT_NEAR(carOnScreen().x, 0.3f, 1e-4f);
  EXPECT_NEAR(carOnScreen().y, 0.5f, 1e-4f);
}

TEST_F(Follow, WithNoPlayerTheCameraNeverMoves) {
  build({}, false);
  // Uses up the look-up at the end of the first frame while no object has the tag.
  gw.frames(1);
  // Created after the one look-up: never found.
  gw->build([&] {
    car = &gw->createObject("LateCar");
    car->tag = "Player";
    car->transform.setPosition({25, 4, 0});
  });
  gw.frames(30);
  EXPECT_FALSE(follow->target);
  EXPECT_EQ(cameraAt(), eng::vec3(0, 0, -10));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(Follow, ADestroyedTargetLeavesTheCameraWhereItIs) {
  build({12, 3, 0});
  gw.frames(2);
  // Taken after the second frame, when the camera has already moved to the car, so a jump back to
  // its starting place would show as well.
  const eng::vec3 at = cameraAt();
  gw->destroy(*car);
  gw.frames(10);
  EXPECT_EQ(cameraAt(), at);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(Follow, FollowsATargetTagTheSceneNames) {
  // Built by hand because targetTag has to be set before the first frame's look-up, and build()
  // only makes a car tagged "Player".
  gw->build([&] {
    camera = &addMainCamera(gw.world());
    follow = &camera->gameObject().AddComponent<SmoothFollow2D>();
    follow->targetTag = "Boat";
    // The decoy carries the default tag, so a follower that ignored targetTag would pick it and
    // fail the target check.
    eng::GameObject& decoy = gw->createObject("Decoy");
    decoy.tag = "Player";
    car = &gw->createObject("Boat");
    car->tag = "Boat";
    car->transform.setPosition({-9, -4, 0});
  });
  gw.frames(2);
  EXPECT_EQ(follow->target.get(), car);
  EXPECT_NEAR(carOnScreen().x, 0.3f, 1e-4f);
  EXPECT_NEAR(carOnScreen().y, 0.5f, 1e-4f);
}
