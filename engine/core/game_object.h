#pragma once
// A node of the running scene: name, tag, layer, active flag, transform, children (through
// the transform) and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class World;
class WorldCore;

class GameObject final : public Object {
 public:
  GameObject(WorldCore& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  // 0..31, read-only; set through setLayer.
  const int& layer = layer_;
  void setLayer(int layer);
  Transform transform;

  // The world with its subsystems, for game scripts; it is defined with World
  // (engine/world/), and code in core and the subsystems uses core().
  World& world() const;
  WorldCore& core() const { return *world_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation calls Awake/OnEnable of the scripts below that become active; deactivation
  // calls OnDisable and stops their timed sequences.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component constructed from args. On an active object outside a scene build,
  // a script's Awake and OnEnable run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

  // The first component of type T on this object, or an empty Ref.
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>(findComponent<T>());
  }
  template <class T>
  T* findComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its subtree depth first; includeInactive as named.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return Ref<T>(findInSubtree<T>(*this, includeInactive));
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (T* c = t->gameObject().findComponent<T>()) return Ref<T>(c);
    return {};
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Child by name (direct children only), or nullptr.
  GameObject* childNamed(std::string_view n) const;
  // "Root/Child/Grandchild" of this object.
  std::string path() const;

  bool persistent() const { return persistent_; }
  // Increases with each object the world makes: the world's own order of its objects.
  uint64_t creationNumber() const { return creationNumber_; }
  // True while the object is being removed (its OnDestroy calls are running or done).
  bool isBeingDestroyed() const { return dying_; }

 private:
  friend class WorldCore;
  Component& attach(std::unique_ptr<Component> c);
  void removeComponent(Component& c);
  template <class T>
  static T* findInSubtree(const GameObject& o, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy_) return nullptr;
    if (T* c = o.findComponent<T>()) return c;
    for (Transform* ch : o.transform.children())
      if (T* c = findInSubtree<T>(ch->gameObject(), includeInactive)) return c;
    return nullptr;
  }

  WorldCore* world_;
  int layer_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  bool dying_ = false;
  bool inBatch_ = false;  // created during a scene build or copy that has not finished
  size_t slot_ = 0;       // where it stands in the world's list of objects
  uint64_t creationNumber_ = 0;
};

}  // namespace eng
