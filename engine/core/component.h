#pragma once
// Components hang on scene objects: engine components (sprites, buttons, audio sources,
// cameras) and game scripts. A component is owned by its object.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class World;
class WorldCore;

// Old handle -> new object, built when an object tree is copied, so that references
// inside the copy that pointed into the original point into the copy.
class RefRemap {
 public:
  void add(Handle from, Object* to) { map_[from.key()] = to; }
  Object* find(Handle from) const {
    auto it = map_.find(from.key());
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<uint64_t, Object*> map_;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}  // a copy belongs to no object yet
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  bool hasObject() const { return owner_ != nullptr; }  // false until it is added to one
  Transform& transform() const;
  // See GameObject::world() and core().
  World& world() const;
  WorldCore& core() const;

  // Class name for logs and scene files.
  virtual std::string typeName() const;
  // A copy of this component with the same settings (used when an object tree is copied).
  virtual std::unique_ptr<Component> clone() const = 0;
  // Points references into the copied tree (see RefRemap).
  virtual void remapRefs(const RefRemap&) {}
  // For engine components (scripts have their own entry points): the object became active
  // in the hierarchy. Runs when the scene build or copy that made the component ends, when
  // it is added to an active object, and each time its object is activated again.
  virtual void onActivated() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Implements clone() for a component class D.
template <class D, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override { return std::make_unique<D>(static_cast<const D&>(*this)); }
};

// A component that can be switched on and off. For scripts, switching calls OnEnable and
// OnDisable when the object is active.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  virtual void onEnabledChanged() {}

 private:
  bool enabled_ = true;
};

// Applies a RefRemap to a Ref<T> field.
template <class R>
void remapRef(R& ref, const RefRemap& m) {
  using T = std::remove_pointer_t<decltype(ref.get())>;
  if (Object* o = m.find(ref.handle())) ref = R(static_cast<T*>(o));
}

}  // namespace eng
