#pragma once
// Timed sequences: C++20 coroutines owned by a script.
//
//   eng::Routine Blink() {
//     co_await eng::WaitForSeconds(0.5f);   // game time; stands still at time scale 0
//     co_await eng::NextFrame();            // resumes after the next frame's updates
//     co_await eng::EndOfFrame();           // resumes after this frame is drawn
//     co_await Other();                     // runs another Routine to its end
//     co_await eng::WaitUntil(t0 + 2);      // a moment of game time, such as 2 s after t0
//     co_await eng::DOMoveX(t, 3, 1);       // a tween to its end (engine/tween/tween.h)
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait. It stops when its script's object
// is deactivated or destroyed, or when the script stops its routines.
//
// WaitUntil measures from a fixed moment, so a chain of steps at set times from a start
// keeps those times however the frames fall; chained WaitForSeconds each start from the
// frame on which the step before ran.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/std_compat.h"

namespace eng {

// Signal: woken by another part of the engine through Scheduler::wake (a tween's end),
// or ended by Scheduler::stop.
enum class WaitKind { None, Seconds, Until, NextFrame, EndOfFrame, Signal };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double seconds = 0;  // Seconds: how long; Until: the moment of game time
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    WaitState wait;                 // on the outermost routine: what it waits for now
    promise_type* root = this;      // the outermost routine of this chain
    Handle leaf;                    // on the root: the innermost running routine
    Handle continuation;            // the routine that awaits this one
    std::exception_ptr error;
    uint64_t id = 0;                // on the root: its id in the scheduler, once started

    Routine get_return_object() {
      Handle h = Handle::from_promise(*this);
      leaf = h;
      return Routine(h);
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          p.root->leaf = p.continuation;
          return p.continuation;
        }
        return coro::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await of a Routine inside a Routine: run it to its end, then continue.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.root = parent.promise().root;
    child.continuation = parent;
    child.root->leaf = h_;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().root->wait = state; }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {{WaitKind::Seconds, seconds}}; }
// Resumes once game time (Time::time()) has reached `gameTime`: on the scheduler's next
// pass for due routines (frame step 6), this frame's if that is still to come.
inline detail::WaitAwaiter WaitUntil(double gameTime) { return {{WaitKind::Until, gameTime}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

// For awaiters of other subsystems: parks the chain of `h` until the scheduler is told to
// wake it (or to stop it) by the id returned; 0 when the routine was never started.
inline uint64_t waitForSignal(Routine::Handle h) noexcept {
  Routine::promise_type& root = *h.promise().root;
  root.wait = {WaitKind::Signal, 0};
  return root.id;
}

// Names a started routine so that it can be stopped on its own.
struct CoroutineId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
