#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world_core.h"

namespace eng {

namespace {

// Every manager that ever lived, by slot; a dead manager's slot holds nullptr, so a Tween
// kept in a static field after its world is gone reads as inactive. Slots are never
// reused (one per world created, a few bytes each).
struct Registry {
  std::vector<TweenManager*> slots{nullptr};  // slot 0: no manager
  std::vector<uint32_t> live;                 // live slots in creation order
};

Registry& registry() {
  static Registry r;
  return r;
}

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
    t.localPosition = p;
}

// Height of the hops at progress e: each hop a parabola (out-quadratic up, its mirror
// image down), zero between hops and at the landing.
float hopHeight(float e, int jumps, float power) {
  const float u = e * static_cast<float>(jumps);
  const float f = u - std::floor(u);
  return 4 * power * f * (1 - f);
}

}  // namespace

// ====================================================================== Tween handle

std::optional<LoopType> loopTypeFromName(std::string_view name) {
  if (name == "Restart") return LoopType::Restart;
  if (name == "Yoyo") return LoopType::Yoyo;
  return std::nullopt;
}

TweenManager* Tween::manager() const {
  const Registry& reg = registry();
  return manager_ < reg.slots.size() ? reg.slots[manager_] : nullptr;
}

Tween Tween::SetDelay(float seconds) {
  if (TweenManager* m = manager())
    if (auto* r = m->find(index_, gen_); r && r->state == TweenManager::State::Waiting)
      r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetEase(Ease e) {
  if (TweenManager* m = manager())
    if (auto* r = m->find(index_, gen_)) r->ease = static_cast<int>(e) < kEaseCount ? e : Ease::Linear;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (TweenManager* m = manager())
    if (auto* r = m->find(index_, gen_)) {
      r->loops = loops == 0 ? 1 : std::max(-1, loops);
      r->loopType = type;
    }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  if (TweenManager* m = manager())
    if (m->find(index_, gen_)) m->cold_[index_].onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetId(std::string id) {
  if (TweenManager* m = manager())
    if (m->find(index_, gen_)) m->cold_[index_].id = std::move(id);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenManager* m = manager();
  if (!m || !m->find(index_, gen_)) return;
  if (complete)
    m->complete(index_);
  else
    m->release(index_);
}

bool Tween::IsActive() const {
  TweenManager* m = manager();
  if (!m) return false;
  const auto* r = m->find(index_, gen_);
  // A tween whose target is gone is as good as dropped, even before the walk notices.
  return r && (r->kind == TweenKind::FloatFn || Object::resolve(r->owner) != nullptr);
}

// ====================================================================== manager

TweenManager::TweenManager(WorldCore& w) : world_(w) {
  Registry& reg = registry();
  slot_ = static_cast<uint32_t>(reg.slots.size());
  reg.slots.push_back(this);
  reg.live.push_back(slot_);
}

TweenManager::~TweenManager() {
  Registry& reg = registry();
  reg.slots[slot_] = nullptr;
  std::erase(reg.live, slot_);
}

TweenManager* TweenManager::latest() {
  const Registry& reg = registry();
  return reg.live.empty() ? nullptr : reg.slots[reg.live.back()];
}

TweenManager::Rec* TweenManager::find(uint32_t index, uint32_t gen) {
  if (index >= recs_.size()) return nullptr;
  Rec& r = recs_[index];
  return r.gen == gen && r.state != State::Free ? &r : nullptr;
}

Tween TweenManager::handleOf(uint32_t index) const { return Tween(slot_, index, recs_[index].gen); }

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
    while (t.head != kNone) release(t.head);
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

void TweenManager::release(uint32_t index) {
  unlink(index);
  Cold& c = cold_[index];
  c.onComplete = nullptr;
  if (userCalls_ > 0) {
    // A getter or setter may be running right now (it may even be this tween's own):
    // keep the functions alive until it has returned.
    if (c.get) graveyardGet_.push_back(std::move(c.get));
    if (c.set) graveyardSet_.push_back(std::move(c.set));
  }
  c.get = nullptr;
  c.set = nullptr;
  c.points.clear();
  c.id.clear();
  Rec& r = recs_[index];
  if (++r.gen == 0) r.gen = 1;
  r.state = State::Free;
  r.next = freeHead_;
  freeHead_ = index;
  --live_;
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
  link(index);
  order_.push_back({index, gen});
  return Tween(slot_, index, gen);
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
  // Backwards, so that the free list hands out low records first again.
  for (uint32_t i = static_cast<uint32_t>(recs_.size()); i-- > 0;)
    if (recs_[i].state != State::Free) release(i);
  if (!walking_) order_.clear();
  if (!completing_) completed_.clear();
}

int TweenManager::killTarget(Handle target) {
  if (!target || target.index >= targets_.size()) return 0;
  TargetList& t = targets_[target.index];
  if (t.gen != target.gen) return 0;
  int n = 0;
  while (t.head != kNone) {
    release(t.head);
    ++n;
  }
  return n;
}

// ---------------------------------------------------------------------- user functions

void TweenManager::reportError(std::string_view id, const char* entry, const std::exception& e) {
  const std::string who = id.empty() ? std::string("Tween") : "Tween \"" + std::string(id) + "\"";
  world_.reportScriptError(who, entry, e);
}

bool TweenManager::callGet(uint32_t index, float& out) {
  const uint32_t gen = recs_[index].gen;
  ++userCalls_;
  bool ok = true;
  try {
    out = cold_[index].get();
  } catch (const std::exception& e) {
    ok = false;
    reportError(recs_[index].gen == gen ? cold_[index].id : std::string(), "getter", e);
  }
  if (--userCalls_ == 0) {
    graveyardGet_.clear();
    graveyardSet_.clear();
  }
  if (!ok && recs_[index].gen == gen) release(index);
  return ok;
}

bool TweenManager::callSet(uint32_t index, float v) {
  const uint32_t gen = recs_[index].gen;
  ++userCalls_;
  bool ok = true;
  try {
    cold_[index].set(v);
  } catch (const std::exception& e) {
    ok = false;
    reportError(recs_[index].gen == gen ? cold_[index].id : std::string(), "setter", e);
  }
  if (--userCalls_ == 0) {
    graveyardGet_.clear();
    graveyardSet_.clear();
  }
  if (!ok && recs_[index].gen == gen) release(index);
  return ok;
}

// ---------------------------------------------------------------------- the walk

void TweenManager::update(float dt) {
  if (!(dt > 0) || depth_ > 0) return;  // time scale 0 stands still; no nested updates
  ++depth_;
  walking_ = true;
  const size_t n = order_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const Entry e = order_[i];
    if (recs_[e.index].gen != e.gen) continue;  // freed since
    if (step(e.index, dt)) order_[kept++] = e;
  }
  // Tweens created by setters during the walk start next frame, after the others.
  const size_t added = order_.size() - n;
  for (size_t i = 0; i < added; ++i) order_[kept + i] = order_[n + i];
  order_.resize(kept + added);
  walking_ = false;
  runCompletions();
  --depth_;
}

bool TweenManager::start(uint32_t index) {
  Rec& r = recs_[index];
  if (r.kind == TweenKind::FloatFn) {
    const uint32_t gen = r.gen;
    float v = 0;
    if (!callGet(index, v)) return false;
    Rec& again = recs_[index];
    if (again.gen != gen || again.state != State::Waiting) return false;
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
  if (r.kind == TweenKind::Shake) {
    // Each segment eases from the offset before it to its own.
    const std::vector<vec3>& pts = cold_[index].points;
    const int n = static_cast<int>(pts.size());
    const float s = t * static_cast<float>(n);
    const int k = std::clamp(static_cast<int>(s), 0, n - 1);
    const vec3 a = k == 0 ? vec3(0.0f) : pts[static_cast<size_t>(k - 1)];
    const vec3 b = pts[static_cast<size_t>(k)];
    const float e = ease(r.ease, s - static_cast<float>(k));
    const vec3 offset = a * (1 - e) + b * e;
    vec3 p = vec3(r.from) + offset;
    if (r.snapping && offset != vec3(0.0f)) p = glm::round(p);
    static_cast<Transform*>(r.target)->localPosition = p;
    return;
  }
  const float e = ease(r.ease, t);
  switch (r.kind) {
    case TweenKind::Move: setWorldPosition(*static_cast<Transform*>(r.target), mix3(r.from, r.to, e)); break;
    case TweenKind::MoveAxis: {
      Transform& tr = *static_cast<Transform*>(r.target);
      vec3 p = worldPosition(tr);
      p[r.axis] = mixf(r.from.x, r.to.x, e);
      setWorldPosition(tr, p);
      break;
    }
    case TweenKind::LocalMove: static_cast<Transform*>(r.target)->localPosition = mix3(r.from, r.to, e); break;
    case TweenKind::LocalMoveAxis:
      static_cast<Transform*>(r.target)->localPosition[r.axis] = mixf(r.from.x, r.to.x, e);
      break;
    case TweenKind::Scale: static_cast<Transform*>(r.target)->localScale = mix3(r.from, r.to, e); break;
    case TweenKind::ScaleAxis:
      static_cast<Transform*>(r.target)->localScale[r.axis] = mixf(r.from.x, r.to.x, e);
      break;
    case TweenKind::Rotate: static_cast<Transform*>(r.target)->setRotation(turn(r.from, r.to, e)); break;
    case TweenKind::LocalRotate: static_cast<Transform*>(r.target)->localRotation = turn(r.from, r.to, e); break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      vec3 p = mix3(r.from, r.to, e);
      p.y += hopHeight(e, r.jumps, r.jumpPower);
      Transform& tr = *static_cast<Transform*>(r.target);
      if (r.kind == TweenKind::Jump)
        setWorldPosition(tr, p);
      else
        tr.localPosition = p;
      break;
    }
    case TweenKind::Color: {
      const vec4 c = r.from * (1 - e) + r.to * e;
      *static_cast<eng::Color*>(r.target) = eng::Color(c.x, c.y, c.z, c.w);
      break;
    }
    case TweenKind::Fade: static_cast<eng::Color*>(r.target)->a = mixf(r.from.x, r.to.x, e); break;
    case TweenKind::Float: *static_cast<float*>(r.target) = mixf(r.from.x, r.to.x, e); break;
    case TweenKind::Shake:
    case TweenKind::FloatFn: break;
  }
}

bool TweenManager::step(uint32_t index, float dt) {
  Rec* r = &recs_[index];
  if (r->state != State::Waiting && r->state != State::Running) return false;  // callback due
  if (r->kind != TweenKind::FloatFn && !Object::resolve(r->owner)) {
    release(index);  // the target is gone: dropped silently
    return false;
  }
  if (r->state == State::Waiting) {
    r->delay -= dt;
    if (r->delay > 0) return true;
    dt = -r->delay;  // the rest of the frame runs the tween
    r->delay = 0;
    if (!start(index)) return false;
    r = &recs_[index];
  }

  r->elapsed += dt;
  bool done = false;
  float t = 1;
  if (r->duration <= 0) {
    done = r->loops >= 0;
    if (done) t = finalFraction(*r);
  } else {
    if (r->elapsed >= r->duration) {
      const double laps = std::floor(static_cast<double>(r->elapsed) / r->duration);
      r->elapsed = std::max(0.0f, static_cast<float>(r->elapsed - laps * r->duration));
      if (r->loops < 0)
        r->loop = (r->loop + static_cast<int>(std::fmod(laps, 2.0))) & 1;
      else
        r->loop = static_cast<int32_t>(std::min<double>(r->loop + laps, INT32_MAX));
      done = r->loops >= 0 && r->loop >= r->loops;
    }
    if (done) {
      t = finalFraction(*r);
    } else {
      t = std::min(r->elapsed * r->invDuration, 1.0f);
      if (r->loopType == LoopType::Yoyo && (r->loop & 1)) t = 1 - t;
    }
  }

  if (r->kind == TweenKind::FloatFn) {
    const float v = mixf(r->from.x, r->to.x, ease(r->ease, t));
    const uint32_t gen = r->gen;
    if (done) {
      r->state = State::Completing;
      completed_.push_back({index, gen});
    }
    if (!callSet(index, v)) return false;
    const Rec& after = recs_[index];
    return !done && after.gen == gen && after.state == State::Running;
  }
  apply(index, t);
  if (done) {
    r->state = State::Completing;
    completed_.push_back({index, r->gen});
    return false;
  }
  return true;
}

void TweenManager::complete(uint32_t index) {
  Rec* r = &recs_[index];
  if (r->state == State::Completing) return;
  if (r->kind != TweenKind::FloatFn && !Object::resolve(r->owner)) {
    release(index);
    return;
  }
  if (r->state == State::Waiting) {
    r->delay = 0;
    if (!start(index)) return;
    r = &recs_[index];
  }
  const float t = r->loops < 0 ? 1.0f : finalFraction(*r);
  const uint32_t gen = r->gen;
  if (r->kind == TweenKind::FloatFn) {
    r->state = State::Completing;
    completed_.push_back({index, gen});
    if (!callSet(index, mixf(r->from.x, r->to.x, t))) return;
  } else {
    apply(index, t);
    r->state = State::Completing;
    completed_.push_back({index, gen});
  }
  if (!walking_) runCompletions();  // during the walk they run after it
}

void TweenManager::runCompletions() {
  if (completing_) return;  // the loop below picks new entries up
  completing_ = true;
  for (size_t i = 0; i < completed_.size(); ++i) {
    const Entry e = completed_[i];
    const Rec& r = recs_[e.index];
    if (r.gen != e.gen || r.state != State::Completing) continue;  // killed meanwhile
    Cold& c = cold_[e.index];
    std::function<void()> callback = std::move(c.onComplete);
    std::string id = std::move(c.id);
    release(e.index);  // inactive from here on; the callback may reuse the record
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& ex) {
      reportError(id, "OnComplete", ex);
    }
  }
  completed_.clear();
  completing_ = false;
}

}  // namespace eng
