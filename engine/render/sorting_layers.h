#pragma once
// The project's sorting layers, back to front. Renderers name their layer; a name that is
// not in the list draws on "Default".
#include <array>
#include <optional>
#include <string_view>

namespace eng {

class SortingLayers {
 public:
  // Back to front. Ids are positions in this list.
  static constexpr std::array<std::string_view, 5> kNames = {"Background", "Default", "Work", "Drag", "Front"};
  static constexpr int kDefault = 1;

  static int count() { return static_cast<int>(kNames.size()); }
  // The id of a layer name, or nothing when the project has no such layer.
  static std::optional<int> idOf(std::string_view name);
  // Drawing rank of a layer name: its id, or the id of "Default" for unknown names.
  static int rankOf(std::string_view name) { return idOf(name).value_or(kDefault); }
  static std::string_view nameOf(int id);  // "" for an id outside the list
};

}  // namespace eng
