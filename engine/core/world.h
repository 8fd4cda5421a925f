#pragma once
// The world: every object of the running scene and the persistent ones, the scene list,
// time, the scheduler, tweens, input, audio and the outside world. One World runs the game
// (or one test). All of it runs on the main thread.
//
// One frame (World::frame) runs, in order:
//   1. input is read;
//   2. pending Start calls run, in creation order;
//   3. physics: while the accumulated game time holds a fixed step (0.02 s), every
//      script's FixedUpdate, then one physics step with its trigger callbacks (see
//      engine/physics/physics_world.h); none at time scale 0;
//   4. pointer events go to UI elements and colliders; buttons fire their clicks;
//   5. every script's Update;
//   6. due delayed calls; routines waiting for seconds or the next frame resume;
//   7. tweens advance, then animators (with their events) and particles (with their hits);
//   8. every script's LateUpdate;
//   9. the frame is drawn;
//  10. routines waiting for the end of the frame resume;
//  11. deferred destroys happen; a requested scene load happens last.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

class TweenManager;
class PhysicsWorld;
class FxSystem;
class Camera;
struct Rect;
class Prefs;
class OsServices;
class OsBackend;
class AdSdk;
class AudioBackend;
class Renderer;
struct RenderSettings;
namespace ui {
class EventSystem;
}

using SceneBuilder = std::function<void(World&)>;

// A scene of the build list. `build` makes its objects (scenes built in code). Without a
// `build`, `prepare` is called before the current scene is left: it reads and checks the
// scene's content (a scene file) and returns the builder to use, or throws when the content
// is bad, and then the current scene stays. So a test may swap a file scene for one built
// in code by setting `build`.
struct SceneEntry {
  SceneEntry() = default;
  SceneEntry(int i, std::string n, SceneBuilder b = {}) : index(i), name(std::move(n)), build(std::move(b)) {}

  int index = -1;
  std::string name;
  SceneBuilder build;
  std::function<SceneBuilder()> prepare;
};

struct ActiveScene {
  int index = -1;
  std::string name;
};

// Everything a world needs from outside. Missing backends are replaced by the headless
// ones (engine/platform/headless).
struct WorldConfig {
  uint64_t seed = 0;
  vec2 screenSize{1920, 1080};
  std::string dataDir;  // where prefs.json lives; empty keeps preferences in memory only
  std::unique_ptr<OsBackend> os;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<AdSdk> ads;
  std::unique_ptr<Renderer> renderer;
  WorldConfig();
  ~WorldConfig();
  WorldConfig(WorldConfig&&) noexcept;
  WorldConfig& operator=(WorldConfig&&) noexcept;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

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
    for (const auto& o : objects_)
      if (includeInactive || o->activeInHierarchy())
        if (T* c = o->findComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (includeInactive || o->activeInHierarchy())
        for (T* c : o->findComponents<T>()) out.push_back(c);
    return out;
  }
  // Roots in sibling order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object in creation order.
  std::vector<GameObject*> allObjects() const;
  size_t objectCount() const { return objects_.size(); }

  // The first active camera on an object tagged "MainCamera", or nullptr.
  Camera* mainCamera() const;

  // Builds objects with activation deferred: Awake/OnEnable of everything made inside f
  // run when f returns, in creation order, so that f can set fields first.
  template <class F>
  void build(F&& f) {
    beginBatch();
    f();
    endBatch();
  }

  // ---------------------------------------------------------------- the frame
  void frame(float realDt);
  // Frames at the headless clock of 60 a second.
  void runFrames(int n);
  void runSeconds(double seconds);  // on the frame clock
  static constexpr float kHeadlessDt = 1.0f / 60.0f;

  // ---------------------------------------------------------------- scenes
  void setBuildList(std::vector<SceneEntry> list);
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  // Requests a load at the end of this frame; an unknown index or name, or a scene whose
  // content is refused (see SceneEntry::prepare), logs one line and leaves the current scene.
  void loadScene(int index);
  void loadScene(std::string_view name);
  // Loads at once (start-up, tests). False when unknown; a scene whose content is refused
  // throws that error, and the current scene stays.
  bool loadSceneNow(int index);
  bool loadSceneNow(std::string_view name);
  const ActiveScene& activeScene() const { return active_; }
  int sceneLoadCount() const { return sceneLoads_; }

  // ---------------------------------------------------------------- services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  const Trace& trace() const { return trace_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return *scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  FxSystem& fx() { return *fx_; }
  ui::EventSystem& events() { return *events_; }
  Prefs& prefs() { return *prefs_; }
  OsServices& os() { return *os_; }
  AdSdk& ads() { return *ads_; }
  AudioBackend& audio() { return *audio_; }
  Renderer* renderer() { return renderer_.get(); }
  // The current scene's sky; reset when a scene loads.
  RenderSettings& renderSettings() { return *renderSettings_; }
  vec2 screenSize() const { return screen_; }
  void setScreenSize(vec2 s) { screen_ = s; }
  // The part of the screen, in pixels from its bottom-left corner, that no notch or rounded
  // corner covers (engine/render/geometry.h has Rect). The platform layer sets it; until
  // then, and after resetSafeArea, it is the whole screen, following the screen's size.
  Rect safeArea() const;
  void setSafeArea(const Rect& r);
  void resetSafeArea() { safeAreaSet_ = false; }

  // ---------------------------------------------------------------- the boundary
  // Runs f as entry point `entry` of script s. A missing reference or an index out of
  // range inside becomes one log line naming the script, the entry point and what was
  // missing; the caller goes on.
  template <class F>
  void guard(const Script& s, std::string_view entry, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      reportScriptError(s.typeName(), entry, e);
    }
  }
  void reportScriptError(std::string_view script, std::string_view entry, const std::exception& e);

  // ---------------------------------------------------------------- engine internals
  void onReparented(GameObject& obj, bool wasRoot);
  int rootIndexOf(const GameObject& obj) const;
  void setRootIndex(GameObject& obj, int index);
  void onComponentAdded(GameObject& obj, Component& c);
  void onActiveChanged(GameObject& obj);
  void onScriptEnabledChanged(Script& s);

 private:
  void beginBatch();
  void endBatch();
  void activateSubtree(GameObject& root);
  void refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& on,
                     std::vector<GameObject*>& off);
  void applyActivation(const std::vector<GameObject*>& on, const std::vector<GameObject*>& off);
  void awakeAndEnable(Script& s);
  void queueStart(Script& s);
  void runPendingStarts();
  template <class Fn>
  void forEachScript(std::vector<Ref<Script>>& scripts, const char* entry, Fn&& fn);
  void flushDestroys();
  void destroyNow(GameObject& obj);
  void removeObject(GameObject& obj);
  // False when the scene's content was refused (logged, or thrown with rethrow).
  bool performSceneLoad(const SceneEntry& e, bool rethrow);
  const SceneEntry* entryFor(int index) const;
  const SceneEntry* entryFor(std::string_view name) const;
  GameObject* findIn(std::string_view nameOrPath, bool includeInactive) const;
  GameObject& copyTree(const GameObject& src, Transform* parent, RefRemap& map,
                       std::vector<std::pair<const Component*, Component*>>& pairs);

  Time time_;
  Log log_;
  Trace trace_;
  Random random_;
  Input input_;
  vec2 screen_;
  bool safeAreaSet_ = false;
  vec2 safeMin_{0.0f}, safeSize_{0.0f};
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the objects: their colliders leave it
  std::unique_ptr<FxSystem> fx_;
  std::unique_ptr<ui::EventSystem> events_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<OsServices> os_;
  std::unique_ptr<AdSdk> ads_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<RenderSettings> renderSettings_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> roots_;
  // The scripts whose class defines FixedUpdate, Update, LateUpdate, each in creation order.
  std::vector<Ref<Script>> fixedUpdaters_, updaters_, lateUpdaters_;
  bool objectsRemoved_ = false;  // since the step lists were last pruned
  std::vector<Ref<Script>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;

  std::vector<SceneEntry> buildList_;
  ActiveScene active_;
  std::optional<SceneEntry> pendingLoad_;
  int sceneLoads_ = 0;
  bool tearingDown_ = false;
};

}  // namespace eng
