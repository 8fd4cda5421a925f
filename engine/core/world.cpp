/*
 * Owns the game's objects and services and drives them through a frame: time, input, starts,
 * physics, updates, tweens, drawing, then destruction and scene changes. Objects live in objects_,
 * which owns them, while roots_ orders the ones without a parent. Callbacks can destroy or
 * deactivate objects, so loops over scripts hold Ref handles and check them again before use.
 * Objects made between beginBatch and endBatch stay asleep until the outermost batch ends, which
 * lets copies and scenes be complete before Awake runs. Removal goes through queues that
 * flushDestroys empties, or at once through destroyNow.
 */
#include "engine/core/world.h"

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
#include "engine/render/geometry.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/ui/event_system.h"
#include "engine/tween/tween_manager.h"

namespace eng {

WorldConfig::WorldConfig() = default;
WorldConfig::~WorldConfig() = default;
WorldConfig::WorldConfig(WorldConfig&&) noexcept = default;
WorldConfig& WorldConfig::operator=(WorldConfig&&) noexcept = default;

World::World(WorldConfig config) : random_(config.seed), screen_(config.screenSize) {
  time_.setTrace(&trace_);
  log_.setTrace(&trace_);
  scheduler_ = std::make_unique<Scheduler>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  fx_ = std::make_unique<FxSystem>(*this);
  events_ = std::make_unique<ui::EventSystem>(*this);
  prefs_ = std::make_unique<Prefs>(config.dataDir, log_, trace_);
  os_ = std::make_unique<OsServices>(config.os ? std::move(config.os) : std::make_unique<HeadlessOs>(), "",
                                     trace_, log_);
  audio_ = config.audio ? std::move(config.audio) : std::make_unique<HeadlessAudio>();
  ads_ = config.ads ? std::move(config.ads) : std::make_unique<StandInAds>();
  renderer_ = std::move(config.renderer);
  renderSettings_ = std::make_unique<RenderSettings>();
  // Attached last, once the other services exist, since both receive the whole world.
  audio_->attach(*this);
  ads_->attach(*this);
}

World::~World() {
  // Set before anything is destroyed: destroyNow reads it and leaves out OnDisable during
  // teardown, while OnDestroy still runs.
  tearingDown_ = true;
  physics_->teardown();
  // Objects go first (their scripts may still reach services in OnDestroy), newest first.
  while (!roots_.empty()) destroyNow(*roots_.back());
  objects_.clear();
  scheduler_.reset();
  tweens_.reset();
  fx_.reset();
}

Rect World::safeArea() const {
  if (!safeAreaSet_) return {0, 0, screen_.x, screen_.y};
  return {safeMin_.x, safeMin_.y, safeSize_.x, safeSize_.y};
}

void World::setSafeArea(const Rect& r) {
  safeAreaSet_ = true;
  safeMin_ = r.min();
  safeSize_ = r.size();
}

void World::reportScriptError(std::string_view script, std::string_view entry, const std::exception& e) {
  const char* kind = dynamic_cast<const MissingReference*>(&e)    ? "MissingReferenceException"
                     : dynamic_cast<const IndexOutOfRange*>(&e)   ? "IndexOutOfRangeException"
                                                                  : "Exception";
  log_.error(std::string(kind) + " in " + std::string(script) + "." + std::string(entry) + ": " + e.what());
}

// ====================================================================== objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (batchDepth_ > 0) {
    o.inBatch_ = true;
    batchObjects_.push_back(o.ref());
  }
  // Listed as a root even when a parent follows: setParent reports the move to onReparented, which
  // takes the object out of roots_ again.
  roots_.push_back(&o);
  if (parent) {
    o.transform.setParent(&parent->transform, false);
  }
  return o;
}

void World::onReparented(GameObject& obj, bool wasRoot) {
  const bool isRoot = obj.transform.parent() == nullptr;
  events_->onReparented(obj);
  if (wasRoot && !isRoot) roots_.erase(std::find(roots_.begin(), roots_.end(), &obj));
  if (!wasRoot && isRoot) roots_.push_back(&obj);
  if (!isRoot) obj.persistent_ = false;  // only roots carry the flag
  physics_->onHierarchyChanged();
  // Left to the end because it can run OnEnable or OnDisable, and those should find roots_ and the
  // flags already updated. Moving under an inactive parent switches the whole subtree off here.
  onActiveChanged(obj);
}

int World::rootIndexOf(const GameObject& obj) const {
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::setRootIndex(GameObject& obj, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  if (it == roots_.end()) return;
  roots_.erase(it);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &obj);
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) out.push_back(o.get());
  return out;
}

void World::dontDestroyOnLoad(GameObject& obj) {
  Transform* t = &obj.transform;
  while (t->parent()) t = t->parent();
  t->gameObject().persistent_ = true;
}

GameObject* World::findIn(std::string_view path, bool includeInactive) const {
  auto visible = [&](const GameObject* o) { return includeInactive || o->activeInHierarchy(); };
  if (path.find('/') == std::string_view::npos) {
    for (const auto& o : objects_)
      if (o->name == path && !o->destroyQueued_ && visible(o.get())) return o.get();
    return nullptr;
  }
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  for (GameObject* r : roots_) {
    if (r->name != first || r->destroyQueued_) continue;
    // For "Canvas/Panel/Button" left starts as "Panel/Button"; each pass takes one name, moves to
    // that child and cuts the name off, ending on the button. A missing child sets cur to null,
    // and the search goes on with the next root of the same name.
    GameObject* cur = r;
    std::string_view left = rest;
    while (cur && !left.empty()) {
      const size_t s = left.find('/');
      cur = cur->childNamed(left.substr(0, s));
      left = s == std::string_view::npos ? std::string_view{} : left.substr(s + 1);
    }
    if (cur && visible(cur)) return cur;
  }
  return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const { return findIn(nameOrPath, false); }
GameObject* World::findAny(std::string_view nameOrPath) const { return findIn(nameOrPath, true); }

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy() && !o->destroyQueued_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy() && !o->destroyQueued_) out.push_back(o.get());
  return out;
}

Camera* World::mainCamera() const {
  for (const auto& o : objects_)
    if (o->tag == "MainCamera" && o->activeInHierarchy())
      if (Camera* c = o->findComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

// ====================================================================== lifecycle

namespace {

// Engine components that act when their object becomes active (a sound that plays on
// awake), after the object's scripts have woken so that those can set them up first.
void notifyActivated(GameObject& o) {
  std::vector<Ref<Component>> engineComponents;
  for (const auto& c : o.components())
    if (!dynamic_cast<Script*>(c.get())) engineComponents.emplace_back(c.get());
  for (auto& r : engineComponents)
    if (Component* c = r.get(); c && o.activeInHierarchy()) c->onActivated();
}

}  // namespace

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  // Batches nest: an inner end lowers the depth and leaves the objects asleep for the outermost
  // one to wake.
  if (--batchDepth_ > 0) return;
  auto objs = std::move(batchObjects_);
  batchObjects_.clear();
  std::vector<Ref<Script>> wake;
  for (auto& r : objs)
    if (GameObject* o = r.get()) {
      // Flags are cleared and scripts collected for the whole batch before the first Awake runs,
      // so a script that activates a neighbour finds it out of the batch already. Scripts wake in
      // the order their objects were created.
      o->inBatch_ = false;
      for (Script* s : o->findComponents<Script>()) wake.emplace_back(s);
    }
  // A script may destroy or deactivate objects while waking: check each one again.
  for (auto& r : wake)
    if (Script* s = r.get(); s && s->gameObject().activeInHierarchy()) awakeAndEnable(*s);
  for (auto& r : objs)
    if (GameObject* o = r.get(); o && o->activeInHierarchy()) notifyActivated(*o);
}

void World::onComponentAdded(GameObject& obj, Component& c) {
  auto* s = dynamic_cast<Script*>(&c);
  if (!s) {
    physics_->track(c);
    events_->onComponentAdded(c);
    if (!obj.inBatch_ && obj.activeInHierarchy()) c.onActivated();
    return;
  }
  const ScriptType& type = s->scriptType();
  // A script joins the step lists even while inactive; forEachScript checks its state at each
  // step, so activation needs no change here.
  if (type.steps(ScriptStep::FixedUpdate)) fixedUpdaters_.emplace_back(s);
  if (type.steps(ScriptStep::Update)) updaters_.emplace_back(s);
  if (type.steps(ScriptStep::LateUpdate)) lateUpdaters_.emplace_back(s);
  if (!obj.inBatch_ && obj.activeInHierarchy()) awakeAndEnable(*s);
}

void World::awakeAndEnable(Script& s) {
  Ref<Script> keep(&s);
  if (!s.awoken_) {
    // Set before the call, so an Awake that leads back here cannot run a second time.
    s.awoken_ = true;
    guard(s, "Awake", [&] { s.Awake(); });
  }
  if (!keep || !s.gameObject().activeInHierarchy()) return;  // Awake may deactivate it
  if (s.enabled()) {
    guard(s, "OnEnable", [&] { s.OnEnable(); });
    queueStart(s);
  }
}

void World::queueStart(Script& s) {
  // started_ makes Start happen once, and startQueued_ keeps a script that is disabled and enabled
  // again before the next frame from being queued twice.
  if (s.started_ || s.startQueued_) return;
  s.startQueued_ = true;
  pendingStarts_.push_back(Ref<Script>(&s));
}

void World::onScriptEnabledChanged(Script& s) {
  GameObject& o = s.gameObject();
  // Nothing to do while the object is asleep or inactive: awakeAndEnable looks at enabled() later
  // and calls OnEnable then.
  if (o.inBatch_ || !o.activeInHierarchy() || !s.awoken_) return;
  if (s.enabled()) {
    guard(s, "OnEnable", [&] { s.OnEnable(); });
    queueStart(s);
  } else {
    guard(s, "OnDisable", [&] { s.OnDisable(); });
  }
}

void World::onActiveChanged(GameObject& obj) {
  const Transform* p = obj.transform.parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
  // Activity is settled for the whole subtree first and callbacks run after, so a script that asks
  // about a relative gets the new state.
  std::vector<GameObject*> on, off;
  refreshActive(obj, parentActive, on, off);
  applyActivation(on, off);
}

void World::refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& on,
                          std::vector<GameObject*>& off) {
  // An object is active when its own switch and all its ancestors' are on. Turning a parent off
  // lists a child whose switch was on, but leaves out one that was off already, since its value
  // stays false.
  const bool now = parentActive && obj.activeSelf_;
  if (now != obj.activeInHierarchy_) {
    obj.activeInHierarchy_ = now;
    (now ? on : off).push_back(&obj);
  }
  for (Transform* c : obj.transform.children()) refreshActive(c->gameObject(), now, on, off);
}

void World::applyActivation(const std::vector<GameObject*>& on, const std::vector<GameObject*>& off) {
  // Scripts may destroy or re-activate objects from OnDisable/OnEnable: work on handles.
  auto scriptsOf = [](const std::vector<GameObject*>& objs) {
    std::vector<Ref<Script>> out;
    for (GameObject* o : objs)
      if (!o->inBatch_)
        for (Script* s : o->findComponents<Script>()) out.emplace_back(s);
    return out;
  };
  // Both lists are made before a callback runs. Objects still in a batch are left out because
  // endBatch wakes them.
  const auto goingOff = scriptsOf(off);
  const auto goingOn = scriptsOf(on);
  for (auto& r : goingOff) {
    Script* s = r.get();
    if (!s || s->gameObject().activeInHierarchy()) continue;
    scheduler_->stopAll(*s);
    if (s->awoken_ && s->enabled()) guard(*s, "OnDisable", [&] { s->OnDisable(); });
  }
  for (auto& r : goingOn)
    if (Script* s = r.get(); s && s->gameObject().activeInHierarchy()) awakeAndEnable(*s);
  std::vector<Ref<GameObject>> onRefs(on.begin(), on.end());
  for (auto& r : onRefs)
    if (GameObject* o = r.get(); o && !o->inBatch_ && o->activeInHierarchy()) notifyActivated(*o);
}

void World::runPendingStarts() {
  // Starts queued by other Starts run in the same step.
  for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
    // Starts queued by these calls land in the emptied member and make up the next round. The
    // limit of 64 rounds stops Starts that keep creating scripts from hanging the frame; the rest
    // wait for the next one.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Script* s = r.get();
      if (!s) continue;
      // Cleared even when Start is not run below, so a script disabled now can be queued again
      // when it is enabled.
      s->startQueued_ = false;
      if (s->started_ || !s->enabled() || !s->gameObject().activeInHierarchy()) continue;
      s->started_ = true;
      guard(*s, "Start", [&] { s->Start(); });
    }
  }
}

template <class Fn>
void World::forEachScript(std::vector<Ref<Script>>& scripts, const char* entry, Fn&& fn) {
  // Over a snapshot: scripts added meanwhile wait for the next frame, destroyed ones are
  // skipped.
  const size_t n = scripts.size();
  // Indexed rather than iterated, because a callback that adds a script can reallocate the vector.
  // started_ keeps a script from being stepped before its Start.
  for (size_t i = 0; i < n; ++i) {
    Script* s = scripts[i].get();
    if (!s || !s->started_ || !s->enabled() || !s->gameObject().activeInHierarchy()) continue;
    guard(*s, entry, [&] { fn(*s); });
  }
}

// ====================================================================== destroy and copy

void World::destroy(GameObject& obj, float delay) {
  if (delay > 0) {
    scheduler_->destroyLater(obj, delay);
    return;
  }
  if (obj.destroyQueued_) return;
  // The object lives on until flushDestroys, but findWithTag and lookups by bare name skip it from
  // now on. The flag also keeps a second call from queuing it twice.
  obj.destroyQueued_ = true;
  destroyQueue_.push_back(obj.ref());
}

void World::destroyImmediate(GameObject& obj) { destroyNow(obj); }

void World::destroy(Component& c) { componentDestroyQueue_.push_back(Ref<Component>(&c)); }

void World::flushDestroys() {
  // Destroy handlers may queue more, hence the rounds, capped at 64 so that endless requests
  // cannot hang the frame. Leftovers stay queued for the next flush.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      if (auto* s = dynamic_cast<Script*>(c)) {
        scheduler_->stopAll(*s);
        if (s->awoken_ && s->enabled() && s->gameObject().activeInHierarchy())
          guard(*s, "OnDisable", [&] { s->OnDisable(); });
        if (s->awoken_) guard(*s, "OnDestroy", [&] { s->OnDestroy(); });
      }
      // The handle is looked up before each step, because OnDestroy or a physics callback may
      // already have removed the component.
      if (Component* still = r.get()) physics_->onComponentDestroying(*still);
      if (Component* still = r.get()) events_->onComponentRemoving(*still);
      if (Component* still = r.get()) {
        objectsRemoved_ = true;
        still->gameObject().removeComponent(*still);
      }
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (GameObject* o = r.get()) destroyNow(*o);
  }
  // Dead handles are swept from the step lists once, after the removals; until then forEachScript
  // skips them.
  if (objectsRemoved_) {
    objectsRemoved_ = false;
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
      std::erase_if(*list, [](const Ref<Script>& r) { return !r; });
  }
}

void World::destroyNow(GameObject& obj) {
  // Children first, deepest first, so that every OnDestroy still sees its parents.
  if (obj.dying_) return;  // already on its way out (a handler destroyed it again)
  obj.dying_ = true;
  Ref<GameObject> self(&obj);
  while (!obj.transform.children().empty()) destroyNow(obj.transform.children().back()->gameObject());
  if (!self) return;
  std::vector<Ref<Script>> scripts;
  for (Script* s : obj.findComponents<Script>()) scripts.emplace_back(s);
  for (auto& keep : scripts) {
    Script* s = keep.get();
    if (!s) continue;
    scheduler_->stopAll(*s);
    // OnDisable goes to a script that is awake, enabled and active, whereas OnDestroy needs Awake
    // alone. A script whose object was never active gets neither.
    if (!tearingDown_ && s->awoken_ && s->enabled() && obj.activeInHierarchy())
      guard(*s, "OnDisable", [&] { s->OnDisable(); });
    if (keep && s->awoken_) guard(*s, "OnDestroy", [&] { s->OnDestroy(); });
  }
  if (self) physics_->onObjectDestroying(obj);  // trigger exits while it is whole
  if (self) removeObject(obj);
}

void World::removeObject(GameObject& obj) {
  objectsRemoved_ = true;
  // Unlinked directly rather than through setParent, which would call onReparented and its
  // callbacks on a dying object.
  if (obj.transform.parent())
    obj.transform.detach();
  else
    if (auto r = std::find(roots_.rbegin(), roots_.rend(), &obj); r != roots_.rend()) roots_.erase(std::next(r).base());
  // Searched from the back: scenes and teardowns remove the newest objects first.
  auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == &obj; });
  // A reverse iterator's base() points one past its element, so next(it).base() names the element
  // itself: for the last of five, index 4. The erase frees obj, which must not be touched after.
  if (it != objects_.rend()) objects_.erase(std::next(it).base());  // the handle dies with the object
}

GameObject& World::copyTree(const GameObject& src, Transform* parent, RefRemap& map,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& o = createObject(src.name);
  o.tag = src.tag;
  o.layer = src.layer;
  o.activeSelf_ = src.activeSelf_;
  o.transform.localPosition = src.transform.localPosition;
  o.transform.localRotation = src.transform.localRotation;
  o.transform.localScale = src.transform.localScale;
  if (parent) {
    // Children are linked by hand, without setParent, so no reparenting callbacks run for a tree
    // that is still half built.
    roots_.erase(std::find(roots_.begin(), roots_.end(), &o));
    o.transform.parent_ = parent;
    parent->children_.push_back(&o.transform);
  }
  // Pairs the original's handle with its copy; instantiate uses the map later to turn references
  // inside the tree into references to the copies.
  map.add(src.handle(), &o);
  for (const auto& c : src.components_) {
    Component& copy = o.addComponent(c->clone());
    map.add(c->handle(), &copy);
    pairs.emplace_back(c.get(), &copy);
  }
  for (const Transform* ch : src.transform.children()) copyTree(ch->gameObject(), &o.transform, map, pairs);
  return o;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  beginBatch();
  RefRemap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // The copy is built with no parent and attached afterwards, so an object can be instantiated
  // under itself or one of its descendants without the walk meeting its own copy.
  GameObject& root = copyTree(original, nullptr, map, pairs);
  root.name += "(Clone)";
  if (parent) root.transform.setParent(parent, false);
  // With a parent and worldPositionStays, world position and rotation follow the original, but
  // world scale does not. With a parent alone, the local values are kept.
  if (worldPositionStays && parent) {
    root.transform.setPosition(original.transform.position());
    root.transform.setRotation(original.transform.rotation());
  } else if (!parent) {
    root.transform.localPosition = original.transform.position();
    root.transform.localRotation = original.transform.rotation();
  }
  // Done after the whole tree exists, because a component may refer to an object that was copied
  // later than itself.
  for (auto& [from, to] : pairs) to->remapRefs(map);
  // Recompute activity for the whole copy before it wakes.
  std::vector<GameObject*> on, off;
  const Transform* p = root.transform.parent();
  // on and off go unused: the copies are in the batch, and endBatch does the waking from the flags
  // set here.
  refreshActive(root, p ? p->gameObject().activeInHierarchy() : true, on, off);
  endBatch();
  return root;
}

// ====================================================================== the frame

void World::frame(float realDt) {
  time_.beginFrame(realDt);
  // 1. input
  input_.beginFrame(time_.unscaledDeltaTime());
  // 2. pending starts
  runPendingStarts();
  // 3. physics steps
  while (time_.takeFixedStep()) {
    // Runs zero or more times a frame: with 0.05 s banked there are two steps, and 0.01 s is left
    // for later frames.
    forEachScript(fixedUpdaters_, "FixedUpdate", [](Script& s) { s.FixedUpdate(); });
    physics_->step(Time::kFixedDeltaTime);
  }
  // 4. pointer events
  events_->process();
  // 5. updates
  forEachScript(updaters_, "Update", [](Script& s) { s.Update(); });
  // 6. delayed calls and routines
  scheduler_->runDue();
  // 7. tweens, animators, particles
  tweens_->update(time_.deltaTime());
  fx_->update(time_.deltaTime());
  // 8. late updates
  forEachScript(lateUpdaters_, "LateUpdate", [](Script& s) { s.LateUpdate(); });
  // 9. draw; platform services advance
  audio_->update(time_.unscaledDeltaTime());
  ads_->update(time_.unscaledDeltaTime());
  events_->layout();  // UI laid out as drawn, after this frame's tweens and scripts
  if (renderer_) renderer_->draw(*this);
  // 10. end of frame
  scheduler_->runEndOfFrame();
  // 11. destroys, then a scene load
  flushDestroys();
  if (pendingLoad_) {
    // The request is taken out before loading, so a loadScene made by the new scene's Awake is
    // stored anew and runs at the end of the next frame.
    SceneEntry e = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performSceneLoad(e, false);
  }
}

void World::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(kHeadlessDt);
}

void World::runSeconds(double seconds) {
  // The small subtraction absorbs rounding: a quotient of 60.0000001 gives 60 frames rather than
  // 61, while 60.2 gives 61. Zero or negative seconds run none.
  const int n = static_cast<int>(std::ceil(seconds / kHeadlessDt - 1e-6));
  runFrames(n);
}

// ====================================================================== scenes

void World::setBuildList(std::vector<SceneEntry> list) { buildList_ = std::move(list); }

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
    pendingLoad_ = *e;
    return;
  }
  log_.error("Scene with build index " + std::to_string(index) +
             " is not in the build list; staying in \"" + active_.name + "\"");
}

void World::loadScene(std::string_view name) {
  if (const SceneEntry* e = entryFor(name)) {
    pendingLoad_ = *e;
    return;
  }
  log_.error("Scene \"" + std::string(name) + "\" is not in the build list; staying in \"" + active_.name + "\"");
}

bool World::loadSceneNow(int index) {
  const SceneEntry* e = entryFor(index);
  if (!e) {
    loadScene(index);  // logs
    return false;
  }
  // Copied because the load runs scene code, and a setBuildList there would invalidate the
  // pointer.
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
  // prepare runs while the old scene is still whole, so a failure leaves it in place. The
  // immediate load passes the exception on; the queued one logs it and stays.
  SceneBuilder builder = e.build;
  if (!builder && e.prepare) {
    try {
      builder = e.prepare();
    } catch (const std::exception& ex) {
      if (rethrow) throw;
      log_.error(ex.what());
      return false;
    }
  }
  // Everything but the persistent roots goes, newest first.
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
  physics_->setQuiet(true);  // a scene going away raises no trigger exits
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (GameObject* o = it->get()) destroyNow(*o);
  // Also clears objects that the OnDestroy handlers queued, before the new scene is built and
  // while physics is still quiet.
  flushDestroys();
  physics_->setQuiet(false);
  active_ = {e.index, e.name};
  ++sceneLoads_;
  *renderSettings_ = RenderSettings{};
  build([&] {
    if (builder) builder(*this);
    events_->layout();  // UI elements in place before the scene's scripts wake
  });
  trace_.event("scene", {{"index", e.index}, {"name", e.name}});
  return true;
}

}  // namespace eng
