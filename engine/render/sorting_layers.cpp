/*
 * Maps layer names to ids and back, an id being the index in kNames: "Drag" gives 3.
 */
#include "engine/render/sorting_layers.h"

namespace eng {

std::optional<int> SortingLayers::idOf(std::string_view name) {
  for (int i = 0; i < count(); ++i)
    if (kNames[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}

std::string_view SortingLayers::nameOf(int id) {
  return id >= 0 && id < count() ? kNames[static_cast<size_t>(id)] : std::string_view{};
}

}  // namespace eng
