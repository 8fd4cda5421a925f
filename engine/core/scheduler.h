#pragma once
// Delayed calls, timed sequences and delayed destroys, all in game time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Script;
struct MethodInfo;
class WorldCore;

class Scheduler {
 public:
  explicit Scheduler(WorldCore& w) : world_(w) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // interval > 0 repeats the call every interval seconds after the first.
  void invoke(Script& s, const MethodInfo& m, float delay, float interval = 0);
  void cancelInvoke(const Script& s, std::string_view method = {});  // empty: all of s
  bool isInvoking(const Script& s, std::string_view method) const;
  size_t pendingCalls() const;

  CoroutineId start(Script& s, Routine r);
  void stop(CoroutineId id);
  void stopAll(const Script& s);
  size_t runningRoutines() const;
  // Resumes the routine `id` now if it is waiting for a signal (waitForSignal in
  // routine.h); a routine whose script is gone ends instead. Anything else: nothing.
  void wake(uint64_t id);

  void destroyLater(GameObject& o, float delay);

  // Frame step 6: due delayed calls, due delayed destroys, and routines waiting for
  // seconds or for the next frame.
  void runDue();
  // Frame step 10: routines waiting for the end of the frame.
  void runEndOfFrame();

 private:
  struct Call {
    Ref<Script> owner;
    const MethodInfo* method;
    double at;
    double interval;
    uint64_t seq;
    bool dead = false;
  };
  struct Co {
    uint64_t id;
    Ref<Script> owner;
    Routine::Handle h;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    int64_t waitFrame = 0;
    bool running = false;
    bool dead = false;
  };
  struct LaterDestroy {
    Ref<GameObject> target;
    double at;
  };

  void resume(Co& c);
  // Resumes the routines with these ids that are still waiting, then sweeps.
  void resumeAll(const std::vector<uint64_t>& ids);
  void park(Co& c);
  void sweep();
  static void destroyFrame(Co& c);

  WorldCore& world_;
  std::vector<Call> calls_;
  std::vector<Co> cos_;
  std::vector<LaterDestroy> destroys_;
  uint64_t nextSeq_ = 1;
  uint64_t nextCoId_ = 1;
  int passDepth_ = 0;
};

}  // namespace eng
