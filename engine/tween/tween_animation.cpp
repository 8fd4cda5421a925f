/*
 * Turns a set of configured fields into a running tween on a target object. DOPlay() records the
 * target's transform and colour the first time, then start() picks the tween function for the kind
 * and applies delay, ease, loops and id. DORestart() relies on that record to put the target back
 * before it calls start() again. The tween handle is shared by all of these: it blocks a second
 * play while one runs and lets DOKill() stop it.
 */
#include "engine/tween/tween_animation.h"

#include <algorithm>
#include <array>

#include "engine/core/world_core.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/graphic.h"

namespace eng {

namespace {

// A function-local static is built on first use, so a source can be registered even during the
// static initialisation of another source file.
std::vector<TweenAnimation::ColorSource>& colorSources() {
  static std::vector<TweenAnimation::ColorSource> sources;
  return sources;
}

// The index of a name is cast straight to Kind, so the order here must match the enum.
constexpr std::array<std::string_view, 10> kKindNames = {"Move",   "LocalMove", "Scale", "Rotate",    "LocalRotate",
                                                         "Color",  "Fade",      "Jump",  "LocalJump", "ShakePosition"};

}  // namespace

// Fields and methods are found by these strings, so renaming one breaks the scenes that use it.
void TweenAnimation::Describe(ScriptTypeBuilder<TweenAnimation>& t) {
  t.field("kind", &TweenAnimation::kind)
      .field("target", &TweenAnimation::target)
      .field("endValue", &TweenAnimation::endValue)
      .field("endColor", &TweenAnimation::endColor)
      .field("endFloat", &TweenAnimation::endFloat)
      .field("jumpPower", &TweenAnimation::jumpPower)
      .field("numJumps", &TweenAnimation::numJumps)
      .field("vibrato", &TweenAnimation::vibrato)
      .field("randomness", &TweenAnimation::randomness)
      .field("snapping", &TweenAnimation::snapping)
      .field("fadeOut", &TweenAnimation::fadeOut)
      .field("duration", &TweenAnimation::duration)
      .field("delay", &TweenAnimation::delay)
      .field("ease", &TweenAnimation::ease)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("id", &TweenAnimation::id)
      .field("autoPlay", &TweenAnimation::autoPlay);
  t.method("DOPlay", &TweenAnimation::DOPlay)
      .method("DORestart", &TweenAnimation::DORestart)
      .method("DOKill", &TweenAnimation::DOKill);
}

std::optional<TweenAnimation::Kind> TweenAnimation::kindFromName(std::string_view name) {
  for (size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<Kind>(i);
  return std::nullopt;
}

void TweenAnimation::addColorSource(ColorSource source) {
  auto& s = colorSources();
  // The same function registered twice is kept once.
  if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void TweenAnimation::Awake() {
  // An animation disabled at this moment does not start by itself; it waits for an explicit call.
  if (autoPlay && enabled()) DOPlay();
}

// The fallback to the own object applies only when no target was ever set. One that was set goes
// through require(), so a lost target does not turn the tween onto this object.
GameObject& TweenAnimation::targetObject() const { return target.wasSet() ? target.require() : gameObject(); }

// Returns a pointer into the component found, together with that component, which the colour
// tweens take as their owner. Both are null when nothing matches.
std::pair<eng::Color*, Component*> TweenAnimation::findColor(GameObject& o) const {
  // The engine's own coloured components first: sprites, UI graphics, then a quad's material.
  for (const auto& c : o.components()) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) return {&s->color, s};
    if (auto* g = dynamic_cast<Graphic*>(c.get())) return {&g->color, g};
  }
  for (const auto& c : o.components())
    if (auto* d = dynamic_cast<Drawable*>(c.get())) return {&d->material.color, d};
  // Registered sources are asked last, so they cannot take precedence over the built-in types.
  for (const auto& c : o.components())
    for (ColorSource source : colorSources())
      if (eng::Color* col = source(*c)) return {col, c.get()};
  return {nullptr, nullptr};
}

void TweenAnimation::DOPlay() {
  if (tween_.v.IsActive()) return;
  GameObject& o = targetObject();
  Snapshot& s = first_.v;
  // Taken once and kept for later plays. With a LocalMove from x = 0 to x = 3, a second DOPlay()
  // after the end starts at 3, while DORestart() goes back to 0 first.
  if (!s.taken) {
    s.taken = true;
    s.localPosition = o.transform.localPosition;
    s.localRotation = o.transform.localRotation;
    s.localScale = o.transform.localScale;
    if (auto [col, owner] = findColor(o); col) s.color = *col;
  }
  start();
}

void TweenAnimation::DORestart() {
  if (!first_.v.taken) {
    DOPlay();
    return;
  }
  // The old tween must stop before the values are restored, or it could write over them; start()
  // also replaces the only handle kept here.
  tween_.v.Kill();
  GameObject& o = targetObject();
  const Snapshot& s = first_.v;
  // Position, rotation and scale are all restored whatever the kind, so changes made to them by
  // other code since the first play are undone too.
  o.transform.setLocalPosition(s.localPosition);
  o.transform.setLocalRotation(s.localRotation);
  o.transform.setLocalScale(s.localScale);
  // Empty when the target had no colour at the first play.
  if (s.color)
    if (auto [col, owner] = findColor(o); col) *col = *s.color;
  start();
}

void TweenAnimation::DOKill() { tween_.v.Kill(); }

void TweenAnimation::start() {
  GameObject& o = targetObject();
  Transform& t = o.transform;
  Tween tw;
  switch (kind) {
    case Kind::Move: tw = eng::DOMove(t, endValue, duration); break;
    case Kind::LocalMove: tw = eng::DOLocalMove(t, endValue, duration); break;
    case Kind::Scale: tw = eng::DOScale(t, endValue, duration); break;
    case Kind::Rotate: tw = eng::DORotate(t, endValue, duration); break;
    case Kind::LocalRotate: tw = eng::DOLocalRotate(t, endValue, duration); break;
    case Kind::Jump: tw = eng::DOJump(t, endValue, jumpPower, numJumps, duration); break;
    case Kind::LocalJump: tw = eng::DOLocalJump(t, endValue, jumpPower, numJumps, duration); break;
    case Kind::ShakePosition:
      tw = eng::DOShakePosition(t, duration, endValue, vibrato, randomness, snapping, fadeOut);
      break;
    case Kind::Color:
    case Kind::Fade: {
      auto [col, owner] = findColor(o);
      if (!col) {
        log().error("TweenAnimation on " + gameObject().path() + ": " + o.path() +
                    " has no component with a colour to tween");
        // The stored handle stays inactive here, so a later DOPlay() tries again and logs again.
        return;
      }
      tw = kind == Kind::Color ? eng::DOColor(*col, *owner, endColor, duration)
                               : eng::DOFade(*col, *owner, endFloat, duration);
      break;
    }
  }
  // The settings are applied right after creation because a delay is accepted only before the
  // tween has started.
  tween_.v = tw.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetId(id);
}

namespace {
// Calls f on each animation of obj with this id and counts the matches. The count includes those
// where DOPlay() did nothing because they were already running.
template <class F>
int forEachWithId(GameObject& obj, std::string_view id, F&& f) {
  int n = 0;
  for (TweenAnimation* a : obj.findComponents<TweenAnimation>())
    if (a->id == id) {
      f(*a);
      ++n;
    }
  return n;
}
}  // namespace

int DOPlayById(GameObject& obj, std::string_view id) {
  return forEachWithId(obj, id, [](TweenAnimation& a) { a.DOPlay(); });
}
int DORestartById(GameObject& obj, std::string_view id) {
  return forEachWithId(obj, id, [](TweenAnimation& a) { a.DORestart(); });
}

}  // namespace eng
