/*
 * Keeps the class-wide list of safe area listeners and raises it from Start when the area differs
 * from the one read in Awake.
 */
#include "game/scenery/SafeAreaDetection.h"

#include <algorithm>

namespace rt {

SafeAreaChangedEvent SafeAreaDetection::OnSafeAreaChanged;

int SafeAreaChangedEvent::add(const eng::Script& owner, Listener f) {
  // Ids count up from 1, which leaves 0 free to mean no listener.
  const int id = nextId_++;
  listeners_.push_back({id, eng::Ref<eng::Script>(const_cast<eng::Script*>(&owner)), std::move(f)});
  return id;
}

void SafeAreaChangedEvent::remove(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

int SafeAreaChangedEvent::listenerCount() const {
  int n = 0;
  for (const Entry& e : listeners_)
    if (e.owner) ++n;
  return n;
}

void SafeAreaChangedEvent::raise(const eng::Rect& r) const {
  const std::vector<Entry> snapshot = listeners_;
  for (const Entry& e : snapshot) {
    // Drops a listener that an earlier one removed during this raise; one added meanwhile waits
    // for the next raise.
    const bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
    if (stillListening && e.owner) e.f(r);
  }
}

void SafeAreaDetection::Describe(eng::ScriptTypeBuilder<SafeAreaDetection>& t) {
  t.field("_safeArea", &SafeAreaDetection::_safeArea);
}

void SafeAreaDetection::Awake() { _safeArea = world().safeArea(); }

void SafeAreaDetection::Start() {
  const eng::Rect now = world().safeArea();
  if (now == _safeArea) return;
  // Stored before raising, so a listener that asks for safeArea() gets the new value.
  _safeArea = now;
  OnSafeAreaChanged.raise(now);
}

}  // namespace rt
