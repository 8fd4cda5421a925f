#pragma once
// Scene queries and settings of the 2D physics for scripts: ray casts, point tests, layer
// masks and layer collisions. All take the World whose physics they ask.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

class WorldCore;

// What a ray cast hit. Reads false when it hit nothing; then point and normal are (0, 0)
// and distance and fraction 0.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;  // the collider's rigid body, or empty
  vec2 point{0.0f};            // world point where the ray meets the shape
  vec2 normal{0.0f};           // the shape's surface normal there (unit length)
  float distance = 0;          // from the ray's origin, metres
  float fraction = 0;          // distance / the ray's length
  explicit operator bool() const { return collider.get() != nullptr; }
};

// Layer masks: bit i stands for layer i.
struct LayerMask {
  int value = 0;
  LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  operator int() const { return value; }

  // The layer of a name from the project settings, or -1.
  static int NameToLayer(WorldCore& w, std::string_view name);
  // The name of a layer, "" when unnamed.
  static std::string LayerToName(WorldCore& w, int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(WorldCore& w, std::initializer_list<std::string_view> names);
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  // Every layer but layer 2, "IgnoreRaycast" (see PhysicsSettings).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider on the ray from origin along direction (any length; it is
  // normalised) within distance, on a layer in layerMask. A ray that starts inside a
  // collider does not hit that collider. Triggers are not hit unless queriesHitTriggers.
  static RaycastHit2D Raycast(WorldCore& w, vec2 origin, vec2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // Every collider on the ray, nearest first, under the same rules.
  static std::vector<RaycastHit2D> RaycastAll(WorldCore& w, vec2 origin, vec2 direction, float distance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
  // The same hits into `hits`, which is cleared first and keeps its storage: a caller that
  // keeps the vector from one call to the next allocates nothing once it is large enough.
  // Returns the number of hits.
  static int RaycastAll(WorldCore& w, vec2 origin, vec2 direction, std::vector<RaycastHit2D>& hits,
                        float distance = kInfinity, int layerMask = kDefaultRaycastLayers);
  // A live collider containing the point, or empty (triggers as for Raycast).
  static Ref<Collider2D> OverlapPoint(WorldCore& w, vec2 point, int layerMask = kDefaultRaycastLayers);

  // Layer collisions at run time (the project settings give the start).
  static void IgnoreLayerCollision(WorldCore& w, int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(WorldCore& w, int layer1, int layer2);

  static vec2 gravity(WorldCore& w);
  static void setGravity(WorldCore& w, vec2 g);
  static bool queriesHitTriggers(WorldCore& w);
  static void setQueriesHitTriggers(WorldCore& w, bool on);
};

}  // namespace eng
