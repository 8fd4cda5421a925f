#pragma once
// Event: what a button or slider raises. Two kinds of receivers, called in this order:
//   - bindings, set by scene files: a script's registered method by name, with an optional
//     fixed argument (for a float event without a fixed argument, the method gets the
//     event's value);
//   - listeners, added by code at run time: AddListener returns an id for RemoveListener.
// Each receiver runs behind the engine's boundary: a missing reference inside it is one log
// line and the others still run. A binding whose script is gone, or whose method the script
// does not have, is one log line per call and nothing else.
//
// Invoke works on a snapshot: a listener may remove itself or others (removed ones that have
// not run yet are skipped) or add new ones (they run from the next Invoke on).
//
// A copy (an object tree being copied) keeps the bindings, remapped into the copy by
// remapRefs, but not the listeners: those belong to the code that added them.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/script.h"

namespace eng {

class WorldCore;

struct EventBinding {
  Ref<Script> target;
  std::string scriptName;  // for the log line once the script is gone
  std::string method;
  MethodArg arg;  // none: a float event passes its value
};

namespace detail {
// Calls one binding with its argument (or `value` when it has none); logs what is wrong.
void callBinding(WorldCore* world, const std::string& label, const EventBinding& b, const MethodArg& value);
// Runs f; with a world, an exception becomes one log line, without one it propagates.
void runListener(WorldCore* world, const std::string& label, const std::function<void()>& f);
}  // namespace detail

template <class... A>
class BasicEvent {
 public:
  using Listener = std::function<void(A...)>;

  BasicEvent() = default;
  BasicEvent(const BasicEvent& o) : bindings_(o.bindings_), world_(o.world_), label_(o.label_) {}
  BasicEvent& operator=(const BasicEvent& o) {
    if (this != &o) {
      bindings_ = o.bindings_;
      world_ = o.world_;
      label_ = o.label_;
      listeners_.clear();
    }
    return *this;
  }
  BasicEvent(BasicEvent&&) noexcept = default;
  BasicEvent& operator=(BasicEvent&&) noexcept = default;

  // ---- listeners
  int AddListener(Listener f) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(f)));
    return id;
  }
  // False when no listener has that id (any more).
  bool RemoveListener(int id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
  }
  // Removes the listeners; the scene's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // ---- bindings
  void addBinding(Script& s, std::string method, MethodArg arg = {}) {
    if (!world_) world_ = &s.core();
    bindings_.push_back(EventBinding{Ref<Script>(&s), s.typeName(), std::move(method), std::move(arg)});
  }
  void removeAllBindings() { bindings_.clear(); }
  const std::vector<EventBinding>& bindings() const { return bindings_; }

  // Names the event in log lines ("PlayButton.onClick") and gives it the world whose log
  // receives them. Buttons and sliders set this before they raise their events.
  void setOwner(WorldCore& w, std::string label) {
    world_ = &w;
    label_ = std::move(label);
  }

  void Invoke(A... a) {
    const MethodArg value = argOf(a...);
    const std::vector<EventBinding> bindings = bindings_;
    for (const EventBinding& b : bindings) detail::callBinding(world_, label_, b, value);
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
      if (!has(id)) continue;  // removed by an earlier receiver
      detail::runListener(world_, label_, [&, f = fn] { (*f)(a...); });
    }
  }

  void remapRefs(const RefRemap& m) {
    for (EventBinding& b : bindings_) remapRef(b.target, m);
  }

 private:
  bool has(int id) const {
    for (const auto& l : listeners_)
      if (l.first == id) return true;
    return false;
  }
  static MethodArg argOf(const A&... a) {
    if constexpr (sizeof...(A) == 1)
      return MethodArg(a...);
    else
      return MethodArg{};
  }

  std::vector<EventBinding> bindings_;
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextId_ = 1;
  WorldCore* world_ = nullptr;  // not owned; the world outlives every component in it
  std::string label_ = "event";
};

using Event = BasicEvent<>;
using EventFloat = BasicEvent<float>;
using EventBool = BasicEvent<bool>;

}  // namespace eng

