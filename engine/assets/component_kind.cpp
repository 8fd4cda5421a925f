/*
 * Describes components as data: each kind has a name, a function that creates the component and an
 * ordered list of named slots, each of which stores one value in it. Kinds for scripts are derived
 * from the fields a script type declares, while those for the engine's own components are written
 * out by hand in one table that is built once and then shared. Small templates add the slots that
 * related components have in common. Check functions look at the raw JSON and throw BadValue for
 * values of the right kind that are out of range or name nothing known.
 */
#include "engine/assets/component_kind.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/scene_error.h"
#include "engine/assets/value_decoders.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_name.h"
#include "engine/core/script.h"
#include "engine/fx/animator.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"

namespace eng {

// Linear search by exact name. The result is a position in slots, or -1 when no slot has that
// name, so test it before using it as an index.
int ComponentKind::slotIndex(std::string_view n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

// Copies the names in slot order, so entry i belongs to slots[i].
std::vector<std::string> ComponentKind::slotNames() const {
  std::vector<std::string> out;
  for (const Slot& s : slots) out.push_back(s.name);
  return out;
}

// Builds the kind of one script type: a fixed "enabled" slot first, then one slot for each
// declared field, in the order the type lists them. The kind keeps a pointer to the type and its
// create function a reference, so the type must outlive the kind and its copies.
ComponentKind scriptKind(const ScriptType& type) {
  ComponentKind k;
  k.name = type.name();
  k.script = &type;
  k.create = [&type] { return std::unique_ptr<Component>(type.create()); };
  // This slot has no field address to write to: the value is decoded into a local and then handed
  // to setEnabled(), so the script's own handling of the switch runs. The local starts as true,
  // which is what a setter that wrote nothing would leave.
  k.slots.push_back({"enabled", &fieldTypeOf<bool>(),
                     [](Component& c, const Setter& s, const BuildRefs& refs) {
                       bool on = true;
                       s(&on, refs);
                       static_cast<Script&>(c).setEnabled(on);
                     },
                     {}});
  for (const FieldInfo& f : type.fields()) {
    // Only the address function is copied into the closure, so the slot does not depend on the
    // loop's FieldInfo. When the slot is applied, that function finds the field inside the given
    // script and the setter writes there directly. The static_cast checks nothing: the component
    // must be a script of this very type.
    k.slots.push_back({f.name, f.shape,
                       [address = f.address](Component& c, const Setter& s, const BuildRefs& refs) {
                         s(address(static_cast<Script&>(c)), refs);
                       },
                       {}});
  }
  return k;
}

namespace {

// Accepts a string that names a known sorting layer and throws BadValue for an unknown one, with
// the valid names listed so that a typing error can be corrected from the message alone.
void sortingLayer(const nlohmann::json& v) {
  if (!v.is_string() || SortingLayers::idOf(v.get<std::string>())) return;  // a wrong kind is the decoder's to report
  std::string list;
  // The first name gets only an opening quote, later ones a comma before it: layers A and B are
  // listed as "A", "B".
  for (std::string_view n : SortingLayers::kNames) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  throw BadValue("there is no sorting layer \"" + v.get<std::string>() + "\" (layers: " + list + ")");
}

// A font is looked up as a file of the font folders, so its name stays inside them.
void fontName(const nlohmann::json& v) {
  if (!v.is_string()) return;  // a wrong kind is the decoder's to report
  // An empty fault means the name is acceptable; otherwise the text says what is wrong with it and
  // becomes the end of the message.
  if (const std::string fault = fontNameFault(v.get<std::string>()); !fault.empty())
    throw BadValue("the font \"" + v.get<std::string>() + "\" is not a plain name of the font folder: " + fault);
}

// Slots shared by Image and Text. The members belong to the base class Graphic, so C has to derive
// from it. Both kinds call this before adding their own slots, which puts the shared ones first.
template <class C>
void graphic(KindBuilder<C>& b) {
  b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// Slots shared by Button and Slider, taken from their base class Selectable and placed ahead of
// the slots each adds itself.
template <class C>
void selectable(KindBuilder<C>& b) {
  b.field("interactable", &Selectable::interactable)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("normalColor", &Selectable::normalColor)
      .field("pressedColor", &Selectable::pressedColor)
      .field("disabledColor", &Selectable::disabledColor);
}

// Slots shared by the sprite, mesh, particle and line renderers. A check is written directly after
// the slot it guards, so a new slot must not be put between sortingLayerName and its check.
template <class C>
void drawable(KindBuilder<C>& b) {
  b.field("sortingLayerName", &Drawable::sortingLayerName)
      .check(sortingLayer)
      .field("sortingOrder", &Drawable::sortingOrder)
      .field("material", &Drawable::material);
}

// Range checks of numbers; a value of the wrong kind is the decoder's to report.
std::function<void(const nlohmann::json&)> positive(std::string what) {
  // The name is captured by copy because the returned function outlives this call. The test is
  // written as "not above 0", so 0 is refused along with negative numbers, and a NaN would be too.
  return [what](const nlohmann::json& v) {
    if (v.is_number() && !(v.get<double>() > 0)) throw BadValue(what + " must be above 0, got " + v.dump());
  };
}

// Differs from positive() in letting 0 through, which friction, bounciness and drag need in order
// to be switched off.
std::function<void(const nlohmann::json&)> notNegative(std::string what) {
  return [what](const nlohmann::json& v) {
    if (v.is_number() && v.get<double>() < 0) throw BadValue(what + " cannot be negative, got " + v.dump());
  };
}

// The longest length a collider may have or be moved by, in metres: far beyond any course,
// and short enough that Box2D's areas, inertias and vertices stay finite floats.
constexpr double kMaxLength = 10000;

// Range check for a single length, with the upper bound included: 10000 passes, while 0 and
// 10000.5 are refused. The limit is cast to int only for the message, as std::to_string of a
// double would print 10000.000000.
std::function<void(const nlohmann::json&)> length(std::string what) {
  return [what](const nlohmann::json& v) {
    if (v.is_number() && !(v.get<double>() > 0 && v.get<double>() <= kMaxLength))
      throw BadValue(what + " must be above 0 and at most " + std::to_string(static_cast<int>(kMaxLength)) +
                     " m, got " + v.dump());
  };
}

// The same range as length(), applied to each number of an array. A value that is not an array, or
// an element that is not a number, passes here and is left to the decoder.
void positiveSizes(const nlohmann::json& v) {
  if (!v.is_array()) return;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].is_number() && !(v[i].get<double>() > 0 && v[i].get<double>() <= kMaxLength)) {
      // The exception is a named object so that its place can be filled in before it is thrown.
      // For [2, 0] the place is "[1]", the second element, while the message shows the whole
      // array.
      BadValue e("a box's size must be above 0 each way and at most " +
                 std::to_string(static_cast<int>(kMaxLength)) + " m, got " + v.dump());
      e.where = "[" + std::to_string(i) + "]";
      throw e;
    }
}

// Unlike a size, an offset may be zero or negative, so only its magnitude is limited, on each axis
// separately: [0, -10000] passes and [0, -10001] is refused at "[1]".
void nearOffset(const nlohmann::json& v) {
  if (!v.is_array()) return;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].is_number() && !(std::abs(v[i].get<double>()) <= kMaxLength)) {
      BadValue e("a collider's offset must be at most " + std::to_string(static_cast<int>(kMaxLength)) +
                 " m each way, got " + v.dump());
      e.where = "[" + std::to_string(i) + "]";
      throw e;
    }
}

// Slots shared by the box and circle colliders, which add their size or radius first. They go
// through setters instead of member pointers, so the collider takes part in every change made from
// a scene.
template <class C>
void collider(KindBuilder<C>& b) {
  // The word "template" is required because the type of b depends on C; without it the compiler
  // would read the "<" as a comparison. The field() calls elsewhere have no explicit template
  // arguments and do not need it.
  b.template property<vec2>("offset", [](C& c, const vec2& v) { c.setOffset(v); })
      .check(nearOffset)
      .template property<bool>("isTrigger", [](C& c, const bool& t) { c.setIsTrigger(t); })
      .template property<float>("friction", [](C& c, const float& f) { c.setFriction(f); })
      .check(notNegative("friction"))
      .template property<float>("bounciness", [](C& c, const float& f) { c.setBounciness(f); })
      .check(notNegative("bounciness"));
}

// Slots shared by the wheel and hinge joints, written straight into the members of Joint2D. Each
// joint adds its motor and other settings afterwards, and those go through setters.
template <class C>
void joint(KindBuilder<C>& b) {
  b.field("connectedBody", &Joint2D::connectedBody)
      .field("anchor", &Joint2D::anchor)
      .field("connectedAnchor", &Joint2D::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
      .field("enableCollision", &Joint2D::enableCollision);
}

// Builds the table of the engine's own components, one entry for each class. field() ties a name
// to a data member, and property() hands the decoded value to a function, for values that must
// pass through a setter. The order of the calls is the order of the slots and part of the
// behaviour: the notes on RectTransform, Slider and Rigidbody2D tell which values depend on
// earlier ones, so add new slots with that in mind.
std::vector<ComponentKind> makeEngineKinds() {
  std::vector<ComponentKind> k;
  k.push_back(makeKind<Camera>("Camera", [](KindBuilder<Camera>& b) {
    b.field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
  }));
  k.push_back(makeKind<Canvas>("Canvas", [](KindBuilder<Canvas>& b) {
    b.field("renderCamera", &Canvas::renderCamera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("planeDistance", &Canvas::planeDistance);
  }));
  // Anchors, pivot and size first: the anchored position is taken against them.
  k.push_back(makeKind<RectTransform>("RectTransform", [](KindBuilder<RectTransform>& b) {
    b.property<vec2>("anchorMin", [](RectTransform& r, const vec2& v) { r.setAnchorMin(v); })
        .property<vec2>("anchorMax", [](RectTransform& r, const vec2& v) { r.setAnchorMax(v); })
        .property<vec2>("pivot", [](RectTransform& r, const vec2& v) { r.setPivot(v); })
        .property<vec2>("sizeDelta", [](RectTransform& r, const vec2& v) { r.setSizeDelta(v); })
        .property<vec2>("anchoredPosition", [](RectTransform& r, const vec2& v) { r.setAnchoredPosition(v); });
  }));
  // fillAmount is the one slot here that goes through a setter; the others are stored directly in
  // the image.
  k.push_back(makeKind<Image>("Image", [](KindBuilder<Image>& b) {
    graphic(b);
    b.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("preserveAspect", &Image::preserveAspect)
        .property<float>("fillAmount", [](Image& i, const float& f) { i.setFillAmount(f); });
  }));
  k.push_back(makeKind<Text>("Text", [](KindBuilder<Text>& b) {
    graphic(b);
    b.field("text", &Text::text)
        .field("font", &Text::font)
        .check(fontName)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
  }));
  k.push_back(makeKind<Button>("Button", [](KindBuilder<Button>& b) {
    selectable(b);
    b.field("onClick", &Button::onClick).field("onPress", &Button::onPress).field("onRelease", &Button::onRelease);
  }));
  // The range before the value, and the value set without raising the event; the event's
  // bindings last, so building the scene calls nothing.
  k.push_back(makeKind<Slider>("Slider", [](KindBuilder<Slider>& b) {
    selectable(b);
    b.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .property<float>("minValue", [](Slider& s, const float& v) { s.setMinValue(v); })
        .property<float>("maxValue", [](Slider& s, const float& v) { s.setMaxValue(v); })
        .property<bool>("wholeNumbers", [](Slider& s, const bool& w) { s.setWholeNumbers(w); })
        .property<float>("value", [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); })
        .field("onValueChanged", &Slider::onValueChanged);
  }));
  // The colour is SpriteRenderer's own member, since drawable() brings only the layer, the order
  // and the material. LineRenderer adds its own colour for the same reason.
  k.push_back(makeKind<SpriteRenderer>("SpriteRenderer", [](KindBuilder<SpriteRenderer>& b) {
    drawable(b);
    b.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
  }));
  k.push_back(makeKind<MeshRenderer>("MeshRenderer", [](KindBuilder<MeshRenderer>& b) {
    drawable(b);
    b.field("size", &MeshRenderer::size).field("pivot", &MeshRenderer::pivot);
  }));
  k.push_back(makeKind<AudioSource>("AudioSource", [](KindBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake);
  }));
  // The check covers width and height separately, so a box that is flat in one direction is
  // refused as well.
  k.push_back(makeKind<BoxCollider2D>("BoxCollider2D", [](KindBuilder<BoxCollider2D>& b) {
    b.property<vec2>("size", [](BoxCollider2D& c, const vec2& v) { c.setSize(v); }).check(positiveSizes);
    collider(b);
  }));
  k.push_back(makeKind<CircleCollider2D>("CircleCollider2D", [](KindBuilder<CircleCollider2D>& b) {
    b.property<float>("radius", [](CircleCollider2D& c, const float& r) { c.setRadius(r); }).check(length("a circle's radius"));
    collider(b);
  }));
  // The type first: the mass, the constraints and the centre are set on a body of that type.
  k.push_back(makeKind<Rigidbody2D>("Rigidbody2D", [](KindBuilder<Rigidbody2D>& b) {
    // Mass must be above 0, while both drags may be 0. gravityScale and the velocities have no
    // range check, so negative numbers pass through this table to their setters.
    b.property<RigidbodyType2D>("bodyType", [](Rigidbody2D& r, const RigidbodyType2D& t) { r.setBodyType(t); })
        .property<bool>("isKinematic", [](Rigidbody2D& r, const bool& k) { r.setIsKinematic(k); })
        .property<float>("mass", [](Rigidbody2D& r, const float& m) { r.setMass(m); })
        // Every body may be switched to dynamic at run time, so every body needs a mass.
        .check(positive("a rigid body's mass (kg)"))
        .property<float>("gravityScale", [](Rigidbody2D& r, const float& g) { r.setGravityScale(g); })
        .property<float>("drag", [](Rigidbody2D& r, const float& d) { r.setDrag(d); })
        .check(notNegative("drag"))
        .property<float>("angularDrag", [](Rigidbody2D& r, const float& d) { r.setAngularDrag(d); })
        .check(notNegative("angularDrag"))
        .property<RigidbodyConstraints2D>("constraints",
                                          [](Rigidbody2D& r, const RigidbodyConstraints2D& c) { r.setConstraints(c); })
        .property<vec2>("centerOfMass", [](Rigidbody2D& r, const vec2& c) { r.setCenterOfMass(c); })
        .property<vec2>("velocity", [](Rigidbody2D& r, const vec2& v) { r.setVelocity(v); })
        .property<float>("angularVelocity", [](Rigidbody2D& r, const float& w) { r.setAngularVelocity(w); })
        .property<bool>("simulated", [](Rigidbody2D& r, const bool& s) { r.setSimulated(s); })
        .property<bool>("useFullKinematicContacts",
                        [](Rigidbody2D& r, const bool& on) { r.setUseFullKinematicContacts(on); });
  }));
  // Suspension and motor are each decoded as a whole struct and handed over in one setter call, so
  // the joint never receives half of one.
  k.push_back(makeKind<WheelJoint2D>("WheelJoint2D", [](KindBuilder<WheelJoint2D>& b) {
    joint(b);
    b.property<JointSuspension2D>("suspension", [](WheelJoint2D& j, const JointSuspension2D& s) { j.setSuspension(s); })
        .property<bool>("useMotor", [](WheelJoint2D& j, const bool& on) { j.setUseMotor(on); })
        .property<JointMotor2D>("motor", [](WheelJoint2D& j, const JointMotor2D& m) { j.setMotor(m); });
  }));
  // Follows the wheel joint's pattern, with angle limits in place of a suspension. The switches
  // useMotor and useLimits are slots separate from the values they belong to, so either can be
  // given without the other.
  k.push_back(makeKind<HingeJoint2D>("HingeJoint2D", [](KindBuilder<HingeJoint2D>& b) {
    joint(b);
    b.property<bool>("useMotor", [](HingeJoint2D& j, const bool& on) { j.setUseMotor(on); })
        .property<JointMotor2D>("motor", [](HingeJoint2D& j, const JointMotor2D& m) { j.setMotor(m); })
        .property<bool>("useLimits", [](HingeJoint2D& j, const bool& on) { j.setUseLimits(on); })
        .property<JointAngleLimits2D>("limits", [](HingeJoint2D& j, const JointAngleLimits2D& l) { j.setLimits(l); });
  }));
  // Particle modules are objects of their own ({"main": {...}, "emission": {...}}); the
  // formats are in assets/scenes/README.md.
  k.push_back(makeKind<ParticleSystem>("ParticleSystem", [](KindBuilder<ParticleSystem>& b) {
    drawable(b);
    b.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape)
        .field("collision", &ParticleSystem::collision)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .property<List<SpriteRef>>("sprites", [](ParticleSystem& p, const List<SpriteRef>& s) {
          // The list sits one level down, inside textureSheet, which a pointer to a member of
          // ParticleSystem cannot reach. A property with an assignment takes the place of a field
          // here.
          p.textureSheet.sprites = s;
        });
  }));
  // The controller is given to the animator through setController(), whereas speed is a plain
  // member that is simply stored.
  k.push_back(makeKind<Animator>("Animator", [](KindBuilder<Animator>& b) {
    b.property<AnimatorControllerRef>("controller",
                                      [](Animator& a, const AnimatorControllerRef& c) { a.setController(c); })
        .field("speed", &Animator::speed);
  }));
  k.push_back(makeKind<LineRenderer>("LineRenderer", [](KindBuilder<LineRenderer>& b) {
    drawable(b);
    b.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
  }));
  return k;
}

}  // namespace

// The table is built on the first call, and the language guarantees that this happens once even if
// several threads arrive together. It is const and lives until the program ends, so references and
// pointers into it stay valid.
const std::vector<ComponentKind>& engineComponentKinds() {
  static const std::vector<ComponentKind> kinds = makeEngineKinds();
  return kinds;
}

// Linear search by exact, case-sensitive name. It returns nullptr for a name not in the engine's
// table, which includes script types, as their kinds come from scriptKind() and are not added
// here. The pointer refers into the shared table, so the caller must not delete it.
const ComponentKind* engineComponentKind(std::string_view name) {
  for (const ComponentKind& k : engineComponentKinds())
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace eng
