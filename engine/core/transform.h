#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values
// are computed through the parent chain on demand; the local-to-world matrix is kept until
// this transform or one above it is written or moves in the hierarchy.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

// Told when a transform it watches is written (the physics world watches the transforms its
// bodies and colliders sit on, so that it looks only at what moved).
class TransformWatcher {
 public:
  virtual void transformWritten(int entry) = 0;
  virtual void transformGone(int entry) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() {
    if (watcher_) watcher_->transformGone(watchEntry_);
  }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // The local values, read-only; they are written through the setters below, which tell the
  // transform's watcher.
  const vec3& localPosition = localPosition_;
  const quat& localRotation = localRotation_;
  const vec3& localScale = localScale_;
  void setLocalPosition(const vec3& p) {
    localPosition_ = p;
    written();
  }
  void setLocalRotation(const quat& q) {
    localRotation_ = q;
    written();
  }
  void setLocalScale(const vec3& s) {
    localScale_ = s;
    written();
  }

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }

  // Moves this transform under `parent` (nullptr: to the root). With worldPositionStays
  // the world position, rotation and scale are kept; otherwise the local values are.
  void setParent(Transform* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws IndexOutOfRange for an index outside 0..childCount()-1.
  Transform& child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);  // clamped to the sibling range
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform& other) const;  // true for itself too

  mat4 localMatrix() const;
  // Kept between writes: the same value as multiplying the chain out each time.
  mat4 localToWorld() const {
    if (!worldKept_) keepWorld();
    return world_;
  }
  // Moves on each time the local-to-world matrix that was last read can have changed (this
  // transform or one above it written or re-parented): whoever keeps something computed from
  // the matrix keeps this beside it.
  uint32_t worldVersion() const { return worldVersion_; }
  // From then on, each time the world matrix can have changed (as worldVersion moves on),
  // the world hears of it (WorldCore::onDrawnMoved): the drawer keeps boxes of what is drawn.
  void tellWhenMoved() { tellWhenMoved_ = true; }
  mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  vec3 position() const;
  void setPosition(const vec3& world);
  quat rotation() const;
  void setRotation(const quat& world);
  vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  vec3 localEulerAngles() const { return quatToEuler(localRotation); }
  void setLocalEulerAngles(const vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }
  vec3 lossyScale() const;

  vec3 transformPoint(const vec3& local) const;
  vec3 inverseTransformPoint(const vec3& world) const;
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

 // The watcher told of writes, and its entry for this transform (one watcher at a time).
  void watch(TransformWatcher* w, int entry) {
    watcher_ = w;
    watchEntry_ = entry;
  }
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class WorldCore;
  void detach();
  void written() {
    forgetWorld();
    if (watcher_) watcher_->transformWritten(watchEntry_);
  }
  // A kept matrix implies kept matrices all the way up, so forgetting stops at the first
  // transform that has none kept: nothing below it has one either.
  void forgetWorld() {
    if (!worldKept_) return;
    worldKept_ = false;
    ++worldVersion_;
    if (tellWhenMoved_) tellMoved();
    for (Transform* c : children_) c->forgetWorld();
  }
  void keepWorld() const;
  void tellMoved();

  vec3 localPosition_{0.0f};
  quat localRotation_{glm::identity<quat>()};
  vec3 localScale_{1.0f};
  mutable mat4 world_{1.0f};
  mutable bool worldKept_ = false;
  bool tellWhenMoved_ = false;
  uint32_t worldVersion_ = 0;
  TransformWatcher* watcher_ = nullptr;
  int watchEntry_ = -1;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
