#pragma once
// A scene script whose object (with its children) survives scene loads, one instance at a
// time: a later copy destroys its own object as soon as it is created and does nothing else.
#include "engine/world/world.h"

namespace rt {

template <class Self>
class PersistentSingleton : public eng::Script {
 public:
  // The current instance, or nullptr.
  static Self* Instance() { return instance.get(); }
  static inline eng::Ref<Self> instance;

  void Awake() override {
    Self* self = static_cast<Self*>(this);
    if (instance && instance.get() != self) {
      world().destroyImmediate(gameObject());
      return;
    }
    instance = eng::Ref<Self>(self);
    world().dontDestroyOnLoad(gameObject());
  }
};

}  // namespace rt
