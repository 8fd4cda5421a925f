#pragma once
// The tween engine of one world. World::frame calls update() once a frame (step 7) with
// the frame's game time; at time scale 0 nothing moves.
//
// Storage: tween records live in one contiguous pool with a free list; the run order is
// a list of (record, generation) pairs in creation order, so stale entries are skipped and
// a record can be freed at any moment, even in the middle of a frame. Each target object
// keeps an intrusive list of its tweens, so killing a target's tweens costs only those
// tweens. update() never allocates once the pool and its lists have grown to the working
// size, and calls no std::function per tween except for getter/setter tweens; completion
// callbacks run after the walk, when a tween ends.
//
// Scripts do not use this class directly but the DO* functions of engine/tween/tweens.h.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng {

class WorldCore;
class Transform;

// What a tween moves. Transform kinds point at a Transform; the owner is its GameObject.
enum class TweenKind : uint8_t {
  Move,           // world position
  MoveAxis,       // one axis of the world position
  LocalMove,      // local position
  LocalMoveAxis,  // one axis of the local position
  Scale,          // local scale
  ScaleAxis,      // one axis of the local scale
  Rotate,         // world rotation, shortest way
  LocalRotate,    // local rotation, shortest way
  Jump,           // world position with hops
  LocalJump,      // local position with hops
  Shake,          // local position shaking about its start
  Color,          // a Color, all four channels
  Fade,           // the alpha of a Color
  Float,          // a float
  FloatFn,        // a number read and written through functions; no owner
};

// One tween to create. `end` holds the end value: a position, scale or colour in x..w
// (rgba), a rotation as a quaternion (x, y, z, w), one number in x.
struct TweenSetup {
  TweenKind kind = TweenKind::Float;
  Handle owner;            // the tween dies silently with this object
  void* target = nullptr;  // Transform*, Color* or float* by kind
  vec4 end{0.0f};
  float duration = 0;
  uint8_t axis = 0;        // for the *Axis kinds: 0 x, 1 y, 2 z
  float jumpPower = 0;     // Jump: height of each hop
  int jumps = 1;           // Jump: number of hops (at least 1)
};

class TweenManager {
 public:
  explicit TweenManager(WorldCore& w);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every tween by dt seconds of game time. dt <= 0 changes nothing.
  void update(float dt);
  // Stops every tween where it is, without callbacks.
  void killAll();
  // Stops the tweens whose owner is `target` where they are, without callbacks. Returns
  // how many were stopped.
  int killTarget(Handle target);

  Tween add(const TweenSetup& setup);
  Tween addFunction(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  // Offsets are drawn now from the world's random generator (see tweens.h).
  Tween addShake(Transform& t, float duration, vec3 strength, int vibrato, float randomness, bool snapping,
                 bool fadeOut);

  // Tweens alive (waiting, running, or with their callback pending).
  size_t activeCount() const { return live_; }
  // Records in the pool, alive or free.
  size_t poolSize() const { return recs_.size(); }
  WorldCore& world() const { return world_; }

  // The manager of the most recently created world that still lives; nullptr when none.
  // Tweens with no owner object (getter/setter tweens) go there.
  static TweenManager* latest();

 private:
  friend class Tween;
  static constexpr uint32_t kNone = 0xffffffffu;

  enum class State : uint8_t { Free, Waiting, Running, Completing };

  struct Rec {
    vec4 from{0.0f};
    vec4 to{0.0f};
    void* target = nullptr;
    Handle owner;
    float duration = 0;
    float invDuration = 0;  // 1 / duration, or 0 for an instant tween
    float elapsed = 0;      // into the current loop
    float delay = 0;    // left before the start
    float jumpPower = 0;
    int32_t loops = 1;  // -1: for ever
    int32_t loop = 0;   // loops done (for endless tweens only its parity is kept)
    uint32_t gen = 1;
    uint32_t prev = kNone;  // owner's list
    uint32_t next = kNone;  // owner's list; for a free record, the free list
    uint16_t jumps = 1;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    State state = State::Free;
    uint8_t axis = 0;
    bool snapping = false;
  };

  // Rarely touched parts of a record, kept apart so the walk stays dense.
  struct Cold {
    std::function<void()> onComplete;
    std::function<float()> get;
    std::function<void(float)> set;
    std::vector<vec3> points;  // Shake: offsets to head for, the last one zero
    std::string id;
  };

  struct Entry {
    uint32_t index;
    uint32_t gen;
  };

  struct TargetList {
    uint32_t gen = 0;  // generation of the object the list belongs to
    uint32_t head = kNone;
  };

  // Handle API.
  Rec* find(uint32_t index, uint32_t gen);
  void complete(uint32_t index);
  Tween handleOf(uint32_t index) const;

  uint32_t allocate();
  void link(uint32_t index);
  void unlink(uint32_t index);
  void release(uint32_t index);
  // Walks one record; false when it leaves the run order.
  bool step(uint32_t index, float dt);
  bool start(uint32_t index);  // reads the start value; false if the tween died meanwhile
  void apply(uint32_t index, float t);
  float finalFraction(const Rec& r) const;
  void runCompletions();
  // Calls user code of a getter/setter tween; false (tween dropped, one log line) when it throws.
  bool callGet(uint32_t index, float& out);
  bool callSet(uint32_t index, float v);
  void reportError(std::string_view id, const char* entry, const std::exception& e);

  WorldCore& world_;
  uint32_t slot_;  // in the process-wide list of managers
  std::vector<Rec> recs_;
  std::deque<Cold> cold_;  // a deque: a running getter or setter never moves
  std::vector<Entry> order_;      // run order, creation order
  std::vector<Entry> completed_;  // callbacks due
  std::vector<TargetList> targets_;  // by owner handle index
  std::vector<std::function<float()>> graveyardGet_;  // functions of tweens freed during their own call
  std::vector<std::function<void(float)>> graveyardSet_;
  uint32_t freeHead_ = kNone;
  size_t live_ = 0;
  int depth_ = 0;            // inside update()
  bool walking_ = false;     // inside the walk of update()
  int userCalls_ = 0;        // inside a getter or setter
  bool completing_ = false;  // inside runCompletions()
};

}  // namespace eng
