#pragma once
// Watches the screen's safe area (the part no notch or rounded corner covers): it notes the
// area when it is created and, on start, tells every listener of OnSafeAreaChanged when the
// area has changed since.
#include <functional>
#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "engine/render/geometry.h"

namespace rt {

// A class-wide event with a rectangle in screen pixels. Each listener belongs to a script;
// a listener whose script is gone is skipped, so a scene that ends without disabling its
// panels leaves nothing behind that could be called.
class SafeAreaChangedEvent {
 public:
  using Listener = std::function<void(const eng::Rect&)>;

  // Returns an id for remove().
  int add(const eng::Script& owner, Listener f);
  void remove(int id);
  void clear() { listeners_.clear(); }
  // Listeners whose script still exists.
  int listenerCount() const;
  // Calls every live listener over a snapshot, so a listener may add or remove others.
  void raise(const eng::Rect& r) const;

 private:
  struct Entry {
    int id;
    eng::Ref<eng::Script> owner;
    Listener f;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

class SafeAreaDetection : public eng::Script {
  RT_SCRIPT(SafeAreaDetection)
 public:
  static SafeAreaChangedEvent OnSafeAreaChanged;

 private:
  eng::Rect _safeArea;  // the safe area seen at creation (or last raised)

 public:
  void Awake() override;
  void Start() override;

  const eng::Rect& safeArea() const { return _safeArea; }

  static void Describe(eng::ScriptTypeBuilder<SafeAreaDetection>& t);
};

}  // namespace rt
