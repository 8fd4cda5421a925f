#pragma once
// Reading the effects' values from scene files: particle modules, curves, gradients,
// number ranges and animator controllers (inline or from assets/animations/NAME.json; the
// format is in assets/animations/README.md).
#include <typeindex>
#include <unordered_map>

#include "engine/assets/component_kind.h"

namespace eng {

void addEffectDecoders(std::unordered_map<std::type_index, Decoder>& table);

}  // namespace eng
