/*
 * Keeps an object's own state and components, and tells the world about changes that reach beyond
 * the object. Setters store the new value before they notify, so the world sees the new state, and
 * they return early when nothing changes, so no notification is repeated.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/script.h"
#include "engine/core/world_core.h"

namespace eng {

GameObject::GameObject(WorldCore& world, std::string n) : name(std::move(n)), transform(*this), world_(&world) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->onActiveChanged(*this);
}

void GameObject::setLayer(int l) {
  if (layer_ == l) return;
  layer_ = l;
  world_->onTakingPartChanged(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
  // Taken before the move below, which leaves c empty.
  Component& ref = *c;
  c->owner_ = this;
  components_.push_back(std::move(c));
  // Comes last, so the component already has its owner and its place in the list when the world
  // hears of it.
  world_->onComponentAdded(*this, ref);
  return ref;
}

void GameObject::removeComponent(Component& c) {
  // Erasing the entry destroys the component, so the caller's reference dangles afterwards; a
  // component of another object is left alone.
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != components_.end()) components_.erase(it);
}

GameObject* GameObject::childNamed(std::string_view n) const {
  for (Transform* t : transform.children())
    if (t->gameObject().name == n) return &t->gameObject();
  return nullptr;
}

std::string GameObject::path() const {
  std::string p = name;
  for (const Transform* t = transform.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

Transform& Component::transform() const { return owner_->transform; }
WorldCore& Component::core() const { return owner_->core(); }
// typeid on *this gives the most derived class, so subclasses get their own name without
// overriding this.
std::string Component::typeName() const { return prettyTypeName(typeid(*this).name()); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  onEnabledChanged();
  if (auto* s = dynamic_cast<Script*>(this)) core().onScriptEnabledChanged(*s);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

}  // namespace eng
