#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values
// are computed through the parent chain on demand.
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  vec3 localPosition{0.0f};
  quat localRotation{glm::identity<quat>()};
  vec3 localScale{1.0f};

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
  mat4 localToWorld() const;
  mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  vec3 position() const;
  void setPosition(const vec3& world);
  quat rotation() const;
  void setRotation(const quat& world);
  vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  vec3 localEulerAngles() const { return quatToEuler(localRotation); }
  void setLocalEulerAngles(const vec3& degrees) { localRotation = eulerToQuat(degrees); }
  vec3 lossyScale() const;

  vec3 transformPoint(const vec3& local) const;
  vec3 inverseTransformPoint(const vec3& world) const;
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

 private:
  friend class WorldCore;
  void detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
