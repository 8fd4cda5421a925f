/*
 * Turns the JSON for particle settings, curves, gradients and animator controllers into C++
 * values. A decoder fills a local struct that starts with its defaults, checks it as it goes, and
 * hands the finished copy to storeValue, so a value that fails never yields a Setter. Nested reads
 * run inside inPart with the key or index they concern, and checks made outside such a read set
 * BadValue::where themselves, so that an error can name its place. addEffectDecoders enters the
 * decoders in a table by C++ type; the small helpers at the top are shared by both halves.
 */
#include "engine/assets/fx_decoders.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/json_file.h"
#include "engine/assets/scene_error.h"
#include "engine/assets/value_decoders.h"
#include "engine/core/asset_name.h"
#include "engine/fx/animator_controller.h"
#include "engine/fx/particle_system.h"

namespace eng {

using nlohmann::json;

namespace {

// Serves setters that run while the file is still being read, when no scene object has been built.
// Every lookup gives nullptr, so it suits only types whose setter does not need a target.
class NoRefs final : public BuildRefs {
 public:
  Object* target(TargetId) const override { return nullptr; }
};


// A plain value read by the engine's own decoder for T.
template <class T>
T plain(const json& v, ValueContext& cx) {
  // The decoder returns a Setter, which is run at once on a local instead of being kept for the
  // build. The setter takes a void pointer, so out must have exactly the type that fieldTypeOf was
  // asked for.
  T out{};
  NoRefs refs;
  decodeValue(fieldTypeOf<T>(), v, cx)(&out, refs);
  return out;
}

// Common start of the decoders that take an object. The key list is separate from the reads that
// follow, so a new setting must be added to the caller's list as well as read there.
void object(const json& v, const char* what, std::initializer_list<const char*> keys) {
  if (!v.is_object()) expectedKind(what, v);
  onlyKeys(v, keys);
}

// A missing key leaves out untouched, which is how the defaults of the settings structs survive. A
// key that is present with null is not missing: it goes to the decoder for T like any other value.
template <class T>
void optional(const json& v, const char* key, T& out, ValueContext& cx) {
  if (v.contains(key)) out = inPart(std::string(".") + key, [&] { return plain<T>(v[key], cx); });
}

// For values that have no sensible default. The missing-key error names the key in its text,
// because there is no part of the file to point at.
template <class T>
T required(const json& v, const char* key, ValueContext& cx) {
  if (!v.contains(key)) throw BadValue(std::string("\"") + key + "\" is missing");
  return inPart(std::string(".") + key, [&] { return plain<T>(v[key], cx); });
}

// Runs after the value was read, outside inPart, so it fills in where by hand: -2 for "radius"
// gives "the radius cannot be negative" at ".radius". Callers run it whether or not the file had
// the key, so the struct's default has to pass too. Zero is accepted.
void notNegative(float x, const char* key, const char* what) {
  if (x < 0) {
    BadValue e(std::string(what) + " cannot be negative");
    e.where = std::string(".") + key;
    throw e;
  }
}

// ------------------------------------------------------------------ particles

MinMax minMax(const json& v) {
  // A plain number takes the one-value form of MinMax; a range must be an array of exactly two
  // numbers, and each end is read under its own index. Everything else, such as [1] or [1, "2"],
  // ends in the expectedKind error.
  if (v.is_number()) return MinMax(floatOf(v));
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
    return MinMax(inPart("[0]", [&] { return floatOf(v[0]); }), inPart("[1]", [&] { return floatOf(v[1]); }));
  expectedKind("a number or a range [min, max]", v);
}

// With positive set, neither end may be below zero, though zero itself passes. When one is, the
// fixed -1 makes notNegative throw whichever end was at fault: [-1, 2] for "startLifetime" reports
// "a lifetime cannot be negative".
void optionalRange(const json& v, const char* key, MinMax& out, bool positive, const char* what) {
  if (!v.contains(key)) return;
  out = inPart(std::string(".") + key, [&] { return minMax(v[key]); });
  if (positive && (out.min < 0 || out.max < 0)) notNegative(-1, key, what);
}

Setter decodeMain(const json& v, ValueContext& cx) {
  object(v, "the main settings {\"duration\": ..., \"startLifetime\": ...}",
         {"duration", "loop", "startLifetime", "startSpeed", "startSize", "startColor", "gravityModifier",
          "maxParticles", "simulationSpace", "playOnAwake"});
  // Starts from the defaults of ParticleMain, so an empty object is a valid value and each key in
  // the file replaces just its own setting.
  ParticleMain m;
  optional(v, "duration", m.duration, cx);
  notNegative(m.duration, "duration", "the duration");
  optional(v, "loop", m.loop, cx);
  optionalRange(v, "startLifetime", m.startLifetime, true, "a lifetime");
  // Speeds may be negative, so this range is not checked and the empty description is never shown.
  optionalRange(v, "startSpeed", m.startSpeed, false, "");
  optionalRange(v, "startSize", m.startSize, true, "a size");
  optional(v, "startColor", m.startColor, cx);
  optional(v, "gravityModifier", m.gravityModifier, cx);
  optional(v, "maxParticles", m.maxParticles, cx);
  // The cast only adapts the count to notNegative. Rounding of a large count does no harm, since
  // just the sign is looked at.
  notNegative(static_cast<float>(m.maxParticles), "maxParticles", "maxParticles");
  // The two names must match exactly, including case. In the error branch the lambda declares an
  // int result only to give inPart a return type; expectedKind throws, so nothing is returned.
  if (v.contains("simulationSpace")) {
    const std::string s = inPart(".simulationSpace", [&] { return plain<std::string>(v["simulationSpace"], cx); });
    if (s == "Local") m.simulationSpace = SimulationSpace::Local;
    else if (s == "World") m.simulationSpace = SimulationSpace::World;
    else inPart(".simulationSpace", [&]() -> int { expectedKind("\"Local\" or \"World\"", v["simulationSpace"]); });
  }
  optional(v, "playOnAwake", m.playOnAwake, cx);
  return storeValue(m);
}

Setter decodeEmission(const json& v, ValueContext& cx) {
  object(v, "the emission {\"rateOverTime\": ..., \"bursts\": [...]}", {"enabled", "rateOverTime", "bursts"});
  ParticleEmission e;
  optional(v, "enabled", e.enabled, cx);
  optional(v, "rateOverTime", e.rateOverTime, cx);
  notNegative(e.rateOverTime, "rateOverTime", "the rate");
  // Without this key the bursts stay as ParticleEmission sets them. An empty list is accepted and
  // adds none.
  if (v.contains("bursts")) {
    const json& b = v["bursts"];
    inPart(".bursts", [&] {
      if (!b.is_array()) expectedKind("a list of bursts [{\"time\": ..., \"count\": ...}]", b);
      for (size_t i = 0; i < b.size(); ++i) {
        inPart("[" + std::to_string(i) + "]", [&] {
          object(b[i], "a burst {\"time\": ..., \"count\": ...}", {"time", "count"});
          Burst burst;
          optional(b[i], "time", burst.time, cx);
          // A burst must say how many particles it emits, while its time may be left out and then
          // keeps the default of Burst.
          burst.count = required<int>(b[i], "count", cx);
          notNegative(burst.time, "time", "a burst's time");
          notNegative(static_cast<float>(burst.count), "count", "a burst's count");
          e.bursts.push_back(burst);
          // inPart passes on the result of the function it runs, so functions run only for their
          // effect return a dummy 0.
          return 0;
        });
      }
      return 0;
    });
  }
  return storeValue(e);
}

// The angle is taken as given, with no range check; only the radius is held to zero or more.
Setter decodeShape(const json& v, ValueContext& cx) {
  object(v, "the shape {\"angle\": ..., \"radius\": ...}", {"angle", "radius"});
  ParticleShape s;
  optional(v, "angle", s.angle, cx);
  optional(v, "radius", s.radius, cx);
  notNegative(s.radius, "radius", "the radius");
  return storeValue(s);
}

Setter decodeCollision(const json& v, ValueContext& cx) {
  object(v, "the collision {\"enabled\": ..., \"collidesWith\": [layers], ...}",
         {"enabled", "collidesWith", "bounce", "lifetimeLoss"});
  ParticleCollision c;
  optional(v, "enabled", c.enabled, cx);
  if (v.contains("collidesWith")) {
    const json& l = v["collidesWith"];
    // The layers become one bit each: [0, 8] gives 1 | 256 = 257. A repeated layer changes
    // nothing, and an empty list gives 0, which is not the same as leaving the key out and keeping
    // the default mask.
    c.collidesWith = inPart(".collidesWith", [&] {
      if (!l.is_array()) expectedKind("a list of layers [0, 8, ...]", l);
      uint32_t mask = 0;
      for (size_t i = 0; i < l.size(); ++i)
        inPart("[" + std::to_string(i) + "]", [&] {
          // The type test comes first because get would throw the JSON library's own exception on
          // a string, not a BadValue. A number written as 8.0 is not an integer here and is
          // refused. The limit of 31 keeps the shift below within the 32 bits of the mask.
          if (!l[i].is_number_integer() || l[i].get<long long>() < 0 || l[i].get<long long>() > 31)
            throw BadValue("there is no layer " + l[i].dump() + " (layers are 0 to 31)");
          mask |= 1u << l[i].get<unsigned>();
          return 0;
        });
      return mask;
    });
  }
  optional(v, "bounce", c.bounce, cx);
  optional(v, "lifetimeLoss", c.lifetimeLoss, cx);
  notNegative(c.bounce, "bounce", "the bounce");
  notNegative(c.lifetimeLoss, "lifetimeLoss", "the lifetime loss");
  return storeValue(c);
}

// Keys [{"time": t, "value": v}, ...] in increasing time; f reads one value.
template <class K, class F>
std::vector<K> keyList(const json& v, const char* valueKey, F&& read) {
  // Shared by curves, gradients and animation tracks. An empty list is accepted and gives no keys.
  // K needs a time member, and read must store the time it is passed there, because the order
  // check looks at the last key already built.
  if (!v.is_array()) expectedKind(std::string("a list of keys [{\"time\": ..., \"") + valueKey + "\": ...}]", v);
  std::vector<K> keys;
  for (size_t i = 0; i < v.size(); ++i) {
    inPart("[" + std::to_string(i) + "]", [&] {
      const json& k = v[i];
      if (!k.is_object()) expectedKind(std::string("a key {\"time\": ..., \"") + valueKey + "\": ...}", k);
      // Unknown names are looked for before missing ones, so a misspelt "tme" is reported as an
      // unknown key and not as a missing time.
      for (const auto& [name, val] : k.items())
        if (name != "time" && name != valueKey)
          throw BadValue("unknown key \"" + name + "\" (known: \"time\", \"" + valueKey + "\")");
      if (!k.contains("time") || !k["time"].is_number()) throw BadValue("a key needs a number \"time\"");
      if (!k.contains(valueKey)) throw BadValue(std::string("a key needs a \"") + valueKey + "\"");
      const float t = inPart(".time", [&] { return floatOf(k["time"]); });
      // Equal times pass, so two keys can share a moment to make a jump: 0, 1, 1, 2 is accepted,
      // while 0, 1, 0.5 throws. The list is never sorted here, unlike animation events.
      if (!keys.empty() && t < keys.back().time) throw BadValue("key times must not decrease");
      keys.push_back(inPart(std::string(".") + valueKey, [&] { return read(t, k[valueKey]); }));
      return 0;
    });
  }
  return keys;
}

// Curve values must be plain numbers; a range such as [1, 2] is refused for a key.
Setter decodeCurve(const json& v, ValueContext&) {
  Curve c;
  c.keys = keyList<Curve::Key>(v, "value", [](float t, const json& x) {
    if (!x.is_number()) expectedKind("a number", x);
    return Curve::Key{t, floatOf(x)};
  });
  return storeValue(c);
}

// The context is captured because each colour goes through the engine's own Color decoder, so a
// key takes the same notations as a Color field elsewhere.
Setter decodeGradient(const json& v, ValueContext& cx) {
  Gradient g;
  g.keys = keyList<Gradient::Key>(v, "color", [&](float t, const json& x) { return Gradient::Key{t, plain<Color>(x, cx)}; });
  return storeValue(g);
}

// ------------------------------------------------------------------ animators

const std::pair<const char*, TrackProperty> kProperties[] = {
    {"localPosition", TrackProperty::LocalPosition}, {"localRotation", TrackProperty::LocalRotation},
    {"localScale", TrackProperty::LocalScale},       {"sprite", TrackProperty::Sprite},
    {"color", TrackProperty::Color},                 {"active", TrackProperty::Active}};

// The spellings a file may use. A mode added here must also be sorted into the flag or number
// group in readController, where modes are matched with parameter types.
const std::pair<const char*, ConditionMode> kModes[] = {
    {"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less},     {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};

// The order matters only for the error text, which lists the names as they stand here.
const std::pair<const char*, ParameterType> kTypes[] = {{"Bool", ParameterType::Bool},
                                                        {"Trigger", ParameterType::Trigger},
                                                        {"Int", ParameterType::Int},
                                                        {"Float", ParameterType::Float}};

// Matches the exact spelling. A value that is not a string and a string that is not in the table
// end in the same error, which lists the choices: one of "Bool", "Trigger", "Int", "Float". The
// table's length is deduced from the array, so entries can be added without touching the callers.
template <class E, size_t N>
E named(const json& v, const std::pair<const char*, E> (&names)[N]) {
  if (v.is_string())
    for (const auto& [n, e] : names)
      if (v.get_ref<const std::string&>() == n) return e;
  std::string list;
  for (const auto& [n, e] : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  expectedKind("one of " + list, v);
}

// Packs a key's value into one vec4 whatever the property, except for sprites, which have their
// own field. A new TrackProperty needs a case here, or its keys would keep the default value
// without any error.
Keyframe keyValue(TrackProperty p, float t, const json& x, ValueContext& cx) {
  Keyframe k;
  k.time = t;
  switch (p) {
    case TrackProperty::LocalPosition: k.value = vec4(plain<vec3>(x, cx), 0); break;
    // A lone number is a turn about z, the usual case in 2D: 90 becomes (0, 0, 90, 0). The numbers
    // are stored as written, with no change of unit.
    case TrackProperty::LocalRotation:
      k.value = x.is_number() ? vec4(0, 0, floatOf(x), 0) : vec4(plain<vec3>(x, cx), 0);
      break;
    // A lone number scales all three axes alike: 2 becomes (2, 2, 2, 0).
    case TrackProperty::LocalScale:
      k.value = x.is_number() ? vec4(vec3(floatOf(x)), 0) : vec4(plain<vec3>(x, cx), 0);
      break;
    case TrackProperty::Color: {
      const Color c = plain<Color>(x, cx);
      k.value = vec4(c.r, c.g, c.b, c.a);
      break;
    }
    case TrackProperty::Sprite: k.sprite = plain<SpriteRef>(x, cx); break;
    // The flag is kept as a number in x: 1 for true, 0 for false.
    case TrackProperty::Active: k.value.x = plain<bool>(x, cx) ? 1.0f : 0.0f; break;
  }
  return k;
}

// The length is read before the events, which are checked against it, and in each track the
// property before the keys, whose form depends on it.
AnimatorState readState(const json& v, ValueContext& cx) {
  object(v, "a state {\"name\": ..., \"length\": ..., \"tracks\": [...]}",
         {"name", "length", "loop", "speed", "tracks", "events"});
  AnimatorState s;
  s.name = required<std::string>(v, "name", cx);
  optional(v, "length", s.clip.length, cx);
  // Also tested when the file gives no length, so the clip's default must then be above 0 as well.
  // Zero is refused.
  if (s.clip.length <= 0) {
    BadValue e("a clip's length must be above 0");
    e.where = ".length";
    throw e;
  }
  optional(v, "loop", s.clip.loop, cx);
  optional(v, "speed", s.speed, cx);
  if (v.contains("tracks")) {
    const json& ts = v["tracks"];
    inPart(".tracks", [&] {
      if (!ts.is_array()) expectedKind("a list of tracks", ts);
      for (size_t i = 0; i < ts.size(); ++i)
        inPart("[" + std::to_string(i) + "]", [&] {
          const json& t = ts[i];
          object(t, "a track {\"path\": ..., \"property\": ..., \"keys\": [...]}", {"path", "property", "keys"});
          AnimationTrack track;
          optional(t, "path", track.path, cx);
          if (!t.contains("property")) throw BadValue("\"property\" is missing");
          track.property = inPart(".property", [&] { return named(t["property"], kProperties); });
          // Asks the context about the object that holds the animator; an empty path means that
          // object itself. This finds a wrong path while the file is read, and not when the
          // animation plays.
          if (!cx.hasObjectBelow(track.path)) {
            BadValue e("the track's path \"" + track.path + "\" leads nowhere: no such object below the animator's");
            e.where = ".path";
            throw e;
          }
          if (!t.contains("keys")) throw BadValue("\"keys\" is missing");
          track.keys = inPart(".keys", [&] {
            return keyList<Keyframe>(t["keys"], "value",
                                     [&](float time, const json& x) { return keyValue(track.property, time, x, cx); });
          });
          s.clip.tracks.push_back(std::move(track));
          return 0;
        });
      return 0;
    });
  }
  if (v.contains("events")) {
    const json& es = v["events"];
    inPart(".events", [&] {
      if (!es.is_array()) expectedKind("a list of events [{\"time\": ..., \"method\": ...}]", es);
      for (size_t i = 0; i < es.size(); ++i)
        inPart("[" + std::to_string(i) + "]", [&] {
          const json& e = es[i];
          object(e, "an event {\"time\": ..., \"method\": ..., \"arg\": ...}", {"time", "method", "arg"});
          AnimationEvent ev;
          ev.time = required<float>(e, "time", cx);
          ev.method = required<std::string>(e, "method", cx);
          // Both ends count as inside: in a clip of 2 s, events at 0 and 2 are accepted and one at
          // 2.5 throws.
          if (ev.time < 0 || ev.time > s.clip.length) {
            BadValue err("the event's time " + e["time"].dump() + " is outside the clip (0 to " +
                         json(s.clip.length).dump() + " s)");
            err.where = ".time";
            throw err;
          }
          if (e.contains("arg")) {
            const json& a = e["arg"];
            // The integer test has to come before the general number test, which is true for
            // integers too. So 3 is stored as an int and 3.0 as a float. Without "arg" the event
            // keeps its default argument; null is refused.
            if (a.is_number_integer()) ev.arg = a.get<int>();
            else if (a.is_number()) ev.arg = inPart(".arg", [&] { return floatOf(a); });
            else if (a.is_string()) ev.arg = a.get<std::string>();
            else if (a.is_boolean()) ev.arg = a.get<bool>();
            else inPart(".arg", [&]() -> int { expectedKind("a number, a string or true/false", a); });
          }
          s.clip.events.push_back(std::move(ev));
          return 0;
        });
      // Events may stand in any order in the file. The sort is stable, so events at the same time
      // keep their file order: times 1, 0.5, 1 become 0.5 and then the two at 1 as written.
      std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      return 0;
    });
  }
  return s;
}

// A missing key means no items and is no error, so a list that must be there needs its own check
// first. The contains test also has to precede the lookup, since operator[] on a const json with a
// missing key is undefined behaviour.
template <class F>
void eachOf(const json& v, const char* key, const char* what, F&& f) {
  if (!v.contains(key)) return;
  const json& list = v[key];
  inPart(std::string(".") + key, [&] {
    if (!list.is_array()) expectedKind(what, list);
    for (size_t i = 0; i < list.size(); ++i)
      inPart("[" + std::to_string(i) + "]", [&] {
        f(list[i]);
        return 0;
      });
    return 0;
  });
}

// The order of the steps matters: parameters and states are collected first, because the default
// state and the transitions refer to them by name and are checked against what c holds by then.
// The order of the keys in the file plays no part.
AnimatorController readController(const json& v, ValueContext& cx) {
  object(v, "a controller {\"states\": [...], ...}", {"name", "parameters", "states", "transitions", "default"});
  AnimatorController c;
  optional(v, "name", c.name, cx);
  eachOf(v, "parameters", "a list of parameters", [&](const json& p) {
    object(p, "a parameter {\"name\": ..., \"type\": ...}", {"name", "type", "default"});
    AnimatorParameter param;
    param.name = required<std::string>(p, "name", cx);
    // The parameter is added only at the end of this function, so the lookup sees just the earlier
    // ones and cannot find the parameter itself.
    if (c.parameterIndex(param.name) >= 0) throw BadValue("a second parameter \"" + param.name + "\"");
    if (!p.contains("type")) throw BadValue("\"type\" is missing");
    param.type = inPart(".type", [&] { return named(p["type"], kTypes); });
    if (p.contains("default")) {
      const json& d = p["default"];
      // Defaults of every type are held as one float: true becomes 1, false 0, and a number is
      // kept.
      param.defaultValue = inPart(".default", [&] {
        if (d.is_boolean()) return d.get<bool>() ? 1.0f : 0.0f;
        if (d.is_number()) return floatOf(d);
        expectedKind("a number or true/false", d);
      });
    }
    c.parameters.push_back(std::move(param));
  });
  // eachOf would let a missing or empty list pass, so this comes before it. A "states" value that
  // is not an array gets this same message.
  if (!v.contains("states") || !v["states"].is_array() || v["states"].empty())
    inPart(".states", [&]() -> int { throw BadValue("a controller needs at least one state"); });
  eachOf(v, "states", "a list of states", [&](const json& s) {
    AnimatorState st = readState(s, cx);
    // Names have to be unique because the default and the transitions pick a state by name alone.
    if (c.stateIndex(st.name) >= 0) {
      BadValue e("a second state \"" + st.name + "\"");
      e.where = ".name";
      throw e;
    }
    c.states.push_back(std::move(st));
  });
  // Can be used only once all states are read. It sets where relative to the object being checked,
  // so the same function serves "default" of the controller and "from" and "to" of a transition.
  auto knownState = [&](const std::string& name, const char* key) {
    if (c.stateIndex(name) >= 0) return;
    std::vector<std::string> names;
    for (const AnimatorState& s : c.states) names.push_back(s.name);
    BadValue e("unknown state \"" + name + "\"" + didYouMean(name, names));
    e.where = std::string(".") + key;
    throw e;
  };
  optional(v, "default", c.defaultState, cx);
  // Only a name from the file is checked; without the key, defaultState keeps its initial value.
  if (v.contains("default")) knownState(c.defaultState, "default");
  eachOf(v, "transitions", "a list of transitions", [&](const json& t) {
    object(t, "a transition {\"from\": ..., \"to\": ..., \"conditions\": [...], \"exitTime\": ...}",
           {"from", "to", "conditions", "exitTime"});
    AnimatorTransition tr;
    optional(t, "from", tr.from, cx);  // left out: from any state
    if (t.contains("from")) knownState(tr.from, "from");
    tr.to = required<std::string>(t, "to", cx);
    knownState(tr.to, "to");
    if (t.contains("exitTime")) {
      // A separate flag is needed because 0 is a valid exit time and could not stand for "none".
      tr.hasExitTime = true;
      tr.exitTime = required<float>(t, "exitTime", cx);
      notNegative(tr.exitTime, "exitTime", "an exit time");
    }
    eachOf(t, "conditions", "a list of conditions", [&](const json& cj) {
      object(cj, "a condition {\"parameter\": ..., \"mode\": ..., \"threshold\": ...}", {"parameter", "mode", "threshold"});
      Condition cond;
      cond.parameter = required<std::string>(cj, "parameter", cx);
      const int pi = c.parameterIndex(cond.parameter);
      if (pi < 0) {
        BadValue e("unknown parameter \"" + cond.parameter + "\"");
        e.where = ".parameter";
        throw e;
      }
      // Without "mode" the default of Condition applies, and it must fit the parameter's type
      // below just like a written one.
      if (cj.contains("mode")) cond.mode = inPart(".mode", [&] { return named(cj["mode"], kModes); });
      optional(cj, "threshold", cond.threshold, cx);
      const ParameterType pt = c.parameters[static_cast<size_t>(pi)].type;
      // If and IfNot go with bools and triggers, the other four modes with numbers. An Int with If
      // has flag false and test true, so it throws; a Float with Greater has both false and
      // passes. A Trigger with IfNot is refused separately, since there both are true.
      const bool flag = pt == ParameterType::Bool || pt == ParameterType::Trigger;
      const bool test = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
      if (flag != test || (pt == ParameterType::Trigger && cond.mode == ConditionMode::IfNot)) {
        BadValue e(std::string("this mode does not fit a ") + (flag ? "bool or trigger" : "number") + " parameter");
        e.where = ".mode";
        throw e;
      }
      tr.conditions.push_back(std::move(cond));
    });
    // Stands after the conditions are read, since an empty list counts as none. An exit time alone
    // is enough.
    if (!tr.hasExitTime && tr.conditions.empty())
      throw BadValue("a transition needs conditions or an exit time, or it would never wait");
    c.transitions.push_back(std::move(tr));
  });
  return c;
}

// Accepts three forms: null for no controller, a string for a file in the animations folder, and
// an object for a controller written inline. Both of the latter go through readController and meet
// the same checks.
Setter decodeController(const json& v, ValueContext& cx) {
  if (v.is_null()) return storeValue(AnimatorControllerRef{});
  if (v.is_string()) {
    const std::string name = v.get<std::string>();
    // Has to run before the name is built into a file path below, so that a name with a fault
    // never reaches the file system.
    if (const std::string fault = plainAssetNameFault(name); !fault.empty())
      throw BadValue("the controller \"" + name + "\" is not a plain name of the animations folder: " + fault);
    const std::string dir = cx.assetDir();
    if (dir.empty()) throw BadValue("the controller \"" + name + "\" cannot be looked up here (give it inline)");
    const std::string rel = "animations/" + name + ".json";
    json doc;
    // Decoders report faults as BadValue, so a failure to read the file is turned into one, tied
    // to the value that named the file.
    try {
      doc = readJsonFile(dir + "/" + rel);
    } catch (const SceneError& e) {
      throw BadValue("the controller file " + rel + " cannot be read: " + e.reason());
    }
    try {
      // Track paths are checked against the object being read now, so one file may fit one
      // animator and fail on another. Each use builds its own controller object.
      auto c = std::make_shared<AnimatorController>(readController(doc, cx));
      if (c->name.empty()) c->name = name;
      return storeValue(AnimatorControllerRef(std::move(c)));
    } catch (const BadValue& e) {
      // The place of the fault lies in the controller file, not in the file that names it, so it
      // moves into the message. A where of ".states[1].name" in Door.json gives "in
      // animations/Door.json at states[1].name: ...", with the leading dot dropped.
      throw BadValue("in " + rel + (e.where.empty() ? "" : " at " + e.where.substr(e.where[0] == '.' ? 1 : 0)) +
                     ": " + e.what());
    }
  }
  if (!v.is_object()) expectedKind("a controller {\"states\": [...]} or the name of a file in animations/", v);
  return storeValue(AnimatorControllerRef(std::make_shared<AnimatorController>(readController(v, cx))));
}

}  // namespace

// The key must be the exact type of the component field, as decoders are looked up by type_index.
// emplace does not replace, so a decoder already in the table for one of these types stays.
void addEffectDecoders(std::unordered_map<std::type_index, Decoder>& t) {
  t.emplace(std::type_index(typeid(ParticleMain)), Decoder(decodeMain));
  t.emplace(std::type_index(typeid(ParticleEmission)), Decoder(decodeEmission));
  t.emplace(std::type_index(typeid(ParticleShape)), Decoder(decodeShape));
  t.emplace(std::type_index(typeid(ParticleCollision)), Decoder(decodeCollision));
  t.emplace(std::type_index(typeid(Curve)), Decoder(decodeCurve));
  t.emplace(std::type_index(typeid(Gradient)), Decoder(decodeGradient));
  t.emplace(std::type_index(typeid(AnimatorControllerRef)), Decoder(decodeController));
}

}  // namespace eng
