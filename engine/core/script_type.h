#pragma once
// What the engine knows about a script class by name: its fields (for scene files and for
// remapping references in copies) and its callable methods (for delayed calls, buttons,
// animation events and tween callbacks).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class Script;

// The optional argument of a method call bound by a button or an animation event.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Calls the method; an argument of another kind is converted where that makes sense
  // (int <-> float, none -> the kind's zero value).
  std::function<void(Script&, const MethodArg&)> call;
};

// What a Ref<T> field needs from a loader that sets it: which targets fit and how to set it.
struct RefTarget {
  std::string typeName;  // "GameObject", "Button"
  bool toObject = false;  // T is GameObject: the object itself is the target
  // True when the component is a T (never for toObject).
  bool (*accepts)(const Component&) = nullptr;
  // Sets the Ref<T> at `ref` to `target` (a GameObject or a component; nullptr: empty).
  void (*assign)(void* ref, Object* target) = nullptr;
};

// The shape of a field's C++ type, for loaders that set fields from data: a plain value,
// a Ref<T>, or a list (List<E> or std::vector<E>) of any of these.
struct FieldType {
  std::type_index type;                // the field's own C++ type
  const RefTarget* ref = nullptr;      // set for Ref<T>
  const FieldType* element = nullptr;  // set for lists: the element's shape
  void (*resize)(void* list, size_t n) = nullptr;
  void* (*at)(void* list, size_t i) = nullptr;
  size_t (*size)(const void* list) = nullptr;
};

template <class M>
const FieldType& fieldTypeOf();

struct FieldInfo {
  std::string name;
  std::type_index type;
  std::function<void*(Script&)> address;
  // Non-null for fields that hold references (Ref<T> or lists of them).
  void (*remap)(void* field, const RefRemap&) = nullptr;
  // Non-null for the same fields: what the field refers to, whatever its T (one entry for
  // a Ref, one per entry for a list; nullptr where the target is missing).
  std::vector<Object*> (*targets)(void* field) = nullptr;
  bool isList = false;  // a List or vector of Refs
  // The shape of the field's type, for loaders that set it from data.
  const FieldType* shape = nullptr;
};

// The per-frame entry points of a script class.
enum class ScriptStep : uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };

class ScriptType {
 public:
  explicit ScriptType(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // True when the class (or a script class it derives from) defines that entry point: the
  // world steps only those scripts, so scripts without one cost nothing per frame.
  bool steps(ScriptStep s) const { return (steps_ & static_cast<uint8_t>(s)) != 0; }
  const MethodInfo* method(std::string_view n) const;
  const FieldInfo* field(std::string_view n) const;
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  std::unique_ptr<Script> create() const;

  template <class T>
  static ScriptType make(const char* name);

 private:
  template <class T>
  friend class ScriptTypeBuilder;
  std::string name_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::function<Script*()> factory_;  // the caller owns the result
  uint8_t steps_ = 0;                 // ScriptStep bits
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<List<Ref<T>>> : std::true_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

// Lists whose elements have addresses (not lists of bools, which loaders treat as one value).
template <class T>
struct IsList : std::false_type {
  static constexpr bool addressable = false;
};
template <class E>
struct IsList<List<E>> : std::true_type {
  using Element = E;
  static constexpr bool addressable = !std::is_same_v<E, bool>;
};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
  using Element = E;
  static constexpr bool addressable = !std::is_same_v<E, bool>;
};

template <class T>
const RefTarget& refTargetOf() {
  static const RefTarget t = [] {
    RefTarget r;
    r.typeName = prettyTypeName(typeid(T).name());
    r.toObject = !std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>)
      r.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    r.assign = [](void* ref, Object* target) { *static_cast<Ref<T>*>(ref) = Ref<T>(dynamic_cast<T*>(target)); };
    return r;
  }();
  return t;
}

float argAsFloat(const MethodArg& a);
int argAsInt(const MethodArg& a);
bool argAsBool(const MethodArg& a);
std::string argAsString(const MethodArg& a);
}  // namespace detail

template <class M>
const FieldType& fieldTypeOf() {
  static const FieldType t = [] {
    FieldType f{std::type_index(typeid(M))};
    if constexpr (detail::IsRef<M>::value) {
      f.ref = &detail::refTargetOf<std::remove_pointer_t<decltype(std::declval<M>().get())>>();
    } else if constexpr (detail::IsList<M>::addressable) {
      using E = typename detail::IsList<M>::Element;
      f.element = &fieldTypeOf<E>();
      f.resize = [](void* l, size_t n) { static_cast<M*>(l)->resize(n); };
      f.at = [](void* l, size_t i) -> void* { return static_cast<M*>(l)->data() + i; };
      f.size = [](const void* l) { return static_cast<const M*>(l)->size(); };
    }
    return f;
  }();
  return t;
}

// Registers a script class's fields and methods by name; used from the class's static
// Describe(ScriptTypeBuilder<T>&).
template <class T>
class ScriptTypeBuilder {
 public:
  explicit ScriptTypeBuilder(ScriptType& t) : t_(t) {}

  // A field declared in a base class that several scripts share.
  template <class M, class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
  ScriptTypeBuilder& field(const char* name, M B::*member) {
    return field(name, static_cast<M T::*>(member));
  }

  template <class M>
  ScriptTypeBuilder& field(const char* name, M T::*member) {
    FieldInfo f{name, std::type_index(typeid(M)),
                [member](Script& s) -> void* { return &(static_cast<T&>(s).*member); }};
    f.shape = &fieldTypeOf<M>();
    if constexpr (detail::IsRef<M>::value) {
      f.remap = [](void* p, const RefRemap& m) { remapRef(*static_cast<M*>(p), m); };
      f.targets = [](void* p) { return std::vector<Object*>{static_cast<M*>(p)->get()}; };
    } else if constexpr (detail::IsRefList<M>::value) {
      f.remap = [](void* p, const RefRemap& m) {
        for (auto& r : *static_cast<M*>(p)) remapRef(r, m);
      };
      f.targets = [](void* p) {
        std::vector<Object*> out;
        for (const auto& r : *static_cast<M*>(p)) out.push_back(r.get());
        return out;
      };
      f.isList = true;
    }
    t_.fields_.push_back(std::move(f));
    return *this;
  }

  ScriptTypeBuilder& method(const char* name, void (T::*fn)()) {
    return add(name, ArgKind::None, [fn](Script& s, const MethodArg&) { (static_cast<T&>(s).*fn)(); });
  }
  ScriptTypeBuilder& method(const char* name, void (T::*fn)(int)) {
    return add(name, ArgKind::Int,
               [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(detail::argAsInt(a)); });
  }
  ScriptTypeBuilder& method(const char* name, void (T::*fn)(float)) {
    return add(name, ArgKind::Float,
               [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(detail::argAsFloat(a)); });
  }
  ScriptTypeBuilder& method(const char* name, void (T::*fn)(bool)) {
    return add(name, ArgKind::Bool,
               [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(detail::argAsBool(a)); });
  }
  ScriptTypeBuilder& method(const char* name, void (T::*fn)(const std::string&)) {
    return add(name, ArgKind::String,
               [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(detail::argAsString(a)); });
  }

 private:
  ScriptTypeBuilder& add(const char* name, ArgKind k, std::function<void(Script&, const MethodArg&)> f) {
    t_.methods_.push_back(MethodInfo{name, k, std::move(f)});
    return *this;
  }
  ScriptType& t_;
};

template <class T>
ScriptType ScriptType::make(const char* name) {
  ScriptType t(name);
  t.factory_ = []() -> Script* { return new T(); };
  // &T::Update names Script's own empty entry point unless T or a base between overrides it.
  using Inherited = void (Script::*)();
  auto step = [&t](bool defined, ScriptStep s) {
    if (defined) t.steps_ |= static_cast<uint8_t>(s);
  };
  step(!std::is_same_v<decltype(&T::FixedUpdate), Inherited>, ScriptStep::FixedUpdate);
  step(!std::is_same_v<decltype(&T::Update), Inherited>, ScriptStep::Update);
  step(!std::is_same_v<decltype(&T::LateUpdate), Inherited>, ScriptStep::LateUpdate);
  ScriptTypeBuilder<T> b(t);
  if constexpr (requires { T::Describe(b); }) T::Describe(b);
  return t;
}

}  // namespace eng

// Put in the body of every script class C (public section follows it):
//   class SoundManager : public eng::Script { RT_SCRIPT(SoundManager) ... };
// Fields and methods are registered in an optional
//   static void Describe(eng::ScriptTypeBuilder<C>& t);
#define RT_SCRIPT(C)                                                                          \
 public:                                                                                      \
  static const ::eng::ScriptType& StaticType() {                                              \
    static const ::eng::ScriptType type = ::eng::ScriptType::make<C>(#C);                      \
    return type;                                                                              \
  }                                                                                           \
  const ::eng::ScriptType& scriptType() const override { return StaticType(); }              \
  std::unique_ptr<::eng::Component> clone() const override { return std::make_unique<C>(*this); } \
                                                                                              \
 private:
