/*
 * Linear exact-match searches over a controller's states and parameters; when entries share a
 * name, the lowest index wins.
 */
#include "engine/fx/animator_controller.h"

namespace eng {

int AnimatorController::stateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
