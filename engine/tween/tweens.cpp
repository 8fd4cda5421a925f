/*
 * Turns calls on a transform, colour, float or pair of functions into tweens. Most calls pack
 * their end value into a TweenSetup in the layout its kind expects and pass it to the world's
 * TweenManager, which returns the handle. Nothing moves during the call: the manager reads the
 * start value once the delay has run out. Stopping by target works through the owner handle stored
 * here, so creating and killing must agree on which object owns a tween.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/world_core.h"
#include "engine/tween/tween_manager.h"

namespace eng {

namespace {

TweenManager& managerOf(Transform& t) { return t.gameObject().core().service<TweenManager>(); }

// The world of a scene object or component; nullptr for anything else.
WorldCore* worldOf(Object& o) {
  if (auto* g = dynamic_cast<GameObject*>(&o)) return &g->core();
  if (auto* c = dynamic_cast<Component*>(&o)) return &c->core();
  return nullptr;
}

Tween onTransform(Transform& t, TweenKind kind, vec4 end, float duration, uint8_t axis = 0) {
  TweenSetup s;
  s.kind = kind;
  s.owner = t.gameObject().handle();
  s.target = &t;
  s.end = end;
  s.duration = duration;
  s.axis = axis;
  return managerOf(t).add(s);
}

// The number travels in end.x and the axis separately. The manager rereads the other two axes at
// each step, so an x and a y tween can run on one transform together.
Tween axisMove(Transform& t, TweenKind kind, uint8_t axis, float end, float duration) {
  return onTransform(t, kind, vec4(end, 0, 0, 0), duration, axis);
}

// Hops add to the straight path in y, following eased progress. With power 2 and 2 jumps, progress
// 0.25 is the middle of the first hop: 4 * 2 * 0.5 * 0.5 = 2 above the path.
Tween jump(Transform& t, TweenKind kind, vec3 end, float power, int jumps, float duration) {
  TweenSetup s;
  s.kind = kind;
  s.owner = t.gameObject().handle();
  s.target = &t;
  s.end = vec4(end, 0);
  s.duration = duration;
  s.jumpPower = power;
  s.jumps = jumps;
  return managerOf(t).add(s);
}

// The manager checks only the owner before writing through target, so target must stay valid for
// as long as the owner lives.
Tween onOwner(Object& owner, TweenKind kind, void* target, vec4 end, float duration) {
  WorldCore* w = worldOf(owner);
  if (!w) return {};
  TweenSetup s;
  s.kind = kind;
  s.owner = owner.handle();
  s.target = target;
  s.end = end;
  s.duration = duration;
  return w->service<TweenManager>().add(s);
}

// Only the final orientation is kept, not the number of turns: from 0, an end of 270 degrees about
// one axis travels 90 degrees backwards.
vec4 quatEnd(vec3 eulerDegrees) {
  const quat q = eulerToQuat(eulerDegrees);
  return vec4(q.x, q.y, q.z, q.w);
}

}  // namespace

Tween DOMove(Transform& t, vec3 end, float duration) { return onTransform(t, TweenKind::Move, vec4(end, 0), duration); }
Tween DOLocalMove(Transform& t, vec3 end, float duration) {
  return onTransform(t, TweenKind::LocalMove, vec4(end, 0), duration);
}
Tween DOMoveX(Transform& t, float end, float duration) { return axisMove(t, TweenKind::MoveAxis, 0, end, duration); }
Tween DOMoveY(Transform& t, float end, float duration) { return axisMove(t, TweenKind::MoveAxis, 1, end, duration); }
Tween DOMoveZ(Transform& t, float end, float duration) { return axisMove(t, TweenKind::MoveAxis, 2, end, duration); }
Tween DOLocalMoveX(Transform& t, float end, float duration) {
  return axisMove(t, TweenKind::LocalMoveAxis, 0, end, duration);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
  return axisMove(t, TweenKind::LocalMoveAxis, 1, end, duration);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
  return axisMove(t, TweenKind::LocalMoveAxis, 2, end, duration);
}

Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, vec3(end), duration); }
Tween DOScale(Transform& t, vec3 end, float duration) { return onTransform(t, TweenKind::Scale, vec4(end, 0), duration); }
Tween DOScaleX(Transform& t, float end, float duration) { return axisMove(t, TweenKind::ScaleAxis, 0, end, duration); }
Tween DOScaleY(Transform& t, float end, float duration) { return axisMove(t, TweenKind::ScaleAxis, 1, end, duration); }
Tween DOScaleZ(Transform& t, float end, float duration) { return axisMove(t, TweenKind::ScaleAxis, 2, end, duration); }

Tween DORotate(Transform& t, vec3 eulerDegrees, float duration) {
  return onTransform(t, TweenKind::Rotate, quatEnd(eulerDegrees), duration);
}
Tween DOLocalRotate(Transform& t, vec3 eulerDegrees, float duration) {
  return onTransform(t, TweenKind::LocalRotate, quatEnd(eulerDegrees), duration);
}

Tween DOJump(Transform& t, vec3 end, float jumpPower, int numJumps, float duration) {
  return jump(t, TweenKind::Jump, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(Transform& t, vec3 end, float jumpPower, int numJumps, float duration) {
  return jump(t, TweenKind::LocalJump, end, jumpPower, numJumps, duration);
}

// Only x and y of the strength matter, as shake offsets have z = 0.
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return DOShakePosition(t, duration, vec3(strength), vibrato, randomness, snapping, fadeOut);
}
// With vibrato 10 over 0.5 seconds there are 5 segments; fading out scales them by 1, 0.75, 0.5,
// 0.25 and 0.
Tween DOShakePosition(Transform& t, float duration, vec3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return managerOf(t).addShake(t, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween DOColor(Color& property, Object& owner, Color end, float duration) {
  return onOwner(owner, TweenKind::Color, &property, vec4(end.r, end.g, end.b, end.a), duration);
}
// Writes alpha alone, so other code may change the colour's r, g and b meanwhile.
Tween DOFade(Color& property, Object& owner, float alpha, float duration) {
  return onOwner(owner, TweenKind::Fade, &property, vec4(alpha, 0, 0, 0), duration);
}

Tween DOTo(float& value, Object& owner, float end, float duration) {
  return onOwner(owner, TweenKind::Float, &value, vec4(end, 0, 0, 0), duration);
}
// Without an owner, DOKill can't reach this tween, so whatever the functions capture must outlive
// it. If either function is empty, no tween is made.
Tween DOTo(WorldCore& world, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return world.service<TweenManager>().addFunction(std::move(get), std::move(set), end, duration);
}

// Transform tweens are filed under the GameObject's handle, so this also stops colour and float
// tweens created with that GameObject as owner.
int DOKill(Transform& t) { return managerOf(t).killTarget(t.gameObject().handle()); }
int DOKill(Object& target) {
  WorldCore* w = worldOf(target);
  return w ? w->service<TweenManager>().killTarget(target.handle()) : 0;
}
// Goes by run order, not by owner, so getter/setter tweens stop too.
void KillAll(WorldCore& world) { world.service<TweenManager>().killAll(); }

}  // namespace eng
