#pragma once
// A collider of 3D physics. The engine's physics is 2D and makes none of these, so
// Script::OnTriggerEnter(Collider&) is never raised; the type lets a script written for 3D
// contacts read the other side's object.
#include "engine/core/component.h"

namespace eng {

class Collider : public Behaviour {};

}  // namespace eng
