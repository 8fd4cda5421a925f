// The game's physics settings: assets/physics.json loads, and the game world uses it.
#include <gtest/gtest.h>

#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "game/game.h"
#include "tests/support/game_world.h"

TEST(GamePhysics, TheShippedLayersLoadAndAHitPropFliesThroughTheCar) {
  const eng::PhysicsSettings s = eng::PhysicsSettings::load(rt::assetDir() + "/physics.json");
  const int prop = s.layerOf("HitProp"), car = s.layerOf("Car");
  // A missing layer must stop the test here, before its index is used to ask about collisions.
  ASSERT_GE(prop, 0);
  ASSERT_GE(car, 0);
  EXPECT_FALSE(s.collides(prop, car));
  // Guards against a false pass above: a car layer that collided with nothing would also let the
  // prop through.
  EXPECT_TRUE(s.collides(car, s.layerOf("Ground")));
  rt::test::GameWorld g;
  EXPECT_EQ(g->physics().settings().layerOf("HitProp"), prop);
}
