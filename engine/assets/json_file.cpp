#include "engine/assets/json_file.h"

#include <fstream>
#include <sstream>

#include "engine/assets/scene_error.h"

namespace eng {

nlohmann::json parseJsonText(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // Line and column of the byte where parsing stopped (e.byte counts from 1).
    const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // nlohmann's message after its "parse error at line L, column C: " prefix.
    std::string what = e.what();
    if (const size_t at = what.find(": ", what.find("parse error")); at != std::string::npos) what = what.substr(at + 2);
    throw SceneError(file, "", "", "malformed JSON at line " + std::to_string(line) + ", column " +
                                       std::to_string(column) + ": " + what);
  }
}

nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path, "", "", "the file cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str(), path);
}

}  // namespace eng
