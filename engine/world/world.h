#pragma once
// The world: the objects and shared services of WorldCore (engine/core/world_core.h), one of
// each subsystem (tweens, physics, effects, UI events, audio, preferences, OS services, ads,
// rendering), the scene list and the frame. One World runs the game (or one test). All of
// it runs on the main thread. This is the one place that knows every subsystem; they know
// only WorldCore.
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

#include "engine/core/world_core.h"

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
class DrawList;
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
  // The trace file (engine/core/trace.h), opened before anything else is made, so that what
  // the start itself logs (a preferences file moved aside, another copy running) is in it.
  // Empty: no trace file. Whether it could be opened: World::trace().opened().
  std::string tracePath;
  std::unique_ptr<OsBackend> os;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<AdSdk> ads;
  std::unique_ptr<Renderer> renderer;
  WorldConfig();
  ~WorldConfig();
  WorldConfig(WorldConfig&&) noexcept;
  WorldConfig& operator=(WorldConfig&&) noexcept;
};

class World final : public WorldCore {
 public:
  explicit World(WorldConfig config = {});
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The first active camera on an object tagged "MainCamera", or nullptr.
  Camera* mainCamera() const;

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
  // The scene that was running when the active one was loaded (index -1 and no name for the
  // first scene of the run); a reload of the same scene makes it its own previous scene. A
  // refused load changes neither. So a scene can tell the way it was entered.
  const ActiveScene& previousScene() const { return previous_; }
  int sceneLoadCount() const { return sceneLoads_; }
  // Called at every scene load, in the order added, once the scene left has gone and before
  // the new scene's objects are made (so before any of its scripts wake): the place for
  // state that must not cross from one scene into the next.
  void addSceneChangeHook(std::function<void(World&)> hook) { sceneChangeHooks_.push_back(std::move(hook)); }

  // ---------------------------------------------------------------- services
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  FxSystem& fx() { return *fx_; }
  ui::EventSystem& events() { return *events_; }
  Prefs& prefs() { return *prefs_; }
  OsServices& os() { return *os_; }
  AdSdk& ads() { return *ads_; }
  AudioBackend& audio() { return *audio_; }
  Renderer* renderer() { return renderer_.get(); }
  // What the drawer draws: drawables in order, cameras, canvases (engine/render/draw_list.h).
  DrawList& drawList() { return *drawList_; }
  // The current scene's sky; reset when a scene loads.
  RenderSettings& renderSettings() { return *renderSettings_; }
  // The part of the screen, in pixels from its bottom-left corner, that no notch or rounded
  // corner covers (engine/render/geometry.h has Rect). The platform layer sets it; until
  // then, and after resetSafeArea, it is the whole screen, following the screen's size.
  Rect safeArea() const;
  void setSafeArea(const Rect& r);
  void resetSafeArea() { safeAreaSet_ = false; }

 private:
  void componentAdded(Component& c) override;
  void hierarchyChanged(GameObject& obj) override;
  void componentDestroying(Component& c) override;
  void objectDestroying(GameObject& obj) override;
  void takingPartChanged(GameObject& obj) override;
  void drawnMoved(GameObject& obj) override;
  // False when the scene's content was refused (logged, or thrown with rethrow).
  bool performSceneLoad(const SceneEntry& e, bool rethrow);
  const SceneEntry* entryFor(int index) const;
  const SceneEntry* entryFor(std::string_view name) const;

  bool safeAreaSet_ = false;
  std::unique_ptr<DrawList> drawList_;  // first: it hears of every component
  vec2 safeMin_{0.0f}, safeSize_{0.0f};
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

  std::vector<SceneEntry> buildList_;
  ActiveScene active_;
  ActiveScene previous_;
  std::optional<SceneEntry> pendingLoad_;
  std::vector<std::function<void(World&)>> sceneChangeHooks_;
  int sceneLoads_ = 0;
};

}  // namespace eng
