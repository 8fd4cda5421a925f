#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world_core.h"

namespace eng {

namespace {

// a*(1-e) + b*e is exact at e = 0 and e = 1, so tweens land exactly on their values.
float mixf(float a, float b, float e) { return a * (1 - e) + b * e; }
vec3 mix3(const vec4& a, const vec4& b, float e) { return vec3(a) * (1 - e) + vec3(b) * e; }

quat toQuat(const vec4& v) { return quat(v.w, v.x, v.y, v.z); }
vec4 fromQuat(const quat& q) { return vec4(q.x, q.y, q.z, q.w); }

quat turn(const vec4& a, const vec4& b, float e) {
  if (e == 0) return toQuat(a);
  if (e == 1) return toQuat(b);
  return glm::slerp(toQuat(a), toQuat(b), e);  // the short way round
}

vec3 worldPosition(const Transform& t) { return t.parent() ? t.position() : t.localPosition; }
void setWorldPosition(Transform& t, const vec3& p) {
  if (t.parent())
    t.setPosition(p);
  else
    t.setLocalPosition(p);
}

// Height of the hops at progress e: each hop a parabola (out-quadratic up, its mirror
// image down), zero between hops and at the landing.
float hopHeight(float e, int jumps, float power) {
  const float u = e * static_cast<float>(jumps);
  const float f = u - std::floor(u);
  return 4 * power * f * (1 - f);
}

// ease() for a fraction already inside 0..1, with the default curve and the straight
// line worked out here instead of called (the same arithmetic, so the same values).
float eased(Ease e, float t) {
  if (e == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
  if (e == Ease::Linear) return t;
  return ease(e, t);
}

}  // namespace

// ====================================================================== Tween handle

std::optional<LoopType> loopTypeFromName(std::string_view name) {
  if (name == "Restart") return LoopType::Restart;
  if (name == "Yoyo") return LoopType::Yoyo;
  return std::nullopt;
}

TweenManager* Tween::live() const {
  // The handle was made from a manager, and a live generation means it is still that one.
  auto* m = static_cast<TweenManager*>(Object::resolve(manager_));
  if (!m || index_ >= m->recs_.size()) return nullptr;
  const TweenManager::Rec& r = m->recs_[index_];
  return r.gen == gen_ && r.state != TweenManager::State::Dead ? m : nullptr;
}

Tween Tween::SetDelay(float seconds) {
  if (TweenManager* m = live(); m && m->recs_[index_].state == TweenManager::State::Waiting)
    m->recs_[index_].elapsed = -std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetEase(Ease e) {
  if (TweenManager* m = live()) m->recs_[index_].ease = static_cast<int>(e) < kEaseCount ? e : Ease::Linear;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (TweenManager* m = live()) {
    auto& r = m->recs_[index_];
    r.loops = loops == 0 ? 1 : std::max(-1, loops);
    r.loopType = type;
    r.backwards = type == LoopType::Yoyo && (r.loop & 1);
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  if (TweenManager* m = live()) {
    TweenManager::Cold& c = m->cold_[index_];
    c.onComplete = std::move(callback);
    c.owner = Ref<Script>(m->world_.runningScript());
  }
  return *this;
}

Tween Tween::SetId(std::string id) {
  if (TweenManager* m = live()) m->cold_[index_].id = std::move(id);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenManager* m = live()) {
    if (complete) {
      m->complete(index_);
    } else {
      m->kill(index_);
      m->endWaiters();
    }
  }
}

bool Tween::wakeAtEnd(uint64_t routineId) const {
  TweenManager* m = live();
  if (!m) return false;
  m->addWaiter(index_, routineId);
  return true;
}

bool Tween::IsActive() const {
  // A tween whose target is gone is as good as dropped, even before the walk notices.
  const TweenManager* m = live();
  return m && (!m->recs_[index_].owner || Object::resolve(m->recs_[index_].owner) != nullptr);
}

// ====================================================================== manager

TweenManager::TweenManager(WorldCore& w) : world_(w) {}
TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------------- pool and lists

uint32_t TweenManager::allocate() {
  uint32_t index;
  if (freeHead_ != kNone) {
    index = freeHead_;
    freeHead_ = recs_[index].next;
  } else {
    index = static_cast<uint32_t>(recs_.size());
    recs_.emplace_back();
    cold_.emplace_back();
  }
  ++live_;
  return index;
}

void TweenManager::link(uint32_t index) {
  const Handle h = recs_[index].owner;
  if (!h) return;
  if (targets_.size() <= h.index) targets_.resize(h.index + 1);
  TargetList& t = targets_[h.index];
  if (t.gen != h.gen) {
    // The list belongs to an object that had this handle slot before and is gone; its
    // tweens have not been walked since. They die silently.
    while (t.head != kNone) kill(t.head);
    t.gen = h.gen;
  }
  Rec& r = recs_[index];
  r.prev = kNone;
  r.next = t.head;
  if (t.head != kNone) recs_[t.head].prev = index;
  t.head = index;
}

void TweenManager::unlink(uint32_t index) {
  Rec& r = recs_[index];
  if (!r.owner) return;
  if (r.prev != kNone) {
    recs_[r.prev].next = r.next;
  } else {
    TargetList& t = targets_[r.owner.index];
    if (t.gen == r.owner.gen && t.head == index) t.head = r.next;
  }
  if (r.next != kNone) recs_[r.next].prev = r.prev;
  r.prev = r.next = kNone;
}

void TweenManager::kill(uint32_t index) {
  Rec& r = recs_[index];
  if (r.state == State::Dead) return;
  if (r.awaited) {
    std::vector<uint64_t>& waiters = cold_[index].waiters;
    ended_.insert(ended_.end(), waiters.begin(), waiters.end());
    waiters.clear();
    r.awaited = false;
  }
  unlink(index);
  if (++r.gen == 0) r.gen = 1;
  r.state = State::Dead;
  --live_;
  ++dead_;
}

void TweenManager::release(uint32_t index) {
  Cold& c = cold_[index];
  c.onComplete = nullptr;
  c.owner.reset();
  c.get = nullptr;
  c.set = nullptr;
  c.points.clear();
  c.id.clear();
  c.waiters.clear();
  recs_[index].next = freeHead_;
  freeHead_ = index;
}

void TweenManager::sweep() {
  // By index: a destructor of a released function may create or kill tweens; created ones
  // are appended and kept, killed ones wait for the next sweep.
  dead_ = 0;
  size_t kept = 0;
  for (size_t k = 0; k < order_.size(); ++k) {
    const uint32_t index = order_[k];
    if (recs_[index].state == State::Dead)
      release(index);
    else
      order_[kept++] = index;
  }
  order_.resize(kept);
}

// ---------------------------------------------------------------------- creation

Tween TweenManager::add(const TweenSetup& s) {
  const uint32_t index = allocate();
  Rec& r = recs_[index];
  const uint32_t gen = r.gen;
  r = Rec{};
  r.gen = gen;
  r.kind = s.kind;
  r.owner = s.kind == TweenKind::FloatFn ? Handle{} : s.owner;
  r.target = s.target;
  r.to = s.end;
  r.duration = std::isfinite(s.duration) ? std::max(0.0f, s.duration) : 0.0f;
  r.invDuration = r.duration > 0 ? 1 / r.duration : 0;
  r.axis = std::min<uint8_t>(s.axis, 2);
  r.jumpPower = s.jumpPower;
  r.jumps = static_cast<uint16_t>(std::clamp(s.jumps, 1, 1000));
  r.state = State::Waiting;
  link(index);  // may drop the tweens of an object that is gone
  order_.push_back(index);
  endWaiters();
  return Tween(handle(), index, gen);
}

Tween TweenManager::addFunction(std::function<float()> get, std::function<void(float)> set, float end,
                                float duration) {
  if (!get || !set) return {};
  TweenSetup s;
  s.kind = TweenKind::FloatFn;
  s.end.x = end;
  s.duration = duration;
  Tween t = add(s);
  cold_[t.index_].get = std::move(get);
  cold_[t.index_].set = std::move(set);
  return t;
}

Tween TweenManager::addShake(Transform& tr, float duration, vec3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
  TweenSetup s;
  s.kind = TweenKind::Shake;
  s.owner = tr.gameObject().handle();
  s.target = &tr;
  s.duration = duration;
  Tween t = add(s);
  recs_[t.index_].snapping = snapping;

  // int(vibrato x duration) segments, at least 2; each heads for an offset whose direction
  // turns by half a circle plus a random angle within +-randomness from the one before.
  const float segments = std::clamp(static_cast<float>(vibrato) * recs_[t.index_].duration, 2.0f, 100000.0f);
  const int n = static_cast<int>(segments);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<vec3>& pts = cold_[t.index_].points;
  pts.resize(static_cast<size_t>(n));
  Random& rng = world_.random();
  float angle = rng.range(0.0f, 360.0f);
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) angle = std::fmod(angle + 180.0f + rng.range(-randomness, randomness), 360.0f);
    const float size = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
    const float rad = glm::radians(angle);
    pts[static_cast<size_t>(i)] = vec3(std::cos(rad) * strength.x, std::sin(rad) * strength.y, 0.0f) * size;
  }
  pts.back() = vec3(0.0f);  // the shake ends where it started
  return t;
}

// ---------------------------------------------------------------------- kill

void TweenManager::killAll() {
  for (const uint32_t index : order_) kill(index);
  if (!busy_) {  // between walks already: no need to wait for the next sweep
    busy_ = true;
    sweep();
    busy_ = false;
  }
  endWaiters();
}

int TweenManager::killTarget(Handle target) {
  if (!target || target.index >= targets_.size()) return 0;
  TargetList& t = targets_[target.index];
  if (t.gen != target.gen) return 0;
  int n = 0;
  for (; t.head != kNone; ++n) kill(t.head);
  endWaiters();
  return n;
}

void TweenManager::addWaiter(uint32_t index, uint64_t routineId) {
  cold_[index].waiters.push_back(routineId);
  recs_[index].awaited = true;
}

void TweenManager::endWaiters() {
  // Not while the lists are walked: update() ends them once its walk is over.
  if (busy_ || ended_.empty()) return;
  std::vector<uint64_t> ending;
  ending.swap(ended_);
  for (const uint64_t id : ending) world_.scheduler().stop(CoroutineId{id});
}

// ---------------------------------------------------------------------- user functions

void TweenManager::reportError(std::string_view id, const char* entry, const std::exception& e) {
  const std::string who = id.empty() ? std::string("Tween") : "Tween \"" + std::string(id) + "\"";
  world_.reportScriptError(who, entry, e);
}

template <class F>
bool TweenManager::userCall(uint32_t index, const char* entry, F&& call) {
  try {
    call(cold_[index]);
    return true;
  } catch (const std::exception& e) {
    reportError(cold_[index].id, entry, e);
  }
  kill(index);
  return false;
}

// ---------------------------------------------------------------------- the walk

bool TweenManager::start(uint32_t index) {
  Rec& r = recs_[index];
  if (r.kind == TweenKind::FloatFn) {
    const uint32_t gen = r.gen;
    float v = 0;
    if (!userCall(index, "getter", [&v](Cold& c) { v = c.get(); })) return false;
    Rec& again = recs_[index];  // the getter may have added tweens (and moved the pool) or killed this one
    if (again.gen != gen) return false;
    again.from.x = v;
    again.state = State::Running;
    return true;
  }
  // Only the transform kinds below may read the target as a Transform.
  auto* tr = static_cast<Transform*>(r.target);
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::Jump: r.from = vec4(worldPosition(*tr), 0); break;
    case TweenKind::MoveAxis: r.from.x = worldPosition(*tr)[r.axis]; break;
    case TweenKind::LocalMove:
    case TweenKind::LocalJump:
    case TweenKind::Shake: r.from = vec4(tr->localPosition, 0); break;
    case TweenKind::LocalMoveAxis: r.from.x = tr->localPosition[r.axis]; break;
    case TweenKind::Scale: r.from = vec4(tr->localScale, 0); break;
    case TweenKind::ScaleAxis: r.from.x = tr->localScale[r.axis]; break;
    case TweenKind::Rotate: r.from = fromQuat(tr->rotation()); break;
    case TweenKind::LocalRotate: r.from = fromQuat(tr->localRotation); break;
    case TweenKind::Color: {
      const eng::Color& c = *static_cast<eng::Color*>(r.target);
      r.from = vec4(c.r, c.g, c.b, c.a);
      break;
    }
    case TweenKind::Fade: r.from.x = static_cast<eng::Color*>(r.target)->a; break;
    case TweenKind::Float: r.from.x = *static_cast<float*>(r.target); break;
    case TweenKind::FloatFn: break;
  }
  r.state = State::Running;
  return true;
}

float TweenManager::finalFraction(const Rec& r) const {
  // A back-and-forth tween with an even number of loops ends where it began.
  return r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0 ? 0.0f : 1.0f;
}

[[gnu::always_inline]] inline void TweenManager::apply(uint32_t index, float t) {
  Rec& r = recs_[index];
  const float e = eased(r.ease, t);
  switch (r.kind) {
    case TweenKind::Move: setWorldPosition(*static_cast<Transform*>(r.target), mix3(r.from, r.to, e)); break;
    case TweenKind::MoveAxis: {
      Transform& tr = *static_cast<Transform*>(r.target);
      vec3 p = worldPosition(tr);
      p[r.axis] = mixf(r.from.x, r.to.x, e);
      setWorldPosition(tr, p);
      break;
    }
    case TweenKind::LocalMove: static_cast<Transform*>(r.target)->setLocalPosition(mix3(r.from, r.to, e)); break;
    case TweenKind::LocalMoveAxis: {
      auto& t = *static_cast<Transform*>(r.target);
      vec3 v = t.localPosition;
      v[r.axis] = mixf(r.from.x, r.to.x, e);
      t.setLocalPosition(v);
      break;
    }
    case TweenKind::Scale: static_cast<Transform*>(r.target)->setLocalScale(mix3(r.from, r.to, e)); break;
    case TweenKind::ScaleAxis: {
      auto& t = *static_cast<Transform*>(r.target);
      vec3 v = t.localScale;
      v[r.axis] = mixf(r.from.x, r.to.x, e);
      t.setLocalScale(v);
      break;
    }
    case TweenKind::Rotate: static_cast<Transform*>(r.target)->setRotation(turn(r.from, r.to, e)); break;
    case TweenKind::LocalRotate: static_cast<Transform*>(r.target)->setLocalRotation(turn(r.from, r.to, e)); break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      vec3 p = mix3(r.from, r.to, e);
      p.y += hopHeight(e, r.jumps, r.jumpPower);
      Transform& tr = *static_cast<Transform*>(r.target);
      if (r.kind == TweenKind::Jump)
        setWorldPosition(tr, p);
      else
        tr.setLocalPosition(p);
      break;
    }
    case TweenKind::Shake: {
      // Each segment eases from the offset before it to its own.
      const std::vector<vec3>& pts = cold_[index].points;
      const int n = static_cast<int>(pts.size());
      const float s = t * static_cast<float>(n);
      const int k = std::clamp(static_cast<int>(s), 0, n - 1);
      const vec3 a = k == 0 ? vec3(0.0f) : pts[static_cast<size_t>(k - 1)];
      const vec3 b = pts[static_cast<size_t>(k)];
      const float f = eased(r.ease, s - static_cast<float>(k));
      const vec3 offset = a * (1 - f) + b * f;
      vec3 p = vec3(r.from) + offset;
      if (r.snapping && offset != vec3(0.0f)) p = glm::round(p);
      static_cast<Transform*>(r.target)->setLocalPosition(p);
      break;
    }
    case TweenKind::Color: {
      const vec4 c = r.from * (1 - e) + r.to * e;
      *static_cast<eng::Color*>(r.target) = eng::Color(c.x, c.y, c.z, c.w);
      break;
    }
    case TweenKind::Fade: static_cast<eng::Color*>(r.target)->a = mixf(r.from.x, r.to.x, e); break;
    case TweenKind::Float: *static_cast<float*>(r.target) = mixf(r.from.x, r.to.x, e); break;
    case TweenKind::FloatFn: {
      const float v = mixf(r.from.x, r.to.x, e);
      userCall(index, "setter", [v](Cold& c) { c.set(v); });
      break;
    }
  }
}

[[gnu::always_inline]] inline void TweenManager::advance(uint32_t index, float dt) {
  Rec& r = recs_[index];
  r.elapsed += dt;
  if (r.elapsed < r.duration) {  // inside a loop: the common case
    const float t = r.elapsed * r.invDuration;
    apply(index, r.backwards ? 1 - t : t);
  } else {
    endOfLoop(index);
  }
}

void TweenManager::endOfLoop(uint32_t index) {
  Rec& r = recs_[index];
  if (r.duration <= 0) {  // an instant tween: on its end value at once, or every frame for ever
    if (r.loops >= 0)
      finish(index, finalFraction(r));
    else
      apply(index, 1);
    return;
  }
  const double laps = std::floor(static_cast<double>(r.elapsed) / r.duration);
  r.elapsed = std::max(0.0f, static_cast<float>(r.elapsed - laps * r.duration));
  if (r.loops < 0)
    r.loop = (r.loop + static_cast<int>(std::fmod(laps, 2.0))) & 1;
  else
    r.loop = static_cast<int32_t>(std::min<double>(r.loop + laps, INT32_MAX));
  r.backwards = r.loopType == LoopType::Yoyo && (r.loop & 1);
  if (r.loops >= 0 && r.loop >= r.loops) {
    finish(index, finalFraction(r));
    return;
  }
  float t = std::min(r.elapsed * r.invDuration, 1.0f);
  apply(index, r.backwards ? 1 - t : t);
}

void TweenManager::update(float dt) {
  if (busy_) return;  // from a setter or a callback: no nested walks
  busy_ = true;
  if (dt > 0) {  // time scale 0 stands still
    // Tweens created during the walk are appended; they start next frame, after the others.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
      const uint32_t index = order_[k];
      const Rec& r = recs_[index];
      if (r.state == State::Running) {
        if (r.owner && !Object::resolve(r.owner))
          kill(index);  // the target is gone: dropped silently
        else
          advance(index, dt);
      } else if (r.state == State::Waiting) {
        wait(index, dt);
      }
    }
    runCompletions();
  }
  if (dead_ > 0) sweep();
  busy_ = false;
  endWaiters();
}

void TweenManager::wait(uint32_t index, float dt) {
  Rec& r = recs_[index];
  if (r.owner && !Object::resolve(r.owner)) {
    kill(index);
    return;
  }
  r.elapsed += dt;
  if (r.elapsed < 0) return;
  const float rest = r.elapsed;  // the rest of the frame runs the tween
  r.elapsed = 0;
  if (start(index)) advance(index, rest);
}

void TweenManager::finish(uint32_t index, float t) {
  // Queued before the value is set: a setter that completes its own tween again changes nothing.
  recs_[index].state = State::Done;
  completed_.push_back(index);
  apply(index, t);
}

void TweenManager::complete(uint32_t index) {
  Rec* r = &recs_[index];
  if (r->state == State::Done) return;
  if (r->owner && !Object::resolve(r->owner)) {
    kill(index);
    endWaiters();
    return;
  }
  const bool outside = !busy_;  // during the walk, the callbacks run after it
  busy_ = true;
  if (r->state == State::Waiting) {
    r->elapsed = 0;
    r = start(index) ? &recs_[index] : nullptr;
  }
  if (r) finish(index, r->loops < 0 ? 1.0f : finalFraction(*r));
  if (outside) {
    runCompletions();
    busy_ = false;
    endWaiters();
  }
}

void TweenManager::runCompletions() {
  // By index: callbacks may complete more tweens, which are appended and run here too.
  for (size_t k = 0; k < completed_.size(); ++k) {
    // Not freed before this loop ends, so a record that is no longer done was killed meanwhile.
    const uint32_t index = completed_[k];
    if (recs_[index].state != State::Done) continue;
    std::vector<uint64_t> waking;
    if (recs_[index].awaited) {  // woken, not ended, by the kill below
      waking.swap(cold_[index].waiters);
      recs_[index].awaited = false;
    }
    kill(index);  // inactive from here on
    const Cold& c = cold_[index];
    if (c.onComplete) {
      Script* owner = c.owner.get();
      WorldCore::RunningAs as(world_, owner);
      try {
        c.onComplete();
      } catch (const std::exception& ex) {
        if (owner && c.owner)
          world_.reportScriptError(*owner, c.id.empty() ? "tween OnComplete" : "tween \"" + c.id + "\" OnComplete", ex);
        else
          reportError(c.id, "OnComplete", ex);
      }
    }
    for (const uint64_t id : waking) world_.scheduler().wake(id);
  }
  completed_.clear();
}

}  // namespace eng
