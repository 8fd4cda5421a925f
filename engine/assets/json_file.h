#pragma once
// Reads the JSON files of the game's data (scenes, prefabs, the build list). Comments are
// allowed. A file that cannot be read or is not JSON is one SceneError naming the file and,
// for bad JSON, the line and column.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json readJsonFile(const std::string& path);
// The same for text already in memory; `file` names it in errors.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

}  // namespace eng
