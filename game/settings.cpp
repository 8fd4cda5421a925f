#include "game/settings.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace rt {

namespace {

std::string requireString(const nlohmann::json& j, const char* field, const std::string& path) {
  auto it = j.find(field);
  if (it == j.end()) throw std::runtime_error(path + ": the field \"" + field + "\" is missing");
  if (!it->is_string()) throw std::runtime_error(path + ": the field \"" + field + "\" must be a string");
  return it->get<std::string>();
}

}  // namespace

GameSettings loadSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
  if (j.is_discarded()) throw std::runtime_error(path + ": is not valid JSON");
  if (!j.is_object()) throw std::runtime_error(path + ": must hold one JSON object");
  GameSettings s;
  s.packageIdentifier = requireString(j, "packageIdentifier", path);
  return s;
}

}  // namespace rt
