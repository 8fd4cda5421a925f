#pragma once
// Placeholder until the render model lands.
#include "engine/core/component.h"

namespace eng {

class Camera : public ComponentOf<Camera, Behaviour> {};

}  // namespace eng
