#pragma once
// Plays the states of an AnimatorController on its object and the objects below it.
//
// Each frame (step 7) an enabled animator on an active object advances its state's time by
// dt * speed * the state's speed, sets every track's property to its value at that time,
// fires the events the time passed (each once per pass of the clip, also across the wrap of
// a looping clip) and then takes the first transition whose conditions hold: any-state
// transitions first, then the current state's, in file order. A transition switches at
// once and consumes the triggers it tested. A disabled animator stays frozen where it is.
// When its object becomes active again, the animator starts over in its default state
// (unless a state was played since it last ran); parameters keep their values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fx/animator_controller.h"

namespace eng {

class GameObject;

class Animator : public ComponentOf<Animator, Behaviour> {
 public:
  Animator() = default;
  Animator(const Animator& o);

  AnimatorControllerRef controller;
  float speed = 1;

  void setController(AnimatorControllerRef c);

  // Jumps to a state from its start. An unknown name is one log line.
  void Play(std::string_view stateName);
  // Parameters. An unknown name (or one of another type) is one log line; getters read 0.
  // GetBool also reads a trigger (set and not yet consumed).
  void SetBool(std::string_view name, bool v);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int v);
  void SetFloat(std::string_view name, float v);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool triggerSet(std::string_view name) const { return GetBool(name); }

  // The state playing ("" without a controller), its time in seconds and in clip lengths.
  std::string_view currentState() const;
  bool isInState(std::string_view name) const { return currentState() == name; }
  float stateTime() const { return time_; }
  float normalizedTime() const;

  // Advances by dt seconds of game time (called by the frame).
  void advance(float dt);
  void onActivated() override;

 private:
  struct Binding {
    Ref<GameObject> target;
    bool resolved = false;
  };
  int paramSlot(std::string_view name, ParameterType want, const char* op, bool orTrigger = false) const;
  void enter(int state);
  void apply(const AnimatorState& s, float clipTime);
  void fireEvents(const AnimatorState& s, float from, float to, bool includeFrom);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  void ensureValues() const;
  GameObject* trackTarget(size_t state, size_t track);

  int state_ = -1;
  float time_ = 0;
  bool fresh_ = true;  // events at the state's time 0 not yet fired
  bool playedSinceAdvance_ = false;
  mutable std::vector<float> values_;  // one per controller parameter, made on first use
  std::vector<std::vector<Binding>> bindings_;  // per state, per track
};

}  // namespace eng
