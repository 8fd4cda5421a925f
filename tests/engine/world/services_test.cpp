/*
 * Compares addresses to show that a lookup by type and World's named accessors reach the same
 * subsystem, and that an object or component reports the world that made it. Each test builds its
 * own World, so no state carries over between them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/audio_backend.h"
#include "engine/fx/fx_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ad_sdk.h"
#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/ui/event_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/world/world.h"

using namespace eng;

// The subsystems find each other through WorldCore by type; each must be the world's own.
TEST(WorldServices, EachSubsystemIsFoundByTypeAsTheWorldsOwn) {
  World w;
  const WorldCore& core = w;
  EXPECT_EQ(&core.service<TweenManager>(), &w.tweens());
  EXPECT_EQ(&core.service<PhysicsWorld>(), &w.physics());
  EXPECT_EQ(&core.service<FxSystem>(), &w.fx());
  EXPECT_EQ(&core.service<ui::EventSystem>(), &w.events());
  EXPECT_EQ(&core.service<Prefs>(), &w.prefs());
  EXPECT_EQ(&core.service<OsServices>(), &w.os());
  EXPECT_EQ(&core.service<AdSdk>(), &w.ads());
  EXPECT_EQ(&core.service<AudioBackend>(), &w.audio());
  EXPECT_EQ(&core.service<RenderSettings>(), &w.renderSettings());
}

TEST(WorldServices, ATypeNobodyProvidedIsAProgramFault) {
  World w;
  // Local to this test, so no subsystem can have been registered under it and the lookup must take
  // its throwing path.
  struct NotProvided {};
  EXPECT_THROW(w.service<NotProvided>(), std::logic_error);
}

// An object's world is the World that made it, so scripts reach every subsystem.
TEST(WorldServices, ObjectsAndComponentsLeadBackToTheirWorld) {
  // With two worlds alive, a lookup through some shared "current" world could answer a, and the
  // checks against b would catch it.
  World a, b;
  GameObject& o = b.createObject("o");
  EXPECT_EQ(&o.world(), &b);
  EXPECT_EQ(&o.core(), static_cast<WorldCore*>(&b));
  EXPECT_NE(&o.world(), &a);
  Camera& c = o.AddComponent<Camera>();
  EXPECT_EQ(&c.world(), &b);
  EXPECT_EQ(&c.core(), static_cast<WorldCore*>(&b));
}
