#pragma once
// Reading field values from scene files: numbers, strings, bools, vectors [x, y(, z)],
// colours ([r, g, b(, a)] in 0..1 or "#rrggbb(aa)"), rectangles, clips and sprites by asset
// name, materials, the engine's enums by name (eases, loop types, tween kinds, image types,
// text alignments, ad positions), references {"ref": "path"}, button and slider bindings,
// and lists of any of these. Every decoder checks the value and says what it expected.
#include <initializer_list>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/component_kind.h"
#include "engine/assets/scene_error.h"

namespace eng {

// Reads `v` as a value of shape `type`. Throws BadValue naming what was expected.
Setter decodeValue(const FieldType& type, const nlohmann::json& v, ValueContext& cx);

// The engine's decoder for a plain value type, or nullptr.
const Decoder* builtinDecoder(std::type_index type);

// "the number 3", "the string \"abc\"", "a list of 2", "an object", "null", "true".
std::string describeJson(const nlohmann::json& v);
// "there is no layer \"X\" (layers: ...)" for a layer name the settings do not know.
std::string unknownLayer(const std::string& name, const PhysicsSettings& layers);
// Throws BadValue("expected <what>, got <describeJson(v)>").
[[noreturn]] void expectedKind(const std::string& what, const nlohmann::json& v);
// A JSON number as a float; throws BadValue when it is beyond what a float holds (a larger
// double would turn into infinity, and the physics and effects into NaN).
float floatOf(const nlohmann::json& number);
// Throws BadValue naming the first key of the object `v` that is not one of `keys`.
void onlyKeys(const nlohmann::json& v, std::initializer_list<const char*> keys);

// A setter that stores a copy of `value`.
template <class T>
Setter storeValue(T value) {
  return [value = std::move(value)](void* field, const BuildRefs&) { *static_cast<T*>(field) = value; };
}

// A decoder of a value written as one of these names; each name stores its setter's value.
Decoder namedValueDecoder(std::vector<std::pair<std::string, Setter>> names);

// A decoder of an enum E written by its names.
template <class E>
Decoder enumDecoder(const std::vector<std::pair<std::string, E>>& names) {
  std::vector<std::pair<std::string, Setter>> setters;
  setters.reserve(names.size());
  for (const auto& [n, e] : names) setters.emplace_back(n, storeValue(e));
  return namedValueDecoder(std::move(setters));
}

}  // namespace eng
