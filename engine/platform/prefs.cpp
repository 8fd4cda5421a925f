// Placeholder: in-memory store until the durable file store lands.
#include "engine/platform/prefs.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace eng {

Prefs::Prefs(std::string dataDir, Log& log, Trace& trace) : dir_(std::move(dataDir)), log_(log), trace_(trace) {}
Prefs::~Prefs() = default;

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  trace_.event("pref", {{"key", key}, {"value", value}});
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  trace_.event("pref", {{"key", key}, {"value", value}});
}

void Prefs::load() {}
void Prefs::persist() {}

}  // namespace eng
