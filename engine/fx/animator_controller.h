#pragma once
// What an animator plays: states by name, each a clip of keyframed tracks and timed events,
// the parameters its transitions test, and the transitions. Shared and immutable once
// loaded; animators hold one by AnimatorControllerRef.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/script_type.h"
#include "engine/render/sprite.h"

namespace eng {

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Sprite, Color, Active };

struct Keyframe {
  float time = 0;         // seconds into the clip
  vec4 value{0.0f};       // xyz for position/rotation (Euler degrees)/scale, rgba for colour, x != 0 for active
  SpriteRef sprite;       // for sprite tracks
};

// One property of the animator's object ("" path) or of an object below it ("Arm/Hand").
// Position, rotation, scale and colour are linear between keys; sprite and active hold the
// last key passed (a step). Before the first key the first key's value holds.
struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::LocalPosition;
  std::vector<Keyframe> keys;  // in increasing time
};

// Calls `method` (with `arg`, when given) on the scripts of the animator's object when the
// clip passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string method;
  MethodArg arg;
};

struct AnimationClip {
  float length = 1;  // seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in increasing time
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

enum class ParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class ConditionMode {
  If,       // bool true, or trigger set
  IfNot,    // bool false
  Greater,  // int or float greater than threshold
  Less,
  Equals,   // int or float equal to threshold
  NotEqual,
};

struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// From a state (or from any state, when `from` is empty) to `to`, when every condition holds
// and, with an exit time, once the state's normalized time (1 = one clip length) reaches it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  // Index of a state or parameter by name, or -1.
  int stateIndex(std::string_view n) const;
  int parameterIndex(std::string_view n) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace eng
