/*
 * Teaches the script registry to read a Building from JSON in two stages: the parts are decoded
 * once into setters, and the returned setter later writes them into a Building's fields.
 */
#include "game/missions/firetruck/Building.h"

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/value_decoders.h"

namespace rt {

void Building::registerDecoder(eng::ScriptRegistry& r) {
  r.addDecoder(std::type_index(typeid(Building)), [](const nlohmann::json& v, eng::ValueContext& cx) -> eng::Setter {
    if (!v.is_object()) eng::expectedKind("an object with \"main\", \"Rooms\" and \"Fire\"", v);
    eng::onlyKeys(v, {"main", "Rooms", "Fire"});
    auto part = [&](const char* key, const eng::FieldType& type) -> eng::Setter {
      // A missing key gives an empty setter, so that field keeps the value it had.
      if (!v.contains(key)) return {};
      return eng::decodeValue(type, v.at(key), cx);
    };
    eng::Setter main = part("main", eng::fieldTypeOf<eng::Ref<eng::GameObject>>());
    eng::Setter rooms = part("Rooms", eng::fieldTypeOf<eng::List<eng::Ref<eng::GameObject>>>());
    eng::Setter fire = part("Fire", eng::fieldTypeOf<eng::List<eng::Ref<eng::GameObject>>>());
    // The setters are captured by value because this lambda outlives the decoder call.
    return [main, rooms, fire](void* field, const eng::BuildRefs& refs) {
      Building& b = *static_cast<Building*>(field);
      if (main) main(&b.main, refs);
      if (rooms) rooms(&b.Rooms, refs);
      if (fire) fire(&b.Fire, refs);
    };
  });
}

}  // namespace rt
