#pragma once
// Tween: a small value that names one running tween. It is generational: once its tween
// has finished or been killed (or its world is gone) every call is a harmless no-op and
// IsActive() is false, so scripts may keep one as long as they like (even in a static
// field that outlives the world: the manager is found through the engine's handle table).
//
//   eng::DOMove(transform(), {3, 0, 0}, 0.5f)
//       .SetDelay(0.2f)
//       .SetEase(eng::Ease::InOutSine)
//       .OnComplete([this] { arrived(); });
//
// Inside a Routine a tween can be awaited: `co_await eng::DOMoveX(t, 3, 1);` resumes the
// routine when the tween completes, in the frame step where completion callbacks run and
// right after the tween's own callback (so in the same order as a callback would run). A
// kill of the tween (Kill, kill by target, kill all) or the loss of its target ends the
// routine instead: it is never resumed, and its frame is destroyed. An endless tween is
// never awaited to an end. A tween that is no longer active when awaited (done, killed or
// never made) does not hold the routine up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace eng {

class TweenManager;
class Tween;
namespace detail {
struct TweenAwaiter;
}

enum class LoopType : uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run back from the end value to the start value
};

// "Restart" / "Yoyo"; empty when unknown.
std::optional<LoopType> loopTypeFromName(std::string_view name);

class Tween {
 public:
  Tween() = default;  // names no tween

  // Seconds of game time before the tween starts and reads its start value. Only before
  // the tween has started.
  Tween SetDelay(float seconds);
  Tween SetEase(Ease e);
  // loops: how many times the tween runs (0 is taken as 1), -1 for ever.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once, after the last loop. Never when the tween is killed, dropped with its
  // target or runs for ever.
  Tween OnComplete(std::function<void()> callback);
  // A name for logs and for TweenAnimation.
  Tween SetId(std::string id);

  // Stops the tween where it is. complete = true puts it on its final value first and
  // runs its completion callback.
  void Kill(bool complete = false);
  // Waiting for its delay, running, or completed with its callback not yet run.
  bool IsActive() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  friend struct detail::TweenAwaiter;
  // Wakes the routine `routineId` at the tween's end, or ends it at a kill. False when the
  // tween is no longer active.
  bool wakeAtEnd(uint64_t routineId) const;
  Tween(Handle manager, uint32_t index, uint32_t gen) : manager_(manager), index_(index), gen_(gen) {}
  TweenManager* live() const;  // the manager, while this handle names a tween of it

  Handle manager_;       // the owning manager; null: none
  uint32_t index_ = 0;   // record in the manager's pool
  uint32_t gen_ = 0;     // generation of that record
};

namespace detail {
struct TweenAwaiter {
  Tween tween;
  bool await_ready() const { return !tween.IsActive(); }
  bool await_suspend(Routine::Handle h) const {
    const uint64_t id = waitForSignal(h);
    if (id != 0 && tween.wakeAtEnd(id)) return true;
    h.promise().root->wait = {};
    return false;  // goes on at once
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::TweenAwaiter operator co_await(Tween t) { return {t}; }

}  // namespace eng
