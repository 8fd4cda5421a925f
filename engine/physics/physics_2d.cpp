/*
 * Static entry points that find the PhysicsWorld service of the given world and forward to it,
 * keeping no state of their own. Layer masks are int in this interface and uint32_t in the
 * service; the casts between them keep the bits.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/world_core.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace eng {

int LayerMask::NameToLayer(WorldCore& w, std::string_view name) { return w.service<PhysicsWorld>().settings().layerOf(name); }

std::string LayerMask::LayerToName(WorldCore& w, int layer) { return w.service<PhysicsWorld>().settings().layerName(layer); }

// Sets one bit per layer found: layers 0 and 3 give 1 | 8 = 9. A name that yields a negative layer
// is skipped, a repeated one changes nothing, and an empty list gives 0.
int LayerMask::GetMask(WorldCore& w, std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(w, n); l >= 0) mask |= 1u << l;
  // A mask with layer 31 in it comes out negative, so test masks by their bits and not with > 0.
  return static_cast<int>(mask);
}

RaycastHit2D Physics2D::Raycast(WorldCore& w, vec2 origin, vec2 direction, float distance, int layerMask) {
  return w.service<PhysicsWorld>().raycast(origin, direction, distance, static_cast<uint32_t>(layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(WorldCore& w, vec2 origin, vec2 direction, float distance, int layerMask) {
  return w.service<PhysicsWorld>().raycastAll(origin, direction, distance, static_cast<uint32_t>(layerMask));
}

int Physics2D::RaycastAll(WorldCore& w, vec2 origin, vec2 direction, std::vector<RaycastHit2D>& hits, float distance,
                          int layerMask) {
  return w.service<PhysicsWorld>().raycastAll(origin, direction, distance, static_cast<uint32_t>(layerMask), hits);
}

Ref<Collider2D> Physics2D::OverlapPoint(WorldCore& w, vec2 point, int layerMask) {
  return Ref<Collider2D>(w.service<PhysicsWorld>().overlapPoint(point, static_cast<uint32_t>(layerMask)));
}

// The service stores which layers collide, the opposite of ignore, so the flag is inverted here
// and again in the getter below.
void Physics2D::IgnoreLayerCollision(WorldCore& w, int a, int b, bool ignore) { w.service<PhysicsWorld>().setLayerCollision(a, b, !ignore); }

bool Physics2D::GetIgnoreLayerCollision(WorldCore& w, int a, int b) { return !w.service<PhysicsWorld>().settings().collides(a, b); }

vec2 Physics2D::gravity(WorldCore& w) { return w.service<PhysicsWorld>().gravity(); }
void Physics2D::setGravity(WorldCore& w, vec2 g) { w.service<PhysicsWorld>().setGravity(g); }
bool Physics2D::queriesHitTriggers(WorldCore& w) { return w.service<PhysicsWorld>().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(WorldCore& w, bool on) { w.service<PhysicsWorld>().queriesHitTriggers = on; }

}  // namespace eng
