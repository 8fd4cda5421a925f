#pragma once
// The object side of the world: every object of the running scene and the persistent ones,
// their creation, activation, copies and destruction, the scripts' lifecycle, and the
// services that every layer shares (time, log, trace, random numbers, input, the
// scheduler). The World (engine/world/world.h) extends it with the subsystems and the frame;
// the subsystems themselves see only this class, and reach one another's objects through
// service<T>() without core knowing what they are.
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/script.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace eng {

class WorldCore {
 public:
  WorldCore(const WorldCore&) = delete;
  WorldCore& operator=(const WorldCore&) = delete;

  // ---------------------------------------------------------------- objects
  // A new active object at the root (or under parent, keeping local values zero).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Destroys obj and its subtree at the end of this frame, or after `delay` seconds of
  // game time.
  void destroy(GameObject& obj, float delay = 0);
  void destroy(Component& c);  // removed at the end of this frame
  // Destroys obj and its subtree now (OnDisable/OnDestroy run first). For a duplicate that
  // must never take part in a frame; everything else uses destroy().
  void destroyImmediate(GameObject& obj);
  // Copies obj's subtree; references inside the copy that pointed into the original point
  // into the copy. The copy's root is named "<name>(Clone)".
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = true);
  // The root of obj's tree survives scene loads.
  void dontDestroyOnLoad(GameObject& obj);

  // Active objects only, like a player would see them. A name with '/' is a path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  // Active or not.
  GameObject* findAny(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : objects())
      if (includeInactive || o->activeInHierarchy())
        if (T* c = o->findComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : objects())
      if (includeInactive || o->activeInHierarchy())
        for (T* c : o->findComponents<T>()) out.push_back(c);
    return out;
  }
  // Roots in sibling order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object in creation order.
  std::vector<GameObject*> allObjects() const;
  // The same without a copy: a view over the world's own list, walked as
  // `for (GameObject* o : world.objects())`; making or destroying objects invalidates it.
  class ObjectList {
   public:
    using Slots = std::vector<std::unique_ptr<GameObject>>;
    class iterator {
     public:
      iterator(Slots::const_iterator at, Slots::const_iterator end) : at_(at), end_(end) { skipHoles(); }
      GameObject* operator*() const { return at_->get(); }
      iterator& operator++() {
        ++at_;
        skipHoles();
        return *this;
      }
      bool operator==(const iterator& o) const { return at_ == o.at_; }

     private:
      void skipHoles() {
        while (at_ != end_ && !*at_) ++at_;
      }
      Slots::const_iterator at_, end_;
    };
    explicit ObjectList(const Slots& slots) : slots_(&slots) {}
    iterator begin() const { return {slots_->begin(), slots_->end()}; }
    iterator end() const { return {slots_->end(), slots_->end()}; }

   private:
    const Slots* slots_;
  };
  ObjectList objects() const { return ObjectList(objects_); }
  size_t objectCount() const { return objects_.size() - holes_; }

  // Builds objects with activation deferred: Awake/OnEnable of everything made inside f
  // run when f returns, in creation order, so that f can set fields first.
  template <class F>
  void build(F&& f) {
    beginBatch();
    f();
    endBatch();
  }

  // ---------------------------------------------------------------- shared services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  const Trace& trace() const { return trace_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return *scheduler_; }
  vec2 screenSize() const { return screen_; }
  void setScreenSize(vec2 s) { screen_ = s; }

  // One object of type T that the world above provides (its tweens, physics, effects, UI
  // events, audio, preferences, ...). Asking for one that was never provided is a fault of
  // the program, not of a scene: it throws std::logic_error.
  template <class T>
  T& service() const {
    for (const auto& [key, ptr] : services_)
      if (key == serviceKey<T>()) return *static_cast<T*>(ptr);
    missingService(typeid(T).name());
  }

  // ---------------------------------------------------------------- the boundary
  // Runs f as entry point `entry` of script s. A missing reference or an index out of
  // range inside becomes one log line naming the script and the entry point, where it
  // runs (the scene, the script's object by path, the field of the script that held the
  // reference or the list, when it was one) and what was missing; the caller goes on.
  template <class F>
  void guard(const Script& s, std::string_view entry, F&& f) {
    RunningAs as(*this, const_cast<Script*>(&s));
    try {
      f();
    } catch (const std::exception& e) {
      reportScriptError(s, entry, e);
    }
  }
  // The script whose entry point is running (inside guard), else nullptr. What a script sets
  // going (a tween's callback) runs as that script, so its faults name the same place.
  Script* runningScript() const { return running_; }
  // Marks `s` (may be nullptr) as the running script while it lives.
  class RunningAs {
   public:
    RunningAs(WorldCore& w, Script* s) : w_(w), outer_(std::exchange(w.running_, s)) {}
    ~RunningAs() { w_.running_ = outer_; }
    RunningAs(const RunningAs&) = delete;
    RunningAs& operator=(const RunningAs&) = delete;

   private:
    WorldCore& w_;
    Script* outer_;
  };
  void reportScriptError(const Script& s, std::string_view entry, const std::exception& e);
  // For a caller that runs no script of its own (a listener, a tween's callback): `script`
  // names what ran.
  void reportScriptError(std::string_view script, std::string_view entry, const std::exception& e);
  // The scene that is running, for the lines above; set by the world above as it loads one.
  void setSceneName(std::string name) { sceneName_ = std::move(name); }
  const std::string& sceneName() const { return sceneName_; }

  // ---------------------------------------------------------------- engine internals
  void onReparented(GameObject& obj, bool wasRoot);
  int rootIndexOf(const GameObject& obj) const;
  void setRootIndex(GameObject& obj, int index);
  void onComponentAdded(GameObject& obj, Component& c);
  // The world matrix of obj's transform, which asked to be watched (Transform::tellWhenMoved),
  // can have changed.
  void onDrawnMoved(GameObject& obj) { drawnMoved(obj); }
  void onActiveChanged(GameObject& obj);
  void onScriptEnabledChanged(Script& s);
  void onScriptUpdatingChanged(Script& s);
  // Scripts the frame's walk of Updates goes over: those whose class defines Update and that
  // have not left it (Script::setUpdating), as of the last walk.
  size_t updateWalkSize() const { return updaters_.size(); }
  // Counts the changes to how objects take part in the scene: an object's activity in the
  // hierarchy, its layer, the start of its destruction. Subsystems that mirror the scene
  // look again at everything only when it moved on.
  // Subsystems that mirror the scene hear of each object whose taking part changed
  // (takingPartChanged), so they look again only at those.
  uint64_t takingPartVersion() const { return takingPartVersion_; }
  // Scripts added to objects since the world began: whoever found an object without scripts
  // may take it as still without any while this stays the same.
  uint64_t scriptsAdded() const { return scriptsAdded_; }
  void onTakingPartChanged(GameObject& obj) {
    ++takingPartVersion_;
    takingPartChanged(obj);
  }

 protected:
  WorldCore(uint64_t seed, vec2 screenSize);
  virtual ~WorldCore();

  template <class T>
  void provide(T& s) {
    services_.emplace_back(serviceKey<T>(), &s);
  }

  // What the world above hears of the object tree, for the subsystems that mirror it.
  // An engine component (not a script) was added to an object.
  virtual void componentAdded(Component&) {}
  // obj moved in the hierarchy.
  virtual void hierarchyChanged(GameObject&) {}
  // A component removed on its own (not with its object) is about to go.
  virtual void componentDestroying(Component&) {}
  // An object is about to be removed; its scripts' OnDestroy have run.
  virtual void objectDestroying(GameObject&) {}
  // obj's activity in the hierarchy or its layer changed, or its destruction began.
  virtual void takingPartChanged(GameObject&) {}
  // See onDrawnMoved.
  virtual void drawnMoved(GameObject&) {}

  // The frame's steps over the scripts (see World::frame).
  void runPendingStarts();
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  void flushDestroys();
  // Every root but the persistent ones goes, newest first, with its destroys flushed.
  void destroySceneObjects();
  // Every object goes, newest first, without OnDisable; then the scheduler. For the end of
  // the world, while the subsystems above are still there for OnDestroy.
  void tearDownObjects();

 private:
  template <class T>
  static const void* serviceKey() {
    static constexpr char key = 0;  // one address per type in the program
    return &key;
  }
  [[noreturn]] static void missingService(const char* type);

  void beginBatch();
  void endBatch();
  void refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& on,
                     std::vector<GameObject*>& off);
  void applyActivation(const std::vector<GameObject*>& on, const std::vector<GameObject*>& off);
  void awakeAndEnable(Script& s);
  void queueStart(Script& s);
  template <class Fn>
  void forEachScript(std::vector<Ref<Script>>& scripts, const char* entry, Fn&& fn);
  void destroyNow(GameObject& obj);
  void removeObject(GameObject& obj);
  GameObject* findIn(std::string_view nameOrPath, bool includeInactive) const;
  GameObject& copyTree(const GameObject& src, Transform* parent, RefRemap& map,
                       std::vector<std::pair<const Component*, Component*>>& pairs);

  std::string sceneName_;
  Script* running_ = nullptr;
  Time time_;
  Log log_;
  Trace trace_;
  Random random_;
  Input input_;
  vec2 screen_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<std::pair<const void*, void*>> services_;

  // Every object in creation order. A destroyed object leaves a hole (null) where it stood,
  // so that taking one out costs the same however many there are; the holes are closed up
  // once they are as many as the objects.
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t holes_ = 0;
  std::vector<GameObject*> roots_;
  // The scripts whose class defines FixedUpdate, Update, LateUpdate, each in creation order.
  std::vector<Ref<Script>> fixedUpdaters_, updaters_, lateUpdaters_;
  // Scripts that left or came back to the walk of Updates since it last ran (Script::setUpdating).
  std::vector<Ref<Script>> updatersBack_;
  bool updatersChanged_ = false;
  uint64_t scriptOrder_ = 0;
  uint64_t objectsMade_ = 0;
  void applyUpdatingChanges();
  bool objectsRemoved_ = false;  // since the step lists were last pruned
  std::vector<Ref<Script>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;
  bool tearingDown_ = false;
  uint64_t takingPartVersion_ = 0;
  uint64_t scriptsAdded_ = 0;
};

}  // namespace eng
