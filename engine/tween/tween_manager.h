#pragma once
// The tween engine of one world. World::frame calls update() once a frame (step 7) with
// the frame's game time; at time scale 0 nothing moves.
//
// Storage: tween records live in one contiguous pool with a free list; the run order is a
// list of record indices in creation order. Each owner object keeps an intrusive list of
// its tweens, so killing a target's tweens costs only those tweens.
//
// One rule makes calls from inside the walk safe (a setter or a completion callback that
// kills, completes or creates tweens, or kills them all): a record is freed only by a
// sweep between walks, at the end of update() after the walk and the callbacks (and at once
// when all tweens are killed outside update()). Killing marks the record dead (its handle
// reads as inactive at once, and nothing runs it again); the sweep then returns it to the
// free list and drops it from the run order. So no list changes under the walk except by
// appending (new tweens start on the next frame), and a running getter, setter or callback
// is never destroyed. update() does not nest.
//
// update() never allocates once the pool and its lists have grown to the working size, and
// calls no std::function per tween except for getter/setter tweens.
//
// Routines that await a tween (tween.h) are kept with its record: woken after its callback,
// ended when it is killed or dropped. Ending one destroys its frame, which may run any
// destructor, so the ends are gathered while the lists are walked and carried out when the
// call that killed the tween returns (after update()'s walk and sweep).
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
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng {

class Script;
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

// An Object only for its handle: Tween handles find their manager through the engine's
// handle table, so a handle kept after its world is gone reads as inactive.
class TweenManager : public Object {
 public:
  explicit TweenManager(WorldCore& w);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every tween by dt seconds of game time (dt <= 0 moves nothing), runs the
  // callbacks of the tweens that ended, then frees the records of dead tweens.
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
  // Records in the pool: alive, dead until the next sweep, or free.
  size_t poolSize() const { return recs_.size(); }
  WorldCore& world() const { return world_; }

 private:
  friend class Tween;
  static constexpr uint32_t kNone = 0xffffffffu;

  // Dead: killed, or done with its callback run; freed by the next sweep (or on the free list).
  enum class State : uint8_t { Dead, Waiting, Running, Done };

  struct Rec {
    // What the walk reads every frame.
    void* target = nullptr;
    Handle owner;           // null for getter/setter tweens
    float elapsed = 0;      // into the current loop; while waiting, minus the delay left
    float duration = 0;
    float invDuration = 0;  // 1 / duration, or 0 for an instant tween
    State state = State::Dead;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    bool backwards = false;  // a back-and-forth tween on its way back
    vec4 from{0.0f};
    vec4 to{0.0f};
    // The rest.
    float jumpPower = 0;
    int32_t loops = 1;  // -1: for ever
    int32_t loop = 0;   // loops done (for endless tweens only its parity is kept)
    uint32_t gen = 1;
    uint32_t prev = kNone;  // owner's list
    uint32_t next = kNone;  // owner's list; for a free record, the free list
    uint16_t jumps = 1;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;
    bool snapping = false;
    bool awaited = false;  // routines wait for its end (Cold::waiters); kills look only then
  };

  // Rarely touched parts of a record, kept apart so the walk stays dense. A deque: a
  // running getter, setter or callback never moves when records are added.
  struct Cold {
    std::function<void()> onComplete;
    Ref<Script> owner;  // the script that set onComplete, which it runs as
    std::function<float()> get;
    std::function<void(float)> set;
    std::vector<vec3> points;  // Shake: offsets to head for, the last one zero
    std::string id;
    std::vector<uint64_t> waiters;  // routines awaiting this tween's end
  };

  struct TargetList {
    uint32_t gen = 0;  // generation of the object the list belongs to
    uint32_t head = kNone;
  };

  uint32_t allocate();
  void link(uint32_t index);
  void unlink(uint32_t index);
  void kill(uint32_t index);     // marks dead; no callback
  void release(uint32_t index);  // the sweep only: back to the free list
  void sweep();

  void wait(uint32_t index, float dt);     // a tween in its delay
  void advance(uint32_t index, float dt);  // a running tween
  void endOfLoop(uint32_t index);
  bool start(uint32_t index);  // reads the start value; false if the tween died meanwhile
  void apply(uint32_t index, float t);
  void finish(uint32_t index, float t);  // puts it on fraction t and queues its callback
  void complete(uint32_t index);         // Kill(true)
  float finalFraction(const Rec& r) const;
  void runCompletions();
  void addWaiter(uint32_t index, uint64_t routineId);
  // Ends the routines that awaited tweens killed since the last call.
  void endWaiters();
  // Runs the getter or setter of a number tween: call(cold part). False (tween dropped, one
  // log line) when it throws.
  template <class F>
  bool userCall(uint32_t index, const char* entry, F&& call);
  void reportError(std::string_view id, const char* entry, const std::exception& e);

  WorldCore& world_;
  std::vector<Rec> recs_;
  std::deque<Cold> cold_;
  std::vector<uint32_t> order_;      // run order: every record not yet freed, creation order
  std::vector<uint32_t> completed_;  // callbacks due, in the order the tweens ended
  std::vector<uint64_t> ended_;      // routines whose tween was killed, still to end
  std::vector<TargetList> targets_;  // by owner handle index
  uint32_t freeHead_ = kNone;
  size_t live_ = 0;
  size_t dead_ = 0;    // records killed since the last sweep
  bool busy_ = false;  // walking, running callbacks or sweeping: nothing is freed, update() does not nest
};

}  // namespace eng
