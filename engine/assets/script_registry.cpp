/*
 * Holds the script classes and extra value decoders that scene files draw on: class lookups share
 * one linear search by name, and decoder lookups try the registry's own table before the engine's.
 */
#include "engine/assets/script_registry.h"

#include <stdexcept>

#include "engine/tween/tween_animation.h"

namespace eng {

// The engine's own scripts come with every registry.
ScriptRegistry::ScriptRegistry() { add<TweenAnimation>(); }

ScriptRegistry& ScriptRegistry::add(const ScriptType& type) {
  // Both checks come before the push, so a refused class leaves the registry as it was.
  if (find(type.name()) || engineComponentKind(type.name()))
    throw std::logic_error("the script class name \"" + type.name() + "\" is registered twice");
  kinds_.push_back(std::make_unique<ComponentKind>(scriptKind(type)));
  return *this;
}

ScriptRegistry& ScriptRegistry::addDecoder(std::type_index type, Decoder d) {
  // Assignment replaces an earlier decoder for the same type, where an insert would keep the old
  // one.
  decoders_[type] = std::move(d);
  return *this;
}

const ScriptType* ScriptRegistry::find(std::string_view name) const {
  const ComponentKind* k = kind(name);
  return k ? k->script : nullptr;
}

const ComponentKind* ScriptRegistry::kind(std::string_view name) const {
  for (const auto& k : kinds_)
    if (k->name == name) return k.get();
  return nullptr;
}

const Decoder* ScriptRegistry::decoder(std::type_index type) const {
  auto it = decoders_.find(type);
  return it != decoders_.end() ? &it->second : builtinDecoder(type);
}

std::vector<std::string> ScriptRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& k : kinds_) out.push_back(k->name);
  return out;
}

}  // namespace eng
