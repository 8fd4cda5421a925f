/*
 * Builds the one object that owns a game's subsystems, drives them through each frame and swaps
 * scenes. The constructor makes each subsystem and registers it with the core through provide(),
 * and the core's overridden hooks then pass object and component changes on to drawing, physics
 * and UI events. A scene load asked for during a frame is only stored; frame() carries it out as
 * its last act, while loadSceneNow() does so at once. Both ways end in performSceneLoad(), which
 * settles whether the content is usable before it touches the running scene.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/fx/fx_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ad_sdk.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_os.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/geometry.h"
#include "engine/render/render_settings.h"
#include "engine/world/renderer.h"
#include "engine/render/ui/event_system.h"
#include "engine/tween/tween_manager.h"

namespace eng {

// These are defaulted here rather than in the header because the unique_ptr members point at types
// that are only forward-declared there; destroying or moving them needs the complete types
// included above.
WorldConfig::WorldConfig() = default;
WorldConfig::~WorldConfig() = default;
WorldConfig::WorldConfig(WorldConfig&&) noexcept = default;
WorldConfig& WorldConfig::operator=(WorldConfig&&) noexcept = default;

World::World(WorldConfig config) : WorldCore(config.seed, config.screenSize) {
  if (!config.tracePath.empty()) trace().open(config.tracePath);
  drawList_ = std::make_unique<DrawList>();
  provide(*drawList_);
  tweens_ = std::make_unique<TweenManager>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  fx_ = std::make_unique<FxSystem>(*this);
  events_ = std::make_unique<ui::EventSystem>(*this);
  prefs_ = std::make_unique<Prefs>(config.dataDir, log(), trace());
  os_ = std::make_unique<OsServices>(config.os ? std::move(config.os) : std::make_unique<HeadlessOs>(), "",
                                     trace(), log());
  audio_ = config.audio ? std::move(config.audio) : std::make_unique<HeadlessAudio>();
  ads_ = config.ads ? std::move(config.ads) : std::make_unique<StandInAds>();
  renderer_ = std::move(config.renderer);
  renderSettings_ = std::make_unique<RenderSettings>();
  provide(*tweens_);
  provide(*physics_);
  provide(*fx_);
  provide(*events_);
  provide(*prefs_);
  provide(*os_);
  provide(*ads_);
  provide(*audio_);
  provide(*renderSettings_);
  // Attaching comes after the last provide(), so a backend that looks up a service of this world
  // while attaching finds it registered.
  audio_->attach(*this);
  ads_->attach(*this);
}

World::~World() {
  physics_->teardown();
  // Objects go first (their scripts may still reach services in OnDestroy), newest first.
  tearDownObjects();
  // Reset by hand, since the members would otherwise go in reverse order of declaration, which
  // puts effects before tweens. The remaining subsystems still go that way after this body.
  tweens_.reset();
  fx_.reset();
}

// The unchecked cast relies on every core that holds game objects being a World; with another
// WorldCore subclass it would be undefined behaviour.
World& Component::world() const { return static_cast<World&>(gameObject().core()); }
World& GameObject::world() const { return static_cast<World&>(*world_); }

Camera* World::mainCamera() const { return Camera::main(*this); }

void World::componentAdded(Component& c) {
  drawList_->add(c);
  physics_->track(c);
  events_->onComponentAdded(c);
}
void World::hierarchyChanged(GameObject& obj) {
  physics_->onHierarchyChanged();
  events_->onReparented(obj);
}
void World::componentDestroying(Component& c) {
  drawList_->remove(c);
  physics_->onComponentDestroying(c);
  events_->onComponentRemoving(c);
}
void World::objectDestroying(GameObject& obj) {
  drawList_->removeObject(obj);
  physics_->onObjectDestroying(obj);
}
// Unlike the other hooks, this one tolerates a draw list or physics world that does not exist.
void World::takingPartChanged(GameObject& obj) {
  if (drawList_) drawList_->objectChanged(obj);
  if (physics_) physics_->onTakingPartChanged(obj);
}

void World::drawnMoved(GameObject& obj) { drawList_->objectMoved(obj); }

Rect World::safeArea() const {
  if (!safeAreaSet_) return {0, 0, screenSize().x, screenSize().y};
  return {safeMin_.x, safeMin_.y, safeSize_.x, safeSize_.y};
}

// Stored as two vectors because Rect is only forward-declared in the header. Once set, the area no
// longer follows the screen size until resetSafeArea().
void World::setSafeArea(const Rect& r) {
  safeAreaSet_ = true;
  safeMin_ = r.min();
  safeSize_ = r.size();
}

// ====================================================================== the frame

void World::frame(float realDt) {
  Time& t = time();
  t.beginFrame(realDt);
  // 1. input
  input().beginFrame(t.unscaledDeltaTime());
  // 2. pending starts
  runPendingStarts();
  // 3. physics steps
  while (t.takeFixedStep()) {
    // May run no times or several in a frame. From an empty accumulator at time scale 1, a 1/60 s
    // frame adds 0.0167 s and runs no step; the next reaches 0.0333 s, runs one and leaves 0.0133
    // s.
    runFixedUpdates();
    physics_->step(Time::kFixedDeltaTime);
  }
  // 4. pointer events
  events_->process();
  // 5. updates
  runUpdates();
  // 6. delayed calls and routines
  scheduler().runDue();
  // 7. tweens, animators, particles
  tweens_->update(t.deltaTime());
  fx_->update(t.deltaTime());
  // 8. late updates
  runLateUpdates();
  // 9. draw; platform services advance
  audio_->update(t.unscaledDeltaTime());
  // Ads and audio take unscaled time, so they keep advancing while time scale 0 holds tweens and
  // effects still.
  ads_->update(t.unscaledDeltaTime());
  events_->layout();  // UI laid out as drawn, after this frame's tweens and scripts
  if (renderer_) renderer_->draw(*this);
  // 10. end of frame
  scheduler().runEndOfFrame();
  // 11. destroys, then a scene load
  flushDestroys();
  if (pendingLoad_) {
    // The request is taken out and cleared before loading, so a loadScene() call made by the new
    // scene's scripts as they wake is kept for the end of the next frame instead of being wiped.
    SceneEntry e = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performSceneLoad(e, false);
  }
}

void World::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(kHeadlessDt);
}

void World::runSeconds(double seconds) {
  // Rounds up to whole frames: 0.5 s gives 30, 0.025 s gives 2. The small subtraction stops
  // rounding noise just above a whole number from adding a frame; zero or negative time runs none.
  const int n = static_cast<int>(std::ceil(seconds / kHeadlessDt - 1e-6));
  runFrames(n);
}

// ====================================================================== scenes

void World::setBuildList(std::vector<SceneEntry> list) { buildList_ = std::move(list); }

// The first match wins when an index is listed twice. The pointer leads into buildList_, so it is
// good only until the list is replaced.
const SceneEntry* World::entryFor(int index) const {
  for (const auto& e : buildList_)
    if (e.index == index) return &e;
  return nullptr;
}

const SceneEntry* World::entryFor(std::string_view name) const {
  for (const auto& e : buildList_)
    if (e.name == name) return &e;
  return nullptr;
}

void World::loadScene(int index) {
  if (const SceneEntry* e = entryFor(index)) {
    // Stores a copy, so a later setBuildList() does not affect it; a second request in the same
    // frame replaces the first.
    pendingLoad_ = *e;
    return;
  }
  log().error("Scene with build index " + std::to_string(index) +
             " is not in the build list; staying in \"" + active_.name + "\"");
}

void World::loadScene(std::string_view name) {
  if (const SceneEntry* e = entryFor(name)) {
    pendingLoad_ = *e;
    return;
  }
  log().error("Scene \"" + std::string(name) + "\" is not in the build list; staying in \"" + active_.name + "\"");
}

bool World::loadSceneNow(int index) {
  const SceneEntry* e = entryFor(index);
  if (!e) {
    // The lookup fails again in there, so this only logs and leaves no request pending.
    loadScene(index);  // logs
    return false;
  }
  // Copied because hooks and builders run during the load and may replace the build list, which
  // would leave a reference into it dangling.
  SceneEntry copy = *e;
  return performSceneLoad(copy, true);
}

bool World::loadSceneNow(std::string_view name) {
  const SceneEntry* e = entryFor(name);
  if (!e) {
    loadScene(name);
    return false;
  }
  SceneEntry copy = *e;
  return performSceneLoad(copy, true);
}

bool World::performSceneLoad(const SceneEntry& e, bool rethrow) {
  // An entry with neither build nor prepare still loads, as a scene with no objects of its own.
  SceneBuilder builder = e.build;
  if (!builder && e.prepare) {
    try {
      builder = e.prepare();
    } catch (const std::exception& ex) {
      if (rethrow) throw;
      log().error(ex.what());
      return false;
    }
  }
  // Everything but the persistent roots goes, newest first.
  physics_->setQuiet(true);  // a scene going away raises no trigger exits
  // From here on the old scene is lost, which is why prepare() had to succeed first.
  destroySceneObjects();
  physics_->setQuiet(false);
  previous_ = std::move(active_);
  active_ = {e.index, e.name};
  setSceneName(e.name);
  ++sceneLoads_;
  *renderSettings_ = RenderSettings{};
  // Hooks already see the new scene as active, the raised load count and default render settings.
  for (const auto& hook : sceneChangeHooks_) hook(*this);
  build([&] {
    if (builder) builder(*this);
    events_->layout();  // UI elements in place before the scene's scripts wake
  });
  trace().event("scene", {{"index", e.index}, {"name", e.name}});
  return true;
}

}  // namespace eng
