/*
 * Keeps the tree of transforms and converts between local and world space. Only local position,
 * rotation and scale are set; world values are derived by walking up parent_, and the world
 * setters convert back to local ones. Objects without a parent have their order held by the world
 * core, which is also told of every reparenting.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world_core.h"

namespace eng {

Transform& Transform::child(int index) const {
  if (index < 0 || index >= childCount())
    throw IndexOutOfRange("child " + std::to_string(index) + " of " + owner_->name + ", which has " +
                          std::to_string(childCount()) + " children");
  return *children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_->core().rootIndexOf(*owner_);
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) {
    owner_->core().setRootIndex(*owner_, index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts the siblings left after the removal: with A, B, C, moving A to 1 gives B, A,
  // C, and any index from 2 up puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

bool Transform::isChildOf(const Transform& other) const {
  // Starts at this transform itself, so a transform counts as its own child; setParent relies on
  // that to refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::detach() {
  if (!parent_) return;
  forgetWorld();
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // World values are read before detach(), because they depend on the old parent chain.
  const vec3 wp = position();
  const quat wr = rotation();
  const vec3 ws = lossyScale();
  const bool wasRoot = parent_ == nullptr;
  detach();
  forgetWorld();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  owner_->core().onReparented(*owner_, wasRoot);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    const vec3 ps = parent ? parent->lossyScale() : vec3(1.0f);
    // Dividing by the parent's scale keeps the world scale: 6 under a parent of 2 becomes a local
    // 3. An axis where the parent is 0 takes the world value undivided.
    setLocalScale(vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
}

mat4 Transform::localMatrix() const {
  // Built as translate * rotate * scale, so a point is scaled first, then rotated, then moved.
  mat4 m = glm::translate(mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::tellMoved() { owner_->core().onDrawnMoved(*owner_); }

void Transform::keepWorld() const {
  // The parents' first, so that a kept matrix always has kept ones above it (see forgetWorld).
  if (parent_ && !parent_->worldKept_) parent_->keepWorld();
  // Multiplied out from this transform up, as it always was, so that the kept value is the
  // very same as the one computed on demand.
  mat4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  world_ = m;
  worldKept_ = true;
}

vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The parent's matrix is enough, since a transform's own rotation and scale don't move its
  // origin.
  return vec3(parent_->localToWorld() * vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const vec3& world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  setLocalPosition(vec3(parent_->worldToLocal() * vec4(world, 1.0f)));
}

quat Transform::rotation() const {
  quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::setRotation(const quat& world) {
  // Solves parent * local = world for local; normalizing keeps rounding errors from building up in
  // the stored quaternion.
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

vec3 Transform::lossyScale() const {
  vec3 s = localScale_;
  // A product per axis that ignores rotations, so it is only approximate when a rotated child sits
  // under an unevenly scaled parent.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

vec3 Transform::transformPoint(const vec3& local) const { return vec3(localToWorld() * vec4(local, 1.0f)); }

vec3 Transform::inverseTransformPoint(const vec3& world) const {
  return vec3(worldToLocal() * vec4(world, 1.0f));
}

}  // namespace eng
