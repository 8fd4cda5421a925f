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

RaycastHit2D PhysicsWorld::raycast(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> all = raycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
  sync();
  hits.reserve(8);  // one allocation for the usual few hits
  const vec2 dir = direction / len;
  const float reach = std::min(distance, kLongestRay);
  struct Callback final : b2RayCastCallback {
    b2Vec2 origin;
    uint32_t mask;
    bool triggers;
    float reach;
    std::vector<RaycastHit2D>* hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(f);
      if (!c) return -1;
      if (f->IsSensor() && !triggers) return -1;
      if (!admits(mask, c->gameObject().layer)) return -1;
      if (f->TestPoint(origin)) return -1;  // the ray starts inside it
      RaycastHit2D h;
      h.collider = Ref<Collider2D>(c);
      h.rigidbody = Ref<Rigidbody2D>(Access::link(*c).bodyOwner);
      h.point = fromB2(point);
      h.normal = fromB2(normal);
      h.fraction = fraction;
      h.distance = fraction * reach;
      hits->push_back(h);
      return 1;  // every hit; sorted below
    }
  } cb;
  cb.origin = toB2(origin);
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.reach = reach;
  cb.hits = &hits;
  impl_->b2w.RayCast(&cb, toB2(origin), toB2(origin + dir * reach));
  // Nearest first, hits at the same distance in the order Box2D found them. A ray meets a
  // few shapes: sorted in place, where std::stable_sort would ask for a buffer.
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j) std::swap(hits[j], hits[j - 1]);
  return hits;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  sync();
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
