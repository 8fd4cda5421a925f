#pragma once
// What the scene loader knows about a kind of component (an engine component or a script
// class): its name in scene files, how to make one and the values a file may set on it
// (its slots). A value is read and checked from the file first (a Setter), and written into
// a component later, when the scene is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/script_type.h"

namespace eng {

// An object or component of the scene being built: the object made for plan node `node`,
// or, with component >= 0, that object's component at that position.
struct TargetId {
  int node = -1;
  int component = -1;
};

// Looks up built objects and components while a scene is built.
class BuildRefs {
 public:
  virtual ~BuildRefs() = default;
  virtual Object* target(TargetId id) const = 0;
};

// Writes a checked value into a field of the type it was read for.
using Setter = std::function<void(void* field, const BuildRefs&)>;

class ValueContext;
class PhysicsSettings;
// Reads one value of a given C++ type from the file; throws BadValue when it does not fit.
using Decoder = std::function<Setter(const nlohmann::json& value, ValueContext& cx)>;

// What reading a value may need from the loader: references by path (resolved in the file
// that holds them) and decoders for the types a registry added.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  // The object a path names, or its component that `want` accepts: the first one, or with
  // `index` n the (n+1)-th of them. Throws BadValue when the path leads nowhere or the
  // object has no such component.
  virtual TargetId resolve(const std::string& path, const RefTarget& want, int index = 0) = 0;
  // The script of class `className` on the object at `path`; sets `type` to its class. A
  // BadValue it throws names the part at fault (".object" or ".script").
  virtual TargetId resolveScript(const std::string& path, const std::string& className,
                                 const ScriptType*& type) = 0;
  // The decoder of a plain value type, or nullptr when scene files cannot hold it.
  virtual const Decoder* decoder(std::type_index type) const = 0;
  // The project's physics layers, for values that name a layer; nullptr: only "Default".
  virtual const PhysicsSettings* physicsSettings() const { return nullptr; }
  // True when the object whose value is being read has an object at `relativePath` below
  // it ("Arm/Hand"; "" is the object itself). Contexts that know no objects say true.
  virtual bool hasObjectBelow(const std::string& relativePath) const {
    (void)relativePath;
    return true;
  }
  // The folder of the game's assets (with scenes/, prefabs/, animations/); "" when unknown.
  virtual std::string assetDir() const { return {}; }
  // The size in pixels of the picture `name` of the sprite folder (picture_size.h), for a
  // sprite written without one; nullopt when there is no such picture (or no folder).
  // Throws BadValue when the picture is there but gives no size.
  virtual std::optional<vec2> pictureSize(const std::string& name) {
    (void)name;
    return std::nullopt;
  }
};

// One value a file may set on a component.
struct Slot {
  std::string name;
  const FieldType* type = nullptr;
  // Writes a value read for `type` into the component.
  std::function<void(Component&, const Setter&, const BuildRefs&)> apply;
  // Optional extra check of the file's value (throws BadValue), e.g. a sorting layer name.
  std::function<void(const nlohmann::json&)> check;
};

struct ComponentKind {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // In the order values are written when a scene is built, whatever their order in the file
  // (a UI rectangle's anchors before its position; a slider's range before its value).
  std::vector<Slot> slots;
  const ScriptType* script = nullptr;  // set for script classes

  // Position of a slot in `slots`, or -1.
  int slotIndex(std::string_view n) const;
  std::vector<std::string> slotNames() const;
};

// Declares the slots of an engine component class C.
template <class C>
class KindBuilder {
 public:
  explicit KindBuilder(ComponentKind& k) : k_(k) {}

  // A public member of C (or of a base of C), written directly.
  template <class M, class B>
    requires std::is_base_of_v<B, C>
  KindBuilder& field(const char* name, M B::*member) {
    k_.slots.push_back({name, &fieldTypeOf<M>(),
                        [member](Component& c, const Setter& s, const BuildRefs& refs) {
                          s(&(static_cast<B&>(static_cast<C&>(c)).*member), refs);
                        },
                        {}});
    return *this;
  }
  // A value set through a function (a setter that keeps the component consistent).
  template <class V>
  KindBuilder& property(const char* name, void (*set)(C&, const V&)) {
    k_.slots.push_back({name, &fieldTypeOf<V>(),
                        [set](Component& c, const Setter& s, const BuildRefs& refs) {
                          V value{};
                          s(&value, refs);
                          set(static_cast<C&>(c), value);
                        },
                        {}});
    return *this;
  }
  // An extra check of the last slot's value.
  KindBuilder& check(std::function<void(const nlohmann::json&)> f) {
    k_.slots.back().check = std::move(f);
    return *this;
  }

 private:
  ComponentKind& k_;
};

// The kind of an engine component class C named `name`; Behaviours get an "enabled" slot.
template <class C>
ComponentKind makeKind(const char* name, void (*describe)(KindBuilder<C>&)) {
  ComponentKind k;
  k.name = name;
  k.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
  KindBuilder<C> b(k);
  if constexpr (std::is_base_of_v<Behaviour, C>)
    b.template property<bool>("enabled", [](C& c, const bool& on) { c.setEnabled(on); });
  describe(b);
  return k;
}

// The kind of a script class: "enabled" and every registered field, in declared order.
ComponentKind scriptKind(const ScriptType& type);

// The engine's own components that scene files may hold (Camera, Canvas, RectTransform,
// Image, Text, Button, Slider, SpriteRenderer, MeshRenderer, AudioSource, BoxCollider2D,
// CircleCollider2D, Rigidbody2D, WheelJoint2D, HingeJoint2D, ParticleSystem, Animator,
// LineRenderer).
const std::vector<ComponentKind>& engineComponentKinds();
const ComponentKind* engineComponentKind(std::string_view name);

}  // namespace eng
