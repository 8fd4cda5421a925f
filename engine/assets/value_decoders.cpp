/*
 * Turns JSON values from scene files into setters: closures that hold an already checked value, or
 * the ids of its targets, and write it into a component's field later. decodeValue handles
 * references and lists itself, calling itself for list elements, and sends other types to the
 * decoder that the context finds. The engine's own decoders sit in one table keyed by C++ type,
 * made on first use. A fault is thrown as BadValue while decoding, with inPart given the place
 * inside the value, so the setters have no JSON left to check.
 */
#include "engine/assets/value_decoders.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/fx_decoders.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset_name.h"
#include "engine/core/script.h"
#include "engine/core/time.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/ad_sdk.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/ui/event.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/text.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"

namespace eng {

using nlohmann::json;

std::string describeJson(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::string: {
      std::string s = v.get<std::string>();
      // The limit counts bytes and includes the dots: a 50-byte string shows its first 37 bytes
      // and "...", 40 in all, while one of exactly 40 bytes is shown whole.
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "the string \"" + s + "\"";
    }
    case json::value_t::array:
      return "a list of " + std::to_string(v.size());
    case json::value_t::object:
      return "an object";
    default:
      return "the number " + v.dump();
  }
}

// Only builds the message; the caller throws it. It lists the known layer names, so the author of
// a scene can correct a name without opening the physics settings.
std::string unknownLayer(const std::string& name, const PhysicsSettings& layers) {
  std::string list;
  for (const std::string& n : layers.layerNames()) list += (list.empty() ? "\"" : ", \"") + n + "\"";
  return "there is no layer \"" + name + "\" (layers: " + list + ")" + didYouMean(name, layers.layerNames());
}

// Ends in a throw on each call, so a check that calls it needs no return, and the code after that
// check may read the value as the wanted kind.
void expectedKind(const std::string& what, const json& v) {
  throw BadValue("expected " + what + ", got " + describeJson(v));
}

// Refusing unknown keys turns a misspelt optional key into an error instead of a default quietly
// taking its place. Callers make sure that v is an object first, since items() on a list would
// hand out indices as keys.
void onlyKeys(const json& v, std::initializer_list<const char*> keys) {
  for (const auto& [k, val] : v.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) {
      std::string list;
      for (const char* key : keys) list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
      throw BadValue("unknown key \"" + k + "\" (known: " + list + ")");
    }
  }
}


float floatOf(const json& v) {
  const double d = v.get<double>();
  // Written as a negated "<=" so that NaN, which fails every comparison, is refused too. The test
  // must precede the cast, because converting a double outside float's range, such as 1e39, is
  // undefined behaviour.
  if (!(std::abs(d) <= std::numeric_limits<float>::max()))
    throw BadValue("the number " + v.dump() + " is too large");
  return static_cast<float>(d);
}

namespace {


float number(const json& v, const char* what = "a number") {
  if (!v.is_number()) expectedKind(what, v);
  return floatOf(v);
}

int integer(const json& v) {
  // The JSON library keeps 3 and 3.0 apart: a number written with a decimal point is stored as
  // floating point, so 3.0 is refused here even though its value is whole.
  if (!v.is_number_integer()) expectedKind("a whole number", v);
  const int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    throw BadValue("the number " + v.dump() + " is too large");
  return static_cast<int>(i);
}

// The result refers to the string inside v, so it is good only while that JSON lives. Whatever a
// setter needs later has to be copied out.
const std::string& text(const json& v, const char* what = "a string") {
  if (!v.is_string()) expectedKind(what, v);
  return v.get_ref<const std::string&>();
}

// [x, y] .. [x, y, z, w]: `n` numbers, or between `minN` and `n` with the rest zero.
template <int N>
glm::vec<N, float> vector(const json& v, int minN) {
  // Indexed by the number of components; the two empty entries just move "[x, y]" to index 2.
  const char* names[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
  std::string what = names[N];
  // For N = 3 and minN = 2 the message asks for "[x, y] or [x, y, z]".
  if (minN < N) what = std::string(names[minN]) + " or " + what;
  if (!v.is_array() || static_cast<int>(v.size()) < minN || static_cast<int>(v.size()) > N) expectedKind(what, v);
  // Components that the list leaves out stay zero: [1, 2] read as three components with minN = 2
  // gives (1, 2, 0).
  glm::vec<N, float> out(0.0f);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) expectedKind(what + " of numbers", v);
    out[static_cast<int>(i)] = inPart("[" + std::to_string(i) + "]", [&] { return floatOf(v[i]); });
  }
  return out;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit. The cast to unsigned char is
// needed because tolower is undefined for negative char values, which bytes of non-ASCII text can
// be.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Color color(const json& v) {
  const char* what = "a colour [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb\", \"#rrggbbaa\"";
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // The size must be "#" plus three or four pairs of digits; the loop below reads s[i + 1]
    // without a bounds check and relies on this.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') expectedKind(what, v);
    // Starting from ones leaves alpha at 1, fully opaque, when only three channels are written.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) expectedKind(what, v);
      // Two digits make one channel: in "#ff8000" the pair "80" is 8 * 16 + 0 = 128, and 128 / 255
      // is about 0.502.
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) expectedKind(what, v);
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) expectedKind(what, v);
    ch[i] = floatOf(v[i]);
    // Channels in a list are fractions, so a byte-style colour such as [255, 128, 0] is refused
    // rather than clamped.
    if (ch[i] < 0 || ch[i] > 1) throw BadValue("colour channels run from 0 to 1, got " + v.dump());
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

// A sound's name: a file of the sound folder, so nothing that leads out of it.
const std::string& soundName(const json& v) {
  const std::string& name = text(v);
  if (const std::string fault = plainAssetNameFault(name); !fault.empty())
    throw BadValue("the sound \"" + name + "\" is not a plain name of the sound folder: " + fault);
  return name;
}

// Clips by asset name: "name" or {"name": ..., "length": seconds}.
Setter decodeClip(const json& v, ValueContext&) {
  // An explicit null is a valid value here and stores an empty clip reference.
  if (v.is_null()) return storeValue(ClipRef{});
  if (v.is_string()) return storeValue(makeClip(soundName(v)));
  if (!v.is_object()) expectedKind("a clip name or {\"name\": ..., \"length\": ...}", v);
  onlyKeys(v, {"name", "length"});
  if (!v.contains("name")) throw BadValue("a clip needs a \"name\"");
  // The lambda spells out its return type because a deduced one would drop the reference and
  // return a copy of the string.
  const std::string& name = inPart(".name", [&]() -> const std::string& { return soundName(v["name"]); });
  float length = 1;
  if (v.contains("length")) {
    length = inPart(".length", [&] { return number(v["length"]); });
    // Zero is refused along with negative lengths. A length that is left out never reaches this
    // test and stays at 1 second.
    if (length <= 0) throw BadValue("a clip's length must be above 0");
  }
  return storeValue(makeClip(name, length));
}

// A picture's name: a file of the sprite folder, so nothing that leads out of it.
const std::string& pictureName(const json& v, const char* what) {
  const std::string& name = text(v);
  if (const std::string fault = plainAssetNameFault(name); !fault.empty())
    throw BadValue(std::string(what) + " \"" + name + "\" is not a plain name of the sprite folder: " + fault);
  return name;
}

// The pixel size of a sprite written without one: its picture's own size, or 100 x 100 when
// there is no picture to ask (the drawer reports a missing picture when it draws).
vec2 ownPixelSize(const std::string& picture, ValueContext& cx) {
  return cx.pictureSize(picture).value_or(vec2(100, 100));
}

// Sprites by asset name: "name" or {"name", "texture", "pixels": [w, h], "pixelsPerUnit", "pivot"}.
// Without "pixels" a sprite is as large as its picture (the texture, else the name).
Setter decodeSprite(const json& v, ValueContext& cx) {
  if (v.is_null()) return storeValue(SpriteRef{});
  if (v.is_string()) {
    const std::string& name = pictureName(v, "the sprite");
    return storeValue(SpriteRef(Sprite::fromPixels(name, ownPixelSize(name, cx))));
  }
  if (!v.is_object()) expectedKind("a sprite name or {\"name\": ..., \"pixels\": [w, h]}", v);
  onlyKeys(v, {"name", "texture", "pixels", "pixelsPerUnit", "pivot"});
  if (!v.contains("name")) throw BadValue("a sprite needs a \"name\"");
  auto s = std::make_shared<Sprite>();
  s->name = inPart(".name", [&] { return pictureName(v["name"], "the sprite"); });
  // Has to be read before the size, which falls back on the texture's picture when "pixels" is
  // left out.
  if (v.contains("texture")) s->texture = inPart(".texture", [&] { return pictureName(v["texture"], "the texture"); });
  // A written size means that the picture is not asked for its own. Otherwise a fault met while
  // asking is placed at the key that named the picture: ".texture" if there is one, else ".name".
  if (v.contains("pixels"))
    s->pixelSize = inPart(".pixels", [&] { return vector<2>(v["pixels"], 2); });
  else
    s->pixelSize = inPart(s->texture.empty() ? ".name" : ".texture",
                          [&] { return ownPixelSize(s->texture.empty() ? s->name : s->texture, cx); });
  if (v.contains("pixelsPerUnit")) s->pixelsPerUnit = inPart(".pixelsPerUnit", [&] { return number(v["pixelsPerUnit"]); });
  if (v.contains("pivot")) s->pivot = inPart(".pivot", [&] { return vector<2>(v["pivot"], 2); });
  return storeValue(SpriteRef(std::move(s)));
}

// All keys are optional, and one left out keeps the value of a default-made Material, so {} is
// accepted and gives a plain default.
Material material(const json& v) {
  if (!v.is_object()) expectedKind("a material {\"color\": ..., \"texture\": ...}", v);
  onlyKeys(v, {"name", "color", "texture", "offset", "scale"});
  Material m;
  if (v.contains("name")) m.name = inPart(".name", [&] { return text(v["name"]); });
  if (v.contains("color")) m.color = inPart(".color", [&] { return color(v["color"]); });
  if (v.contains("texture")) m.mainTexture = inPart(".texture", [&] { return pictureName(v["texture"], "the texture"); });
  if (v.contains("offset")) m.mainTextureOffset = inPart(".offset", [&] { return vector<2>(v["offset"], 2); });
  if (v.contains("scale")) m.mainTextureScale = inPart(".scale", [&] { return vector<2>(v["scale"], 2); });
  return m;
}

// The optional argument of a binding, checked against what the method takes.
MethodArg bindingArg(const json& v, const MethodInfo& m) {
  // The kind declared by the method picks the reader, so the stored argument has the type the
  // method takes: 2 becomes an int for an Int method and a float for a Float one, while 2.5 for an
  // Int method is refused.
  switch (m.arg) {
    case ArgKind::None:
      throw BadValue(m.name + " takes no argument");
    case ArgKind::Int:
      return integer(v);
    case ArgKind::Float:
      return number(v);
    case ArgKind::String:
      return text(v);
    case ArgKind::Bool:
      if (!v.is_boolean()) expectedKind("true or false", v);
      return v.get<bool>();
  }
  return {};
}

// Bindings of a button or slider event: [{"object": path, "script": class, "method": name,
// "arg": value}], each calling a registered method of a script on the scene's objects.
template <class E>
Setter decodeEvent(const json& v, ValueContext& cx) {
  // A checked binding waiting for the build. The script is kept as an id because its component is
  // looked up through BuildRefs only when the setter runs.
  struct Bound {
    TargetId script;
    std::string method;
    MethodArg arg;
  };
  if (!v.is_array()) expectedKind("a list of bindings [{\"object\": ..., \"script\": ..., \"method\": ...}]", v);
  std::vector<Bound> bound;
  for (size_t i = 0; i < v.size(); ++i) {
    inPart("[" + std::to_string(i) + "]", [&] {
      const json& b = v[i];
      if (!b.is_object()) expectedKind("a binding {\"object\": ..., \"script\": ..., \"method\": ...}", b);
      onlyKeys(b, {"object", "script", "method", "arg"});
      for (const char* key : {"object", "script", "method"})
        if (!b.contains(key)) throw BadValue(std::string("a binding needs \"") + key + "\"");
      const std::string& path = inPart(".object", [&]() -> const std::string& { return text(b["object"]); });
      const std::string& cls = inPart(".script", [&]() -> const std::string& { return text(b["script"]); });
      const std::string& method = inPart(".method", [&]() -> const std::string& { return text(b["method"]); });
      // Filled in by resolveScript and dereferenced right after the call without a null check, so
      // resolveScript must either set it or throw.
      const ScriptType* type = nullptr;
      const TargetId target = cx.resolveScript(path, cls, type);  // names ".object" or ".script" itself
      const MethodInfo* m = type->method(method);
      // Looking the method up while decoding makes a misspelt name fail with the scene file,
      // before a binding exists that could call it.
      if (!m) {
        std::vector<std::string> names;
        for (const MethodInfo& mi : type->methods()) names.push_back(mi.name);
        BadValue e(cls + " has no method \"" + method + "\"" + didYouMean(method, names));
        // Set by hand because this throw happens outside the inPart call that read ".method";
        // without it the error would point only at the whole binding.
        e.where = ".method";
        throw e;
      }
      MethodArg arg;
      // An "arg" of null counts as not given, so it is accepted even for a method that takes no
      // argument. The binding then carries a default-made MethodArg.
      if (b.contains("arg") && !b["arg"].is_null()) arg = inPart(".arg", [&] { return bindingArg(b["arg"], *m); });
      bound.push_back({target, method, arg});
    });
  }
  // The bindings are captured by value because the setter runs after this call has returned. It
  // requires that field points at an E and that refs gives a Script for each id; the cast's result
  // is used directly. Bindings are added in file order.
  return [bound](void* field, const BuildRefs& refs) {
    E& event = *static_cast<E*>(field);
    for (const Bound& b : bound)
      event.addBinding(*dynamic_cast<Script*>(refs.target(b.script)), b.method, b.arg);
  };
}

Decoder of(Setter (*f)(const json&, ValueContext&)) { return Decoder(f); }

// An enum read by the engine's own name lookup; `names` lists the names for the message.
template <class E, class Lookup>
Decoder named(Lookup lookup, std::string names) {
  // Non-strings and unknown names both end in the same message. The names text serves that message
  // alone, so a list written out by hand has to change together with the lookup it describes.
  return [lookup, names = std::move(names)](const json& v, ValueContext&) -> Setter {
    if (v.is_string())
      if (std::optional<E> e = lookup(v.get_ref<const std::string&>())) return storeValue(*e);
    expectedKind(names, v);
  };
}

// {"key": number, ...} read into the named members of a struct; unknown keys are refused
// and each number may be checked.
struct NumberField {
  const char* name;
  // The default of minus infinity lets all finite numbers pass. A field that sets a minimum must
  // also set rule, since numberStruct puts it into the message without a null check.
  float min = -std::numeric_limits<float>::infinity();
  const char* rule = nullptr;  // what the minimum means, for the message
};

// The two arrays run in parallel: the number under fields[i].name is written through members[i].
// The shared N makes their lengths agree, but their order is up to the caller, and a swap would
// fill the wrong member without an error. Keys that are absent leave T's initial value in place.
template <class T, size_t N>
T numberStruct(const json& v, const char* what, const NumberField (&fields)[N], float T::*const (&members)[N]) {
  if (!v.is_object()) expectedKind(what, v);
  T out{};
  for (auto it = v.begin(); it != v.end(); ++it) {
    size_t i = 0;
    while (i < N && it.key() != fields[i].name) ++i;
    // Reaching N means that no field name matched the key.
    if (i == N) {
      BadValue e(std::string("unknown key \"") + it.key() + "\" in " + what);
      e.where = "." + it.key();
      throw e;
    }
    const float x = inPart("." + it.key(), [&] { return number(it.value()); });
    // The minimum itself is allowed: with a minimum of 0, the value 0 passes and -1 is refused.
    if (x < fields[i].min) {
      BadValue e(std::string(fields[i].name) + " " + fields[i].rule + ", got " + it.value().dump());
      e.where = "." + it.key();
      throw e;
    }
    out.*members[i] = x;
  }
  return out;
}

JointMotor2D jointMotor(const json& v) {
  static const NumberField f[] = {{"motorSpeed"}, {"maxMotorTorque", 0, "cannot be negative"}};
  static float JointMotor2D::*const m[] = {&JointMotor2D::motorSpeed, &JointMotor2D::maxMotorTorque};
  JointMotor2D d;
  JointMotor2D r = numberStruct<JointMotor2D>(v, "a motor {\"motorSpeed\": deg/s, \"maxMotorTorque\": N m}", f, m);
  // Asks whether the key is present instead of looking at the number, so a torque written as 0 is
  // kept and not mistaken for a missing one.
  if (!v.contains("maxMotorTorque")) r.maxMotorTorque = d.maxMotorTorque;
  return r;
}

JointSuspension2D jointSuspension(const json& v) {
  static const NumberField f[] = {{"dampingRatio", 0, "cannot be negative"}, {"frequency", 0, "cannot be negative"}, {"angle"}};
  static float JointSuspension2D::*const m[] = {&JointSuspension2D::dampingRatio, &JointSuspension2D::frequency,
                                                &JointSuspension2D::angle};
  const JointSuspension2D d;
  JointSuspension2D r = numberStruct<JointSuspension2D>(
      v, "a suspension {\"frequency\": Hz, \"dampingRatio\": ratio, \"angle\": degrees}", f, m);
  // Each key that was left out takes the value of a default-made suspension. This comes before the
  // frequency test below, which looks at the finished struct.
  if (!v.contains("dampingRatio")) r.dampingRatio = d.dampingRatio;
  if (!v.contains("frequency")) r.frequency = d.frequency;
  if (!v.contains("angle")) r.angle = d.angle;
  // A spring faster than half the physics step rate cannot be stepped; Box2D's stiffness
  // for it overflows and the bodies' places turn into NaN.
  const float maxFrequency = 0.5f / Time::kFixedDeltaTime;
  // With a step of 0.02 s, for example, the limit would be 0.5 / 0.02 = 25 Hz, and a frequency of
  // 30 would be refused.
  if (r.frequency > maxFrequency) {
    BadValue e("frequency must be at most " + std::to_string(static_cast<int>(maxFrequency)) + " Hz (half the physics step rate), got " +
               v["frequency"].dump());
    e.where = ".frequency";
    throw e;
  }
  return r;
}

JointAngleLimits2D jointLimits(const json& v) {
  static const NumberField f[] = {{"min"}, {"max"}};
  static float JointAngleLimits2D::*const m[] = {&JointAngleLimits2D::min, &JointAngleLimits2D::max};
  const JointAngleLimits2D d;
  JointAngleLimits2D r = numberStruct<JointAngleLimits2D>(v, "limits {\"min\": degrees, \"max\": degrees}", f, m);
  if (!v.contains("min")) r.min = d.min;
  if (!v.contains("max")) r.max = d.max;
  // Compared after the defaults are in, so a file that writes only "min" is still held against the
  // default "max". Equal limits are allowed.
  if (r.min > r.max) throw BadValue("min (" + std::to_string(r.min) + ") is above max (" + std::to_string(r.max) + ")");
  return r;
}

// "FreezeRotation", or a list of such names.
RigidbodyConstraints2D constraints(const json& v) {
  static const std::pair<const char*, RigidbodyConstraints2D> names[] = {
      {"None", RigidbodyConstraints2D::None},
      {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
      {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
      {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
      {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
      {"FreezeAll", RigidbodyConstraints2D::FreezeAll}};
  const char* what =
      "constraints: \"None\", \"FreezePositionX\", \"FreezePositionY\", \"FreezePosition\", "
      "\"FreezeRotation\", \"FreezeAll\" or a list of these";
  // Reads a single name, matched exactly and with its case. It serves both the plain string form
  // and the entries of a list.
  auto one = [&](const json& n) {
    if (n.is_string())
      for (const auto& [name, c] : names)
        if (n.get_ref<const std::string&>() == name) return c;
    expectedKind(what, n);
  };
  if (!v.is_array()) return one(v);
  RigidbodyConstraints2D all = RigidbodyConstraints2D::None;
  // Names are combined bit by bit, so ["FreezePositionX", "FreezeRotation"] freezes both, repeats
  // change nothing, and an empty list gives None.
  for (size_t i = 0; i < v.size(); ++i) all = all | inPart("[" + std::to_string(i) + "]", [&] { return one(v[i]); });
  return all;
}

// A whole number (the bits), or a list of layer names or numbers.
Setter layerMask(const json& v, ValueContext& cx) {
  const char* what = "a layer mask: a whole number, or a list of layer names or numbers";
  // A bare number is the mask itself, while a number in a list is a layer: 5 selects layers 0 and
  // 2, but [5] selects layer 5 alone.
  if (v.is_number_integer()) return storeValue(LayerMask(v.get<int>()));
  if (!v.is_array()) expectedKind(what, v);
  // Stands in when the context has no project settings. It is a named local because layers may
  // refer to it until the loop is done.
  const PhysicsSettings fallback;
  const PhysicsSettings& layers = cx.physicsSettings() ? *cx.physicsSettings() : fallback;
  uint32_t bits = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    inPart("[" + std::to_string(i) + "]", [&] {
      int l = -1;
      if (v[i].is_number_integer()) {
        l = v[i].get<int>();
        // The range has to hold before the shift below, which is undefined for negative counts and
        // for counts of 32 or more.
        if (l < 0 || l > 31) throw BadValue("a layer runs from 0 to 31, got " + v[i].dump());
      } else if (v[i].is_string()) {
        l = layers.layerOf(v[i].get<std::string>());
        if (l < 0) throw BadValue(unknownLayer(v[i].get<std::string>(), layers));
      } else {
        expectedKind("a layer name or number", v[i]);
      }
      // The one is unsigned so that layer 31 can use the top bit. The list [0, 3] gives 1 | 8 = 9,
      // and naming a layer twice does no harm.
      bits |= 1u << l;
      return 0;
    });
  }
  return storeValue(LayerMask(static_cast<int>(bits)));
}

std::string easeNames() {
  std::string s = "an ease (";
  // Built by counting, so the message follows the enum by itself, provided the eases are numbered
  // from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) s += (i ? ", " : "") + std::string(easeName(static_cast<Ease>(i)));
  return s + ")";
}

const std::unordered_map<std::type_index, Decoder>& builtins() {
  // A function-local static is made once, on the first call, and is const afterwards, so pointers
  // to its entries stay good for the rest of the program's run.
  static const std::unordered_map<std::type_index, Decoder> table = [] {
    std::unordered_map<std::type_index, Decoder> t;
    // The pointer argument only carries the type T and is never dereferenced. This helper suits
    // readers that need nothing but the JSON; those that also need the ValueContext are put into
    // the table directly. As emplace keeps an existing entry, a type added twice through it would
    // keep its first reader.
    auto add = [&t]<class T>(T*, auto read) {
      t.emplace(std::type_index(typeid(T)),
                [read](const json& v, ValueContext&) -> Setter { return storeValue<T>(read(v)); });
    };
    add(static_cast<int*>(nullptr), [](const json& v) { return integer(v); });
    add(static_cast<float*>(nullptr), [](const json& v) { return number(v); });
    add(static_cast<double*>(nullptr), [](const json& v) {
      if (!v.is_number()) expectedKind("a number", v);
      return v.get<double>();
    });
    add(static_cast<bool*>(nullptr), [](const json& v) {
      if (!v.is_boolean()) expectedKind("true or false", v);
      return v.get<bool>();
    });
    add(static_cast<std::string*>(nullptr), [](const json& v) { return text(v); });
    // Lists of bool are read whole here. The list branch of decodeValue writes through the address
    // of each element, which std::vector<bool> cannot give because it packs its elements into
    // bits.
    auto bools = [](const json& v) {
      if (!v.is_array()) expectedKind("a list [...]", v);
      List<bool> out;
      for (size_t i = 0; i < v.size(); ++i)
        out.push_back(inPart("[" + std::to_string(i) + "]", [&] {
          if (!v[i].is_boolean()) expectedKind("true or false", v[i]);
          return v[i].get<bool>();
        }));
      return out;
    };
    add(static_cast<List<bool>*>(nullptr), bools);
    add(static_cast<std::vector<bool>*>(nullptr), [bools](const json& v) { return std::vector<bool>(bools(v)); });
    add(static_cast<vec2*>(nullptr), [](const json& v) { return vector<2>(v, 2); });
    // Unlike the other vectors, this one may be written short: [x, y] is accepted with z as 0,
    // which is handy for 2D positions.
    add(static_cast<vec3*>(nullptr), [](const json& v) { return vector<3>(v, 2); });
    add(static_cast<vec4*>(nullptr), [](const json& v) { return vector<4>(v, 4); });
    // Rotations are written as three Euler angles, not as the four parts of a quaternion, so a
    // list of four numbers is refused.
    add(static_cast<quat*>(nullptr), [](const json& v) { return eulerToQuat(vector<3>(v, 3)); });
    add(static_cast<Color*>(nullptr), [](const json& v) { return color(v); });
    add(static_cast<Rect*>(nullptr), [](const json& v) {
      const vec4 r = vector<4>(v, 4);
      return Rect(r.x, r.y, r.z, r.w);
    });
    add(static_cast<Material*>(nullptr), [](const json& v) { return material(v); });
    t.emplace(std::type_index(typeid(ClipRef)), of(decodeClip));
    t.emplace(std::type_index(typeid(SpriteRef)), of(decodeSprite));
    t.emplace(std::type_index(typeid(Event)), of(decodeEvent<Event>));
    t.emplace(std::type_index(typeid(EventFloat)), of(decodeEvent<EventFloat>));
    t.emplace(std::type_index(typeid(EventBool)), of(decodeEvent<EventBool>));
    t.emplace(std::type_index(typeid(Ease)), named<Ease>(easeFromName, easeNames()));
    t.emplace(std::type_index(typeid(LoopType)), named<LoopType>(loopTypeFromName, "\"Restart\" or \"Yoyo\""));
    t.emplace(std::type_index(typeid(TweenAnimation::Kind)),
              named<TweenAnimation::Kind>(TweenAnimation::kindFromName,
                                          "a tween kind (Move, LocalMove, Scale, Rotate, LocalRotate, Color, Fade, "
                                          "Jump, LocalJump, ShakePosition)"));
    {
      std::vector<std::pair<std::string, AdPosition>> positions;
      // The names come from toString, so only the values are listed here. A new position has to be
      // added to this list before scene files can use it.
      for (AdPosition p : {AdPosition::Top, AdPosition::Bottom, AdPosition::TopLeft, AdPosition::TopRight,
                           AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center})
        positions.emplace_back(toString(p), p);
      t.emplace(std::type_index(typeid(AdPosition)), enumDecoder<AdPosition>(std::move(positions)));
    }
    t.emplace(std::type_index(typeid(RigidbodyType2D)),
              enumDecoder<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                            {"Kinematic", RigidbodyType2D::Kinematic},
                                            {"Static", RigidbodyType2D::Static}}));
    add(static_cast<RigidbodyConstraints2D*>(nullptr), constraints);
    add(static_cast<JointMotor2D*>(nullptr), jointMotor);
    add(static_cast<JointSuspension2D*>(nullptr), jointSuspension);
    add(static_cast<JointAngleLimits2D*>(nullptr), jointLimits);
    t.emplace(std::type_index(typeid(LayerMask)), of(layerMask));
    t.emplace(std::type_index(typeid(Image::Type)),
              enumDecoder<Image::Type>({{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}}));
    t.emplace(std::type_index(typeid(TextAnchor)),
              enumDecoder<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                       {"UpperCenter", TextAnchor::UpperCenter},
                                       {"UpperRight", TextAnchor::UpperRight},
                                       {"MiddleLeft", TextAnchor::MiddleLeft},
                                       {"MiddleCenter", TextAnchor::MiddleCenter},
                                       {"MiddleRight", TextAnchor::MiddleRight},
                                       {"LowerLeft", TextAnchor::LowerLeft},
                                       {"LowerCenter", TextAnchor::LowerCenter},
                                       {"LowerRight", TextAnchor::LowerRight}}));
    addEffectDecoders(t);
    return t;
  }();
  return table;
}

}  // namespace

// Knows only the engine's types. ScriptRegistry::decoder turns to it after its own table, which
// lets a game put its own decoder in place of a built-in one.
const Decoder* builtinDecoder(std::type_index type) {
  const auto& t = builtins();
  auto it = t.find(type);
  return it == t.end() ? nullptr : &it->second;
}

Setter decodeValue(const FieldType& type, const json& v, ValueContext& cx) {
  // References are tried first, then lists, then plain decoders. Because list elements come back
  // through this function, a list of references or a list of lists needs no code of its own.
  if (const RefTarget* r = type.ref) {
    if (v.is_null()) return [r](void* field, const BuildRefs&) { r->assign(field, nullptr); };
    const char* what = "a reference {\"ref\": \"path/of/object\"} or null";
    if (!v.is_object() || !v.contains("ref")) expectedKind(what, v);
    // "index" n picks the (n+1)-th component of the type on that object.
    int index = 0;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "ref") continue;
      if (it.key() != "index") throw BadValue("unknown key \"" + it.key() + "\" in a reference (it holds \"ref\" and \"index\")");
      // Refused even when the index is 0, since an object reference has no set of components to
      // pick from.
      if (r->toObject) throw BadValue("\"index\" picks a component; a reference to an object has none");
      if (!it->is_number_integer() || it->get<long long>() < 0)
        throw BadValue("\"index\" must be a whole number 0 or more, got " + it->dump());
      index = it->get<int>();
    }
    // Resolving during decoding makes a bad path a fault of the file. Only the id can be kept,
    // because the object it stands for is obtained from BuildRefs at build time.
    const TargetId id = cx.resolve(text(v["ref"], what), *r, index);
    // Captures the pointer r and not a copy, so the field's RefTarget must outlive the setter.
    return [r, id](void* field, const BuildRefs& refs) { r->assign(field, refs.target(id)); };
  }
  if (const FieldType* element = type.element) {
    if (!v.is_array()) expectedKind("a list [...]", v);
    std::vector<Setter> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      items.push_back(inPart("[" + std::to_string(i) + "]", [&] { return decodeValue(*element, v[i], cx); }));
    // The setter keeps this pointer, so the FieldType passed in must stay alive until the build
    // has run.
    const FieldType* list = &type;
    return [list, items = std::move(items)](void* field, const BuildRefs& refs) {
      // Resizing comes first because the element setters write into places that must already
      // exist. The field ends up with the file's length, so an empty list clears what the
      // component held by default.
      list->resize(field, items.size());
      for (size_t i = 0; i < items.size(); ++i) items[i](list->at(field, i), refs);
    };
  }
  if (const Decoder* d = cx.decoder(type.type)) return (*d)(v, cx);
  // Reached only when a file gives a value for such a field; a class may have fields without a
  // decoder as long as scenes leave them alone.
  throw BadValue("a field of type " + prettyTypeName(type.type.name()) + " cannot be set from a scene file");
}

Decoder namedValueDecoder(std::vector<std::pair<std::string, Setter>> names) {
  // The setters are made beforehand, one for each name, and a match returns a copy. Names are
  // compared exactly, and if one is listed twice the first entry wins.
  return [names = std::move(names)](const nlohmann::json& v, ValueContext&) -> Setter {
    if (v.is_string())
      for (const auto& [n, set] : names)
        if (n == v.get_ref<const std::string&>()) return set;
    std::string list;
    for (const auto& [n, set] : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    expectedKind("one of " + list, v);
  };
}

}  // namespace eng
