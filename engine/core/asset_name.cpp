/*
 * Checks asset names by their text alone and returns the first fault found as a phrase, with an
 * empty string meaning the name is plain.
 */
#include "engine/core/asset_name.h"

namespace eng {

std::string plainAssetNameFault(std::string_view name) {
  if (name.empty()) return "it is empty";
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, do not compare as below 0x20.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "it holds a control character";
    if (c == '\\') return "it holds a backslash";
  }
  if (name.front() == '/') return "it starts at the root of the file system";
  size_t start = 0;
  while (true) {
    const size_t slash = name.find('/', start);
    const std::string_view seg = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return "it has an empty part (\"//\" or a trailing \"/\")";
    if (seg == "." || seg == "..") return "it leaves its folder (\"" + std::string(seg) + "\")";
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
}

std::string fontNameFault(std::string_view name) {
  if (std::string fault = plainAssetNameFault(name); !fault.empty()) return fault;
  std::string joined;
  for (char c : name)
    if (c != ' ') joined += c;
  // Removing spaces can create a fault: ". ." passes as written but becomes "..", and "a/ /b"
  // becomes "a//b".
  if (std::string fault = plainAssetNameFault(joined); !fault.empty()) return "without its spaces " + fault;
  return {};
}

bool isPlainAssetName(std::string_view name) { return plainAssetNameFault(name).empty(); }

}  // namespace eng
