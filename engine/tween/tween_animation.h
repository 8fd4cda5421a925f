#pragma once
// TweenAnimation: a tween configured on a scene object by the scene file, played when the
// object first becomes active (autoPlay) or on demand by name:
//   DOPlay()     starts it unless it is running (start values read as usual, after the delay);
//   DORestart()  puts the target back to the values it had when first played and starts
//                again; the first call simply plays;
//   DOKill()     stops it where it is.
// DOPlayById / DORestartById do the same for every TweenAnimation of an object with that id.
//
// It is a script, so the scene sets its fields and binds its methods by name like any
// other script's, and Awake (the first time its object is active in the hierarchy) is
// the autoPlay moment. A copied object gets a fresh, unplayed animation.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/script.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace eng {

class TweenAnimation : public Script {
  RT_SCRIPT(TweenAnimation)

 public:
  enum class Kind : uint8_t {
    Move,           // endValue: world position
    LocalMove,      // endValue: local position
    Scale,          // endValue: local scale
    Rotate,         // endValue: world Euler angles (degrees)
    LocalRotate,    // endValue: local Euler angles (degrees)
    Color,          // endColor, on the first component with a registered colour
    Fade,           // endFloat: alpha, likewise
    Jump,           // endValue: world position; jumpPower, numJumps
    LocalJump,      // endValue: local position; jumpPower, numJumps
    ShakePosition,  // endValue: strength per axis; vibrato, randomness, snapping, fadeOut
  };

  Kind kind = Kind::Move;
  Ref<GameObject> target;  // the object tweened; empty: this object
  vec3 endValue{0.0f};
  eng::Color endColor = eng::Color::white();
  float endFloat = 0;
  float jumpPower = 1;
  int numJumps = 1;
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::string id;
  bool autoPlay = true;

  static void Describe(ScriptTypeBuilder<TweenAnimation>& t);

  void Awake() override;

  void DOPlay();
  void DORestart();
  void DOKill();
  // The running tween (inactive when none).
  Tween tween() const { return tween_.v; }

  // "LocalMove" -> Kind::LocalMove; empty when unknown.
  static std::optional<Kind> kindFromName(std::string_view name);

  // Colour and Fade act on the target's sprite, UI graphic or quad material; other component
  // types with a public `Color color` can be made known once at start-up:
  //   TweenAnimation::addColorSource<SpriteRenderer>();
  template <HasColor C>
  static void addColorSource() {
    addColorSource(+[](Component& c) -> eng::Color* {
      auto* p = dynamic_cast<C*>(&c);
      return p ? &p->color : nullptr;
    });
  }
  using ColorSource = eng::Color* (*)(Component&);
  static void addColorSource(ColorSource source);

 private:
  // A member that a copy does not take over: the copy starts unplayed.
  template <class T>
  struct Fresh {
    T v{};
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
  };
  struct Snapshot {
    bool taken = false;
    vec3 localPosition{0.0f};
    quat localRotation{glm::identity<quat>()};
    vec3 localScale{1.0f};
    std::optional<eng::Color> color;
  };

  GameObject& targetObject() const;
  // The colour tweened by Color and Fade and the component that owns it.
  std::pair<eng::Color*, Component*> findColor(GameObject& o) const;
  void start();

  Fresh<Tween> tween_;
  Fresh<Snapshot> first_;
};

// Plays / restarts every TweenAnimation on `obj` whose id is `id`; returns how many.
int DOPlayById(GameObject& obj, std::string_view id);
int DORestartById(GameObject& obj, std::string_view id);

}  // namespace eng
