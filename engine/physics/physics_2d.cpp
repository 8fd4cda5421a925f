#include "engine/physics/physics_2d.h"

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace eng {

int LayerMask::NameToLayer(World& w, std::string_view name) { return w.physics().settings().layerOf(name); }

std::string LayerMask::LayerToName(World& w, int layer) { return w.physics().settings().layerName(layer); }

int LayerMask::GetMask(World& w, std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(w, n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

RaycastHit2D Physics2D::Raycast(World& w, vec2 origin, vec2 direction, float distance, int layerMask) {
  return w.physics().raycast(origin, direction, distance, static_cast<uint32_t>(layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(World& w, vec2 origin, vec2 direction, float distance, int layerMask) {
  return w.physics().raycastAll(origin, direction, distance, static_cast<uint32_t>(layerMask));
}

Ref<Collider2D> Physics2D::OverlapPoint(World& w, vec2 point, int layerMask) {
  return Ref<Collider2D>(w.physics().overlapPoint(point, static_cast<uint32_t>(layerMask)));
}

void Physics2D::IgnoreLayerCollision(World& w, int a, int b, bool ignore) { w.physics().setLayerCollision(a, b, !ignore); }

bool Physics2D::GetIgnoreLayerCollision(World& w, int a, int b) { return !w.physics().settings().collides(a, b); }

vec2 Physics2D::gravity(World& w) { return w.physics().gravity(); }
void Physics2D::setGravity(World& w, vec2 g) { w.physics().setGravity(g); }
bool Physics2D::queriesHitTriggers(World& w) { return w.physics().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(World& w, bool on) { w.physics().queriesHitTriggers = on; }

}  // namespace eng
