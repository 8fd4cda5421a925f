/*
 * Plays state machines of keyframed clips on the objects at and below an animator. advance() moves
 * the clock of the current state, poses the track targets, fires the events passed on the way, and
 * then takes at most one transition. Scripts steer it through named parameters, kept as floats in
 * values_, and through Play, which only marks the state: pose and events come with the next
 * advance. state_ is -1 until the default state is entered. values_ and bindings_ are filled on
 * first use, and setController drops both because they are indexed by the old controller's
 * parameters, states and tracks.
 */
#include "engine/fx/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/fx/fx_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/graphic.h"
#include "engine/render/ui/image.h"

namespace eng {

namespace {

// Bounds the loops that fireEvents walks for one step, so that a long step over a very short clip
// cannot stall the frame.
constexpr int kMaxPassesPerFrame = 1000;

const char* paramTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
  }
  return "";
}

// The keys around t: the first index and the share of the way to the next key.
void locate(const std::vector<Keyframe>& keys, float t, size_t& i, float& u) {
  // Needs at least one key, in order of time. With keys at 0, 1 and 3, t = 2 gives i = 1 and u =
  // 0.5. Outside the keys u stays 0, so the first or last key holds.
  i = 0;
  u = 0;
  if (t <= keys.front().time) return;
  if (t >= keys.back().time) {
    i = keys.size() - 1;
    return;
  }
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  u = span > 0 ? (t - keys[i].time) / span : 0.0f;
}

vec4 sampleLinear(const std::vector<Keyframe>& keys, float t) {
  size_t i;
  float u;
  locate(keys, t, i, u);
  if (u <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * u;
}

const Keyframe& sampleStep(const std::vector<Keyframe>& keys, float t) {
  size_t i;
  float u;
  locate(keys, t, i, u);
  return keys[i];
}

}  // namespace

// A copy plays from its default state and finds its tracks' objects below itself.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator, Behaviour>(o), controller(o.controller), speed(o.speed), values_(o.values_) {}

void Animator::setController(AnimatorControllerRef c) {
  controller = std::move(c);
  state_ = -1;
  time_ = 0;
  fresh_ = true;
  values_.clear();
  bindings_.clear();
}

// Shown again, the animator starts over in its default state, unless a state was played
// since it last ran (by a script waking with the object, or before showing it).
void Animator::onActivated() {
  core().service<FxSystem>().add(*this);
  if (playedSinceAdvance_) return;
  state_ = -1;
  time_ = 0;
  fresh_ = true;
}

// Gives the index into values_, or -1 after logging a wrong name or type; without a controller it
// is -1 with no log. A caller may index values_ straight away, since ensureValues has run by then.
// orTrigger lets GetBool read a trigger as well.
int Animator::paramSlot(std::string_view name, ParameterType want, const char* op, bool orTrigger) const {
  if (!controller) return -1;
  const int i = controller->parameterIndex(name);
  const bool fits = i >= 0 && (controller->parameters[static_cast<size_t>(i)].type == want ||
                               (orTrigger && controller->parameters[static_cast<size_t>(i)].type == ParameterType::Trigger));
  if (!fits) {
    core().log().error("Animator on " + gameObject().name + ": " + op + " \"" + std::string(name) + "\": no " +
                        paramTypeName(want) + " parameter of that name");
    return -1;
  }
  ensureValues();
  return i;
}

void Animator::SetBool(std::string_view n, bool v) {
  if (int i = paramSlot(n, ParameterType::Bool, "SetBool"); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
  // Stays set over any number of frames until a transition that names it is taken or ResetTrigger
  // clears it.
  if (int i = paramSlot(n, ParameterType::Trigger, "SetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = paramSlot(n, ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = paramSlot(n, ParameterType::Int, "SetInteger"); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(v);
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = paramSlot(n, ParameterType::Float, "SetFloat"); i >= 0) values_[static_cast<size_t>(i)] = v;
}
bool Animator::GetBool(std::string_view n) const {
  const int i = paramSlot(n, ParameterType::Bool, "GetBool", true);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
int Animator::GetInteger(std::string_view n) const {
  const int i = paramSlot(n, ParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(std::lround(values_[static_cast<size_t>(i)])) : 0;
}
float Animator::GetFloat(std::string_view n) const {
  const int i = paramSlot(n, ParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

std::string_view Animator::currentState() const {
  if (!controller || controller->states.empty()) return {};
  // Before the first advance this names the state that advance would enter: the default one, or
  // the first state if the default is not found.
  const int s = state_ >= 0 ? state_ : std::max(controller->stateIndex(controller->defaultState), 0);
  return controller->states[static_cast<size_t>(s)].name;
}

float Animator::normalizedTime() const {
  // The time is not wrapped, so it counts loops: 5 seconds into a clip of length 2 gives 2.5. Exit
  // times are compared with this number and can therefore ask for several loops.
  if (!controller || state_ < 0) return 0;
  const float len = controller->states[static_cast<size_t>(state_)].clip.length;
  return len > 0 ? time_ / len : 0.0f;
}

void Animator::Play(std::string_view name) {
  const int i = controller ? controller->stateIndex(name) : -1;
  if (i < 0) {
    core().log().error("Animator on " + gameObject().name + ": Play of \"" + std::string(name) +
                        "\", a state it does not have");
    return;
  }
  enter(i);
  // Keeps onActivated from going back to the default state when the object is shown before the
  // next advance.
  playedSinceAdvance_ = true;
}

void Animator::enter(int s) {
  state_ = s;
  time_ = 0;
  fresh_ = true;
}

GameObject* Animator::trackTarget(size_t state, size_t track) {
  // Only the count of states is compared, so a new controller with as many states is noticed only
  // because setController empties bindings_.
  if (bindings_.size() != controller->states.size()) {
    bindings_.assign(controller->states.size(), {});
    for (size_t s = 0; s < controller->states.size(); ++s) bindings_[s].resize(controller->states[s].clip.tracks.size());
  }
  Binding& b = bindings_[state][track];
  if (!b.resolved) {
    // Set before the search so that a failed one is not repeated: a bad path is logged once, not
    // each frame. An object that appears under that path later is not picked up while the binding
    // stands.
    b.resolved = true;
    const std::string& path = controller->states[state].clip.tracks[track].path;
    GameObject* o = &gameObject();
    size_t at = 0;
    while (o && at < path.size()) {
      const size_t slash = path.find('/', at);
      const std::string_view seg = std::string_view(path).substr(at, slash == std::string::npos ? std::string::npos : slash - at);
      // Walks one child per segment, so "Arm/Hand" is the child Hand of the child Arm. An empty
      // path ends at the animator's own object.
      if (!seg.empty()) o = o->childNamed(seg);
      at = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (!o)
      core().log().error("Animator on " + gameObject().name + ": state \"" + controller->states[state].name +
                          "\" animates \"" + path + "\", which is not below it");
    b.target = Ref<GameObject>(o);
  }
  return b.target.get();
}

void Animator::apply(const AnimatorState& s, float t) {
  // The index comes from the address, so s must be an element of this controller's states, not a
  // copy.
  const size_t si = static_cast<size_t>(&s - controller->states.data());
  for (size_t ti = 0; ti < s.clip.tracks.size(); ++ti) {
    const AnimationTrack& track = s.clip.tracks[ti];
    if (track.keys.empty()) continue;
    GameObject* o = trackTarget(si, ti);
    if (!o) continue;
    switch (track.property) {
      case TrackProperty::LocalPosition: o->transform.setLocalPosition(vec3(sampleLinear(track.keys, t))); break;
      // Angles are blended as numbers before the conversion: halfway from 0 to 350 is 175, not the
      // short way round through -5.
      case TrackProperty::LocalRotation: o->transform.setLocalRotation(eulerToQuat(vec3(sampleLinear(track.keys, t)))); break;
      case TrackProperty::LocalScale: o->transform.setLocalScale(vec3(sampleLinear(track.keys, t))); break;
      case TrackProperty::Color: {
        const vec4 c = sampleLinear(track.keys, t);
        const Color col(c.x, c.y, c.z, c.w);
        if (auto* r = o->findComponent<SpriteRenderer>()) r->color = col;
        else if (auto* g = o->findComponent<Graphic>()) g->color = col;
        break;
      }
      case TrackProperty::Sprite: {
        const SpriteRef& sp = sampleStep(track.keys, t).sprite;
        if (auto* r = o->findComponent<SpriteRenderer>()) r->sprite = sp;
        else if (auto* img = o->findComponent<Image>()) img->sprite = sp;
        break;
      }
      case TrackProperty::Active: {
        const bool on = sampleStep(track.keys, t).value.x != 0;
        // Called only on a change, so the track does not ask for the same activation again each
        // frame.
        if (o->activeSelf() != on) o->SetActive(on);
        break;
      }
    }
  }
}

// from and to are unwrapped state times. With a looping clip of length 1, an event at 0.25 and a
// step from 0.9 to 2.3, passes 0 to 2 are tried and the event fires twice, at 1.25 and 2.25.
void Animator::fireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
  const AnimationClip& clip = s.clip;
  if (clip.events.empty()) return;
  const float len = clip.length;
  // Copies: a called method may replace the controller.
  std::vector<AnimationEvent> due;
  // The start is left out because the step before already covered it; otherwise an event on the
  // border would fire twice. A state just entered has no step before, so includeFrom lets its
  // events at time 0 fire.
  auto inWindow = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!clip.loop || len <= 0) {
    // The state time runs on past the end of a clip that does not loop, so each event falls into
    // one window only and is not fired again.
    for (const AnimationEvent& e : clip.events)
      if (e.time <= len && inWindow(e.time)) due.push_back(e);
  } else {
    const int first = static_cast<int>(std::floor(from / len));
    // Events of passes beyond the cap are dropped, not put off to the next frame.
    const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxPassesPerFrame);
    for (int k = first; k <= last; ++k)
      for (const AnimationEvent& e : clip.events) {
        const float at = static_cast<float>(k) * len + e.time;
        if (inWindow(at)) due.push_back(e);
      }
  }
  Ref<Animator> self(this);
  for (const AnimationEvent& e : due) {
    // A called method may destroy this animator; the remaining events are then given up before any
    // member is touched.
    if (!self) return;
    bool found = false;
    for (Script* sc : gameObject().findComponents<Script>()) {
      const MethodInfo* m = sc->scriptType().method(e.method);
      if (!m) continue;
      // Every script on the object with the method is called, and one that throws still counts as
      // found.
      found = true;
      core().guard(*sc, "animation event " + e.method, [&] { m->call(*sc, e.arg); });
    }
    if (!found)
      core().log().error("Animator on " + gameObject().name + ": animation event \"" + e.method +
                          "\", which no script of " + gameObject().name + " has");
  }
}

// All conditions must hold, and an empty list does. An unknown parameter makes the transition fail
// without a log. Equals and NotEqual compare floats exactly.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const Condition& c : t.conditions) {
    const int i = controller->parameterIndex(c.parameter);
    if (i < 0) return false;
    const float v = static_cast<size_t>(i) < values_.size() ? values_[static_cast<size_t>(i)]
                                                            : controller->parameters[static_cast<size_t>(i)].defaultValue;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only for the transition that is taken, so a trigger whose other conditions fail stays set
// for a later frame.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const Condition& c : t.conditions) {
    const int i = controller->parameterIndex(c.parameter);
    if (i >= 0 && controller->parameters[static_cast<size_t>(i)].type == ParameterType::Trigger &&
        static_cast<size_t>(i) < values_.size())
      values_[static_cast<size_t>(i)] = 0;
  }
}

void Animator::ensureValues() const {
  // Only the count is compared, so setController has to clear values_, or a new controller with as
  // many parameters would start with the old values.
  if (values_.size() == controller->parameters.size()) return;
  values_.clear();
  for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.defaultValue);
}

void Animator::advance(float dt) {
  if (!controller || controller->states.empty() || dt <= 0) return;
  // Cleared before the events run, so that a Play made by one of them counts as new.
  playedSinceAdvance_ = false;
  ensureValues();
  if (state_ < 0) enter(std::max(controller->stateIndex(controller->defaultState), 0));
  AnimatorControllerRef keep = controller;  // the clip stays alive while its events run
  const int playing = state_;
  const AnimatorState& s = controller->states[static_cast<size_t>(state_)];
  const float from = time_;
  // time_ never runs backwards: a negative speed holds the state still.
  time_ += std::max(dt * speed * s.speed, 0.0f);
  const float len = s.clip.length;
  // At 5 seconds a clip of length 2 is sampled at 1 if it loops and at its end, 2, if it does not.
  const float clipTime = len <= 0 ? 0 : s.clip.loop ? std::fmod(time_, len) : std::min(time_, len);
  apply(s, clipTime);
  const bool includeFrom = fresh_;
  // Cleared before the events, since a Play inside one sets it again for the state it enters.
  fresh_ = false;
  fireEvents(s, from, time_, includeFrom);
  // An event that played a state, or replaced the controller, has the last word.
  if (controller != keep || state_ != playing) return;

  const std::string_view current = s.name;
  // The first pass tries transitions with an empty from, which apply in any state and so win over
  // those of the current state. Within a pass the controller's order decides.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller->transitions) {
      if (pass == 0 ? !t.from.empty() : t.from != current) continue;
      const int to = controller->stateIndex(t.to);
      // A transition from any state must not re-enter the current one, or it would restart it each
      // frame while its conditions hold. One that names its from state may lead back to itself.
      if (to < 0 || (pass == 0 && to == state_)) continue;
      // With neither an exit time nor a condition there is nothing to wait for, and such a
      // transition is never taken.
      if (!t.hasExitTime && t.conditions.empty()) continue;
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      consumeTriggers(t);
      enter(to);
      // Shows the first pose of the new state in this same frame; its events at time 0 wait for
      // the next advance.
      apply(controller->states[static_cast<size_t>(to)], 0);
      return;
    }
  }
}

}  // namespace eng
