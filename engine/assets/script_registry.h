#pragma once
// Every script class a scene file may name, by its class name, and the value types beyond
// the engine's own that its fields hold (a game's enums). The game fills one registry at
// start-up (see game/registry.h); the scene loader reads it.
//
//   eng::ScriptRegistry r;
//   r.add<SoundManager>();                      // one line per script class
//   r.addEnum<Mode>({{"Race", Mode::Race}});    // an enum field written by name
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/component_kind.h"
#include "engine/assets/value_decoders.h"

namespace eng {

class ScriptRegistry {
 public:
  // Holds the engine's own scripts (TweenAnimation) from the start.
  ScriptRegistry();

  template <class T>
  ScriptRegistry& add() {
    return add(T::StaticType());
  }
  // Throws std::logic_error when another class of that name, or an engine component of
  // that name, is there already.
  ScriptRegistry& add(const ScriptType& type);

  template <class E>
  ScriptRegistry& addEnum(std::vector<std::pair<std::string, E>> names) {
    return addDecoder(std::type_index(typeid(E)), enumDecoder<E>(std::move(names)));
  }
  ScriptRegistry& addDecoder(std::type_index type, Decoder d);

  const ScriptType* find(std::string_view name) const;
  // The scene-file view of a registered class, or nullptr.
  const ComponentKind* kind(std::string_view name) const;
  // The decoder of a value type: the registry's own, else the engine's; nullptr if none.
  const Decoder* decoder(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::unique_ptr<ComponentKind>> kinds_;  // stable addresses for plans
  std::unordered_map<std::type_index, Decoder> decoders_;
};

}  // namespace eng
