#pragma once
// The project's physics settings (assets/physics.json): layer names and which pairs of
// layers collide. Every pair collides unless the file says otherwise.
//
//   {
//     "layers": {"8": "Car", "9": "Ground", "10": "HitProp"},   // 0 "Default", 2 "IgnoreRaycast"
//     "ignore": [["HitProp", "Car"]],    // pairs of layers that never touch
//     "gravity": [0, -9.81]             // optional
//   }
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;
  // Colliders on this layer collide as any other but are left out of ray casts and point
  // queries that use the default mask (a car's wheels, so that its ground probe sees the
  // road under them).
  static constexpr int kIgnoreRaycastLayer = 2;

  // Layer 0 named "Default", layer 2 "IgnoreRaycast", the others unnamed; every pair
  // collides; gravity (0, -9.81). A file may rename any layer.
  PhysicsSettings();

  // Throws SceneError (file, field, what is wrong) for a file that cannot be read or holds
  // a bad value: an unknown key, a layer outside 0..31, two layers of one name, an unknown
  // layer name in "ignore".
  static PhysicsSettings load(const std::string& path);
  static PhysicsSettings parse(const std::string& text, const std::string& file);

  // The layer of a name, or -1.
  int layerOf(std::string_view name) const;
  // The name of a layer ("" for an unnamed layer or one outside 0..31).
  const std::string& layerName(int layer) const;
  void setLayerName(int layer, std::string name);
  // Names of the named layers, in layer order.
  std::vector<std::string> layerNames() const;

  // Symmetric; layers outside 0..31 never collide.
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool on);
  // Bit i set when `layer` collides with layer i.
  uint32_t collisionMask(int layer) const;

  vec2 gravity{0.0f, -9.81f};

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> masks_;
};

}  // namespace eng
