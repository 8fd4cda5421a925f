#pragma once
// Reads the JSON files of the game's data (scenes, prefabs, the build list, animation
// controllers). Comments are allowed. A file that cannot be read or is not JSON is one
// SceneError naming the file and, for bad JSON, the line and column.
//
// Values nest at most kMaxDepth deep: the parser refuses anything deeper before it is
// built, so nothing that later walks a value (checks, messages, copies) can run out of
// stack however a file is written. That refusal, and a number beyond what a double holds,
// also name the object (for scene and prefab files) and the field where it happened.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

inline constexpr int kMaxJsonDepth = 256;

nlohmann::json readJsonFile(const std::string& path);
// The same for text already in memory; `file` names it in errors.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

}  // namespace eng
