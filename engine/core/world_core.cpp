/*
 * Creates, finds, activates, copies and destroys the scene's objects, and calls the lifecycle and
 * step methods of their scripts. Script calls go through guard, whose error reports end up in
 * reportScriptError here. Adding a script puts it in the step lists for the methods its type
 * defines; it is woken, queued for Start, and stepped only once started. Handlers may create,
 * disable or destroy almost anything, so work that spans them runs over Ref handles that are
 * checked again, and flags are set before the call they protect. Destroys are queued until
 * flushDestroys, except where destroyNow is reached directly.
 */
#include "engine/core/world_core.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

WorldCore::WorldCore(uint64_t seed, vec2 screenSize) : random_(seed), screen_(screenSize) {
  // Both are handed the address of this object's own trace_.
  time_.setTrace(&trace_);
  log_.setTrace(&trace_);
  scheduler_ = std::make_unique<Scheduler>(*this);
}

WorldCore::~WorldCore() = default;

void WorldCore::missingService(const char* type) {
  throw std::logic_error(std::string("the world provides no ") + prettyTypeName(type));
}

namespace {

// Types outside the two known ones are reported under the plain name "Exception".
const char* kindOf(const std::exception& e) {
  return dynamic_cast<const MissingReference*>(&e)  ? "MissingReferenceException"
         : dynamic_cast<const IndexOutOfRange*>(&e) ? "IndexOutOfRangeException"
                                                    : "Exception";
}

// The field of s that is (or, for a list, holds as an entry) what `where` points at, as
// "name" or "name[i]"; empty when it is none of them (a local copy, a list of a list).
std::string fieldAt(const Script& s, const void* where) {
  if (!where) return {};
  // The const_cast is there because address() is asked on a non-const script; the pointers it
  // yields are only compared and measured here, nothing is written.
  Script& script = const_cast<Script&>(s);
  for (const FieldInfo& f : s.scriptType().fields()) {
    void* field = f.address(script);
    // The field itself is compared before its entries, so an error that points at a whole list
    // gives "name" and one that points at its third entry gives "name[2]".
    if (field == where) return f.name;
    if (!f.shape || !f.shape->at || !f.shape->size) continue;
    const size_t n = f.shape->size(field);
    for (size_t i = 0; i < n; ++i)
      if (f.shape->at(field, i) == where) return f.name + "[" + std::to_string(i) + "]";
  }
  return {};
}

}  // namespace

// Only the two known error types carry a place in memory. For others `where` stays null, fieldAt
// returns an empty string, and the line names just the scene and the object.
void WorldCore::reportScriptError(const Script& s, std::string_view entry, const std::exception& e) {
  const void* where = nullptr;
  if (auto* m = dynamic_cast<const MissingReference*>(&e)) where = m->where();
  if (auto* r = dynamic_cast<const IndexOutOfRange*>(&e)) where = r->where();
  std::string place = "scene \"" + sceneName_ + "\", object \"" + s.gameObject().path() + "\"";
  if (const std::string field = fieldAt(s, where); !field.empty()) place += ", field \"" + field + "\"";
  log_.error(std::string(kindOf(e)) + " in " + s.typeName() + "." + std::string(entry) + " (" + place + "): " +
             e.what());
}

void WorldCore::reportScriptError(std::string_view script, std::string_view entry, const std::exception& e) {
  log_.error(std::string(kindOf(e)) + " in " + std::string(script) + "." + std::string(entry) + ": " + e.what());
}

// ====================================================================== objects

GameObject& WorldCore::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // The slot is the object's index in objects_, which lets removeObject reach it without a search.
  // It has to be rewritten whenever objects_ is compacted.
  o.slot_ = objects_.size() - 1;
  o.creationNumber_ = ++objectsMade_;
  // Inside a batch the object is only noted here; endBatch wakes its scripts later.
  if (batchDepth_ > 0) {
    o.inBatch_ = true;
    batchObjects_.push_back(o.ref());
  }
  // A new object starts as a root even when a parent is given, because onReparented expects to
  // find a former root in roots_ when it takes it out.
  roots_.push_back(&o);
  if (parent) {
    o.transform.setParent(&parent->transform, false);
  }
  return o;
}

// Brings the root list, the persistent flag and the active state into line after a move. wasRoot
// must be true only if obj is in roots_, since the erase does not check that the search found it.
void WorldCore::onReparented(GameObject& obj, bool wasRoot) {
  const bool isRoot = obj.transform.parent() == nullptr;
  if (wasRoot && !isRoot) roots_.erase(std::find(roots_.begin(), roots_.end(), &obj));
  if (!wasRoot && isRoot) roots_.push_back(&obj);
  // The flag is dropped for good: an object that later returns to the root is not persistent until
  // dontDestroyOnLoad is called again.
  if (!isRoot) obj.persistent_ = false;  // only roots carry the flag
  hierarchyChanged(obj);
  onActiveChanged(obj);
}

int WorldCore::rootIndexOf(const GameObject& obj) const {
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void WorldCore::setRootIndex(GameObject& obj, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  if (it == roots_.end()) return;
  roots_.erase(it);
  // Clamped after obj was taken out, so the index counts positions among the other roots. With 4
  // roots, 3 remain, and an index of 9 becomes 3, which puts obj last.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &obj);
}

std::vector<GameObject*> WorldCore::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objectCount());
  for (GameObject* o : objects()) out.push_back(o);
  return out;
}

// Climbs to the top of the tree, because destroySceneObjects looks at the flag on roots only.
void WorldCore::dontDestroyOnLoad(GameObject& obj) {
  Transform* t = &obj.transform;
  while (t->parent()) t = t->parent();
  t->gameObject().persistent_ = true;
}

GameObject* WorldCore::findIn(std::string_view path, bool includeInactive) const {
  auto visible = [&](const GameObject* o) { return includeInactive || o->activeInHierarchy(); };
  if (path.find('/') == std::string_view::npos) {
    // An object waiting to be destroyed is passed over although it stays active until the flush,
    // so a replacement with the same name can be found in the same frame.
    for (GameObject* o : objects())
      if (o->name == path && !o->destroyQueued_ && visible(o)) return o;
    return nullptr;
  }
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  // For "A/B/C", first is "A" and rest is "B/C"; the loop below takes one name off `left` at each
  // level. Roots may share a name, so when the path fails under one of them the next is tried.
  for (GameObject* r : roots_) {
    if (r->name != first || r->destroyQueued_) continue;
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

GameObject* WorldCore::find(std::string_view nameOrPath) const { return findIn(nameOrPath, false); }
GameObject* WorldCore::findAny(std::string_view nameOrPath) const { return findIn(nameOrPath, true); }

GameObject* WorldCore::findWithTag(std::string_view tag) const {
  for (GameObject* o : objects())
    if (o->tag == tag && o->activeInHierarchy() && !o->destroyQueued_) return o;
  return nullptr;
}

std::vector<GameObject*> WorldCore::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects())
    if (o->tag == tag && o->activeInHierarchy() && !o->destroyQueued_) out.push_back(o);
  return out;
}

// ====================================================================== lifecycle

namespace {

// Engine components that act when their object becomes active (a sound that plays on
// awake), after the object's scripts have woken so that those can set them up first.
void notifyActivated(GameObject& o) {
  // Handles are collected first because onActivated may change the component list or deactivate
  // the object; both are checked again before each call.
  std::vector<Ref<Component>> engineComponents;
  for (const auto& c : o.components())
    if (!dynamic_cast<Script*>(c.get())) engineComponents.emplace_back(c.get());
  for (auto& r : engineComponents)
    if (Component* c = r.get(); c && o.activeInHierarchy()) c->onActivated();
}

}  // namespace

void WorldCore::beginBatch() { ++batchDepth_; }

void WorldCore::endBatch() {
  // Batches nest, and only the outermost end wakes anything. An instantiate inside a build
  // therefore leaves its copy asleep until the build is done.
  if (--batchDepth_ > 0) return;
  // The list is moved out before any script runs, so a batch opened from an Awake fills a list of
  // its own and does not disturb this loop.
  auto objs = std::move(batchObjects_);
  batchObjects_.clear();
  std::vector<Ref<Script>> wake;
  // This pass clears inBatch_ on all the objects and gathers their scripts before the first one
  // wakes. A component that an Awake adds to another object of the batch is then woken at once, as
  // it would be outside a batch.
  for (auto& r : objs)
    if (GameObject* o = r.get()) {
      o->inBatch_ = false;
      for (Script* s : o->findComponents<Script>()) wake.emplace_back(s);
    }
  // A script may destroy or deactivate objects while waking: check each one again.
  for (auto& r : wake)
    if (Script* s = r.get(); s && s->gameObject().activeInHierarchy()) awakeAndEnable(*s);
  for (auto& r : objs)
    if (GameObject* o = r.get(); o && o->activeInHierarchy()) notifyActivated(*o);
}

void WorldCore::onComponentAdded(GameObject& obj, Component& c) {
  auto* s = dynamic_cast<Script*>(&c);
  if (!s) {
    componentAdded(c);
    if (!obj.inBatch_ && obj.activeInHierarchy()) c.onActivated();
    return;
  }
  ++scriptsAdded_;
  const ScriptType& type = s->scriptType();
  // Numbers start at 1, so 0 marks a script that has not been registered here;
  // onScriptUpdatingChanged relies on that. Rising numbers also keep updaters_ sorted as scripts
  // are appended.
  s->order_ = ++scriptOrder_;
  if (type.steps(ScriptStep::FixedUpdate)) fixedUpdaters_.emplace_back(s);
  if (type.steps(ScriptStep::Update)) {
    updaters_.emplace_back(s);
    s->inUpdaters_ = true;
  }
  if (type.steps(ScriptStep::LateUpdate)) lateUpdaters_.emplace_back(s);
  if (!obj.inBatch_ && obj.activeInHierarchy()) awakeAndEnable(*s);
}

void WorldCore::awakeAndEnable(Script& s) {
  // Awake may destroy the script itself. The handle then becomes null, and the test after the call
  // returns before s is touched.
  Ref<Script> keep(&s);
  if (!s.awoken_) {
    // Set before the call, so that a nested activation during Awake does not run Awake a second
    // time.
    s.awoken_ = true;
    guard(s, "Awake", [&] { s.Awake(); });
  }
  if (!keep || !s.gameObject().activeInHierarchy()) return;  // Awake may deactivate it
  if (s.enabled()) {
    guard(s, "OnEnable", [&] { s.OnEnable(); });
    queueStart(s);
  }
}

// The two flags keep a script from being queued twice and from starting twice, however often it is
// enabled.
void WorldCore::queueStart(Script& s) {
  if (s.started_ || s.startQueued_) return;
  s.startQueued_ = true;
  pendingStarts_.push_back(Ref<Script>(&s));
}

void WorldCore::onScriptEnabledChanged(Script& s) {
  GameObject& o = s.gameObject();
  // A script that has not woken needs no call here: awakeAndEnable reads enabled() itself when its
  // time comes.
  if (o.inBatch_ || !o.activeInHierarchy() || !s.awoken_) return;
  if (s.enabled()) {
    guard(s, "OnEnable", [&] { s.OnEnable(); });
    queueStart(s);
  } else {
    guard(s, "OnDisable", [&] { s.OnDisable(); });
  }
}

// Works in two phases: refreshActive settles the flags of the whole subtree, and only then does
// applyActivation call scripts, so a handler sees the final state of its relatives.
void WorldCore::onActiveChanged(GameObject& obj) {
  const Transform* p = obj.transform.parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
  std::vector<GameObject*> on, off;
  refreshActive(obj, parentActive, on, off);
  applyActivation(on, off);
}

void WorldCore::refreshActive(GameObject& obj, bool parentActive, std::vector<GameObject*>& on,
                          std::vector<GameObject*>& off) {
  // An object is active only when its own flag and all those above it are set. If a child is
  // switched off itself, switching its parent on leaves `now` false for the child, and it lands in
  // neither list.
  const bool now = parentActive && obj.activeSelf_;
  if (now != obj.activeInHierarchy_) {
    obj.activeInHierarchy_ = now;
    onTakingPartChanged(obj);
    (now ? on : off).push_back(&obj);
  }
  for (Transform* c : obj.transform.children()) refreshActive(c->gameObject(), now, on, off);
}

void WorldCore::applyActivation(const std::vector<GameObject*>& on, const std::vector<GameObject*>& off) {
  // Scripts may destroy or re-activate objects from OnDisable/OnEnable: work on handles.
  auto scriptsOf = [](const std::vector<GameObject*>& objs) {
    std::vector<Ref<Script>> out;
    for (GameObject* o : objs)
      if (!o->inBatch_)
        for (Script* s : o->findComponents<Script>()) out.emplace_back(s);
    return out;
  };
  // Both sets of handles are taken before the first handler runs. Objects still in a batch are
  // left out, since endBatch will wake them.
  const auto goingOff = scriptsOf(off);
  const auto goingOn = scriptsOf(on);
  for (auto& r : goingOff) {
    Script* s = r.get();
    // An earlier OnDisable may have switched this object on again; it then must not be told that
    // it was disabled.
    if (!s || s->gameObject().activeInHierarchy()) continue;
    // Scheduled work is stopped even for a script that is disabled or has never woken, and before
    // OnDisable runs.
    scheduler_->stopAll(*s);
    if (s->awoken_ && s->enabled()) guard(*s, "OnDisable", [&] { s->OnDisable(); });
  }
  for (auto& r : goingOn)
    if (Script* s = r.get(); s && s->gameObject().activeInHierarchy()) awakeAndEnable(*s);
  std::vector<Ref<GameObject>> onRefs(on.begin(), on.end());
  for (auto& r : onRefs)
    if (GameObject* o = r.get(); o && !o->inBatch_ && o->activeInHierarchy()) notifyActivated(*o);
}

void WorldCore::runPendingStarts() {
  // Starts queued by other Starts run in the same step.
  for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Script* s = r.get();
      if (!s) continue;
      // Cleared before the checks below. A script skipped here because it is disabled can then be
      // queued again by its next enabling.
      s->startQueued_ = false;
      if (s->started_ || !s->enabled() || !s->gameObject().activeInHierarchy()) continue;
      s->started_ = true;
      guard(*s, "Start", [&] { s->Start(); });
    }
  }
}

template <class Fn>
void WorldCore::forEachScript(std::vector<Ref<Script>>& scripts, const char* entry, Fn&& fn) {
  // Over a snapshot: scripts added meanwhile wait for the next frame, destroyed ones are
  // skipped.
  const size_t n = scripts.size();
  // Goes by index because a script may add others during the pass, and the growing vector may move
  // its storage. Entries must not be erased from the list while this runs.
  for (size_t i = 0; i < n; ++i) {
    Script* s = scripts[i].get();
    // A script made during the frame is already in its lists but gets no step until its Start has
    // run.
    if (!s || !s->started_ || !s->enabled() || !s->gameObject().activeInHierarchy()) continue;
    guard(*s, entry, [&] { fn(*s); });
  }
}

void WorldCore::runFixedUpdates() {
  forEachScript(fixedUpdaters_, "FixedUpdate", [](Script& s) { s.FixedUpdate(); });
}
// Only records the change, because the caller may be in the middle of the pass over updaters_. A
// script parked and released again before the next runUpdates simply keeps its place.
void WorldCore::onScriptUpdatingChanged(Script& s) {
  updatersChanged_ = true;
  if (!s.updateParked_ && !s.inUpdaters_ && s.order_ != 0 && s.scriptType().steps(ScriptStep::Update))
    updatersBack_.emplace_back(&s);
}

void WorldCore::applyUpdatingChanges() {
  updatersChanged_ = false;
  // Drops parked scripts and dead handles together. Clearing inUpdaters_ is what lets a released
  // script be queued for return later.
  std::erase_if(updaters_, [](const Ref<Script>& r) {
    Script* s = r.get();
    if (s && !s->updateParked_) return false;
    if (s) s->inUpdaters_ = false;
    return true;
  });
  if (updatersBack_.empty()) return;
  // Back in creation order, as if they had never left.
  const size_t kept = updaters_.size();
  // A script may have been queued here more than once; inUpdaters_ is set on the first, so the
  // repeats are ignored.
  for (const Ref<Script>& r : updatersBack_)
    if (Script* s = r.get(); s && !s->updateParked_ && !s->inUpdaters_) {
      s->inUpdaters_ = true;
      updaters_.push_back(r);
    }
  updatersBack_.clear();
  // May dereference without a check: dead handles were erased above and only live ones were
  // appended.
  auto byOrder = [](const Ref<Script>& a, const Ref<Script>& b) { return a.get()->order_ < b.get()->order_; };
  // Sorts just the returned tail, then merges it into the part that is already in order. With
  // orders 1, 3, 5 kept and 4, 2 returning, the tail becomes 2, 4 and the merge gives 1, 2, 3, 4,
  // 5.
  std::sort(updaters_.begin() + static_cast<std::ptrdiff_t>(kept), updaters_.end(), byOrder);
  std::inplace_merge(updaters_.begin(), updaters_.begin() + static_cast<std::ptrdiff_t>(kept), updaters_.end(), byOrder);
}

void WorldCore::runUpdates() {
  if (updatersChanged_) applyUpdatingChanges();
  // The parked flag is tested again for each script, as one that ran earlier in this pass may have
  // parked a later one that is still in the list.
  forEachScript(updaters_, "Update", [](Script& s) {
    if (!s.updateParked_) s.Update();
  });
}
void WorldCore::runLateUpdates() {
  forEachScript(lateUpdaters_, "LateUpdate", [](Script& s) { s.LateUpdate(); });
}

// ====================================================================== destroy and copy

void WorldCore::destroy(GameObject& obj, float delay) {
  if (delay > 0) {
    scheduler_->destroyLater(obj, delay);
    return;
  }
  // A repeated destroy has no effect, so the object is queued once.
  if (obj.destroyQueued_) return;
  obj.destroyQueued_ = true;
  destroyQueue_.push_back(obj.ref());
}

void WorldCore::destroyImmediate(GameObject& obj) { destroyNow(obj); }

void WorldCore::destroy(Component& c) { componentDestroyQueue_.push_back(Ref<Component>(&c)); }

void WorldCore::flushDestroys() {
  // Handlers may queue further destroys, which are taken in the next round. After 64 rounds the
  // rest waits for the next flush.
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
      // The handle is asked again after each step that can run other code, because that code may
      // already have removed the component.
      if (Component* still = r.get()) componentDestroying(*still);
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
  // The step lists are pruned once at the end, whatever the number of scripts removed; until then
  // forEachScript skips the dead handles.
  if (objectsRemoved_) {
    objectsRemoved_ = false;
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
      std::erase_if(*list, [](const Ref<Script>& r) { return !r; });
  }
}

void WorldCore::destroyNow(GameObject& obj) {
  // Children first, deepest first, so that every OnDestroy still sees its parents.
  if (obj.dying_) return;  // already on its way out (a handler destroyed it again)
  obj.dying_ = true;
  onTakingPartChanged(obj);
  // Handlers of the children or of this object's own scripts may end its life early, so self is
  // tested before each later use.
  Ref<GameObject> self(&obj);
  while (!obj.transform.children().empty()) destroyNow(obj.transform.children().back()->gameObject());
  if (!self) return;
  std::vector<Ref<Script>> scripts;
  for (Script* s : obj.findComponents<Script>()) scripts.emplace_back(s);
  for (auto& keep : scripts) {
    Script* s = keep.get();
    if (!s) continue;
    scheduler_->stopAll(*s);
    // When the whole world is torn down, OnDisable is left out but OnDestroy still runs for
    // scripts that have woken.
    if (!tearingDown_ && s->awoken_ && s->enabled() && obj.activeInHierarchy())
      guard(*s, "OnDisable", [&] { s->OnDisable(); });
    if (keep && s->awoken_) guard(*s, "OnDestroy", [&] { s->OnDestroy(); });
  }
  if (self) objectDestroying(obj);  // trigger exits while it is whole
  if (self) removeObject(obj);
}

// The doomed roots are listed first because destroying changes roots_, and held as handles because
// one root's handler may destroy another. They go last root first, and the closing flush carries
// out destroys that were queued meanwhile.
void WorldCore::destroySceneObjects() {
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (GameObject* o = it->get()) destroyNow(*o);
  flushDestroys();
}

// Takes persistent roots too. The scheduler goes last because destroyNow calls stopAll on it for
// each script.
void WorldCore::tearDownObjects() {
  tearingDown_ = true;
  while (!roots_.empty()) destroyNow(*roots_.back());
  objects_.clear();
  holes_ = 0;
  scheduler_.reset();
}

void WorldCore::removeObject(GameObject& obj) {
  objectsRemoved_ = true;
  // A root is searched for from the back, where teardown takes its roots. The step from reverse to
  // forward iterator needs std::next: for roots A, B, C with r on C, std::next(r).base() points at
  // C, while r.base() would be the end.
  if (obj.transform.parent())
    obj.transform.detach();
  else
    if (auto r = std::find(roots_.rbegin(), roots_.rend(), &obj); r != roots_.rend()) roots_.erase(std::next(r).base());
  // Copied out because obj is gone after the reset below and must not be read again.
  const size_t slot = obj.slot_;
  if (slot >= objects_.size() || objects_[slot].get() != &obj) return;
  objects_[slot].reset();  // the handle dies with the object
  // Holes left at the end go together with the last object. With A, a hole and C, removing C pops
  // two slots, leaves size 1 and brings holes_ from 1 to 0; C's own slot was never counted.
  if (slot + 1 == objects_.size()) {
    objects_.pop_back();  // scenes and teardowns remove the newest objects first
    while (!objects_.empty() && !objects_.back()) {
      objects_.pop_back();
      --holes_;
    }
    return;
  }
  // A removal in the middle leaves a hole, and the vector is closed up only when holes reach half
  // its size: with 10 slots, at the fifth hole. This spreads the cost of moving over many
  // removals. Creation order is kept, and pointers to objects stay valid since only the owning
  // pointers move.
  if (++holes_ < objects_.size() / 2) return;
  size_t kept = 0;
  for (auto& o : objects_) {
    if (!o) continue;
    o->slot_ = kept;
    objects_[kept++] = std::move(o);
  }
  objects_.resize(kept);
  holes_ = 0;
}

// Copies src and then its children, so parents are created, and later woken, before their
// children. The caller must have a batch open, or addComponent would wake each script before its
// references are remapped.
GameObject& WorldCore::copyTree(const GameObject& src, Transform* parent, RefRemap& map,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& o = createObject(src.name);
  o.tag = src.tag;
  o.setLayer(src.layer);
  o.activeSelf_ = src.activeSelf_;
  o.transform.setLocalPosition(src.transform.localPosition);
  o.transform.setLocalRotation(src.transform.localRotation);
  o.transform.setLocalScale(src.transform.localScale);
  // Linked by hand, without setParent, so that onReparented does not recompute activity for each
  // copied object; instantiate does it once for the whole tree. The kept matrix is forgotten
  // before the parent changes, as it would belong to the old chain.
  if (parent) {
    roots_.erase(std::find(roots_.begin(), roots_.end(), &o));
    o.transform.forgetWorld();
    o.transform.parent_ = parent;
    parent->children_.push_back(&o.transform);
  }
  // Objects and components are both entered, so a reference to either kind can be redirected to
  // its copy.
  map.add(src.handle(), &o);
  for (const auto& c : src.components_) {
    Component& copy = o.addComponent(c->clone());
    map.add(c->handle(), &copy);
    pairs.emplace_back(c.get(), &copy);
  }
  for (const Transform* ch : src.transform.children()) copyTree(ch->gameObject(), &o.transform, map, pairs);
  return o;
}

GameObject& WorldCore::instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  // Held open until the end, so that Awake finds the copy placed, its references redirected and
  // its active flags set.
  beginBatch();
  RefRemap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& root = copyTree(original, nullptr, map, pairs);
  root.name += "(Clone)";
  if (parent) root.transform.setParent(parent, false);
  // The local values are kept by the move above, then replaced for position and rotation only. An
  // original at (5, 0, 0) put under an unrotated, unscaled parent at (2, 0, 0) gets local position
  // (3, 0, 0). Local scale is left as copied, so a scaled parent changes the copy's size in the
  // world.
  if (worldPositionStays && parent) {
    root.transform.setPosition(original.transform.position());
    root.transform.setRotation(original.transform.rotation());
  } else if (!parent) {
    root.transform.setLocalPosition(original.transform.position());
    root.transform.setLocalRotation(original.transform.rotation());
  }
  // Done only after the whole tree is copied, because a component may refer to an object or
  // component that is copied later than itself.
  for (auto& [from, to] : pairs) to->remapRefs(map);
  // Recompute activity for the whole copy before it wakes.
  std::vector<GameObject*> on, off;
  const Transform* p = root.transform.parent();
  // The two lists are not used afterwards: the copies are batch objects, and endBatch wakes the
  // active ones, or an outer batch does so later.
  refreshActive(root, p ? p->gameObject().activeInHierarchy() : true, on, off);
  endBatch();
  return root;
}

}  // namespace eng
