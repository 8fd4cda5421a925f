/*
 * Looks up a script class's registered fields and methods by name, creates instances through the
 * stored factory, and converts a loosely typed argument to the kind a method takes. The wrappers
 * made by ScriptTypeBuilder::method call the argAs functions just before the method itself.
 */
#include "engine/core/script_type.h"

#include <cmath>

#include "engine/core/script.h"

namespace eng {

const MethodInfo* ScriptType::method(std::string_view n) const {
  for (const auto& m : methods_)
    if (m.name == n) return &m;
  return nullptr;
}

const FieldInfo* ScriptType::field(std::string_view n) const {
  for (const auto& f : fields_)
    if (f.name == n) return &f;
  return nullptr;
}

std::unique_ptr<Script> ScriptType::create() const { return std::unique_ptr<Script>(factory_()); }

namespace detail {

float argAsFloat(const MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  return 0.0f;
}

int argAsInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast
  // would give 2 and -2.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return 0;
}

bool argAsBool(const MethodArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0;
  return false;
}

std::string argAsString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}

}  // namespace detail
}  // namespace eng
