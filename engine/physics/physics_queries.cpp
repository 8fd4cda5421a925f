// Ray casts and point queries of the physics world. Each brings the Box2D world up to date
// first (what moved or changed since the last sync), so it sees the scene as it is now.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_impl.h"

namespace eng {

using physics_detail::Access;
using physics_detail::colliderOf;
using physics_detail::fromB2;
using physics_detail::toB2;

namespace {

constexpr float kLongestRay = 1.0e5f;

bool admits(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace

namespace {

// The hits of one ray under the rules of Physics2D::Raycast: every one into `hits`, or, with
// `nearest`, only the nearest (the first found among hits at the same distance) into `best`,
// the ray clipped at it so that Box2D looks no further.
struct RayHits final : b2RayCastCallback {
  b2Vec2 origin;
  uint32_t mask;
  bool triggers;
  float reach;
  bool nearest;
  std::vector<RaycastHit2D>* hits = nullptr;
  bool found = false;
  RaycastHit2D best;

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = colliderOf(f);
    if (!c) return -1;
    if (f->IsSensor() && !triggers) return -1;
    if (!admits(mask, c->gameObject().layer)) return -1;
    if (f->TestPoint(origin)) return -1;  // the ray starts inside it
    if (nearest && found && !(fraction < best.fraction)) return best.fraction;
    RaycastHit2D h;
    h.collider = Ref<Collider2D>(c);
    h.rigidbody = Ref<Rigidbody2D>(Access::link(*c).bodyOwner);
    h.point = fromB2(point);
    h.normal = fromB2(normal);
    h.fraction = fraction;
    h.distance = fraction * reach;
    if (nearest) {
      found = true;
      best = h;
      return fraction;
    }
    hits->push_back(h);
    return 1;  // every hit; sorted afterwards
  }
};

}  // namespace

bool PhysicsWorld::castRay(vec2 origin, vec2 direction, float distance, uint32_t layerMask, RaycastHit2D* nearest,
                           std::vector<RaycastHit2D>* all) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
  impl_->syncShapes();
  const vec2 dir = direction / len;
  const float reach = std::min(distance, kLongestRay);
  RayHits cb;
  cb.origin = toB2(origin);
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.reach = reach;
  cb.nearest = nearest != nullptr;
  cb.hits = all;
  impl_->b2w.RayCast(&cb, toB2(origin), toB2(origin + dir * reach));
  if (nearest) *nearest = cb.best;
  return true;
}

RaycastHit2D PhysicsWorld::raycast(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  castRay(origin, direction, distance, layerMask, &hit, nullptr);
  return hit;
}

int PhysicsWorld::raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask,
                             std::vector<RaycastHit2D>& hits) {
  hits.clear();
  if (hits.capacity() < 8) hits.reserve(8);  // once: room for the usual few hits
  if (!castRay(origin, direction, distance, layerMask, nullptr, &hits)) return 0;
  // Nearest first, hits at the same distance in the order Box2D found them. A ray meets a
  // few shapes: sorted in place, where std::stable_sort would ask for a buffer.
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j) std::swap(hits[j], hits[j - 1]);
  return static_cast<int>(hits.size());
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  raycastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  impl_->syncShapes();
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = colliderOf(f);
      if (c && (triggers || !f->IsSensor()) && admits(mask, c->gameObject().layer) && f->TestPoint(p))
        out->push_back(c);
      return true;
    }
  } cb;
  cb.p = toB2(point);
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.out = &out;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
  impl_->b2w.QueryAABB(&cb, box);
  // Oldest collider first, so the answer does not depend on Box2D's tree.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->handle().index < b->handle().index; });
  return out;
}

Collider2D* PhysicsWorld::overlapPoint(vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> all = overlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng
