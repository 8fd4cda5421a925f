/*
 * Keeps three lists against game time: delayed method calls, coroutines and delayed destroys.
 * runDue works through them in that order, and runEndOfFrame resumes the routines parked for the
 * end of the frame. Script code run from here may add or cancel entries, so passes collect ids
 * first and look each entry up again before using it. Cancelling a call or stopping a routine
 * marks its entry dead, and sweep erases it once no routine is being resumed.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/script.h"
#include "engine/core/world_core.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-9;  // absorbs float rounding of summed frame times
}

Scheduler::~Scheduler() {
  for (Co& c : cos_) destroyFrame(c);
}

// Clearing the handle makes a second call harmless, which matters because stop, resume and sweep
// can each reach the same entry.
void Scheduler::destroyFrame(Co& c) {
  if (c.h) c.h.destroy();
  c.h = {};
}

// ------------------------------------------------------------------ delayed calls

void Scheduler::invoke(Script& s, const MethodInfo& m, float delay, float interval) {
  // A negative delay counts as 0, and an interval of 0 or less makes a call that runs once. The
  // sequence number identifies the call and orders calls due at the same moment.
  calls_.push_back(Call{Ref<Script>(&s), &m, world_.time().time() + std::max(0.0f, delay),
                        std::max(0.0f, interval), nextSeq_++});
}

void Scheduler::cancelInvoke(const Script& s, std::string_view method) {
  // Entries are marked, not erased, because a script may cancel from inside a call that runDue is
  // making.
  for (Call& c : calls_)
    if (c.owner.get() == &s && (method.empty() || c.method->name == method)) c.dead = true;
}

bool Scheduler::isInvoking(const Script& s, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.dead && c.owner.get() == &s && c.method->name == method;
  });
}

size_t Scheduler::pendingCalls() const {
  return std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.dead && c.owner; });
}

// ------------------------------------------------------------------ timed sequences

CoroutineId Scheduler::start(Script& s, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  cos_.push_back(Co{nextCoId_++, Ref<Script>(&s), h});
  const uint64_t id = cos_.back().id;
  // Must be set before the first resume: waitForSignal hands this id to whoever will later call
  // wake.
  h.promise().id = id;
  // Runs at once up to its first wait. cos_ may grow inside, so find it again by id.
  auto it = std::find_if(cos_.begin(), cos_.end(), [&](const Co& c) { return c.id == id; });
  resume(*it);
  return {id};
}

void Scheduler::resume(Co& entry) {
  // The entry may move while the routine runs (new routines are appended), so work on
  // the id and look the entry up again afterwards.
  const uint64_t id = entry.id;
  Routine::Handle h = entry.h;
  Script* owner = entry.owner.get();
  entry.running = true;
  // Cleared so that park cannot mistake the previous wait for a new one.
  h.promise().wait = {};
  // While this is above zero sweep does nothing, so the entry is still there for the lookup after
  // the routine returns.
  ++passDepth_;
  // Resumes the innermost routine of the chain. When that one ends, its final awaiter passes
  // control to the routine awaiting it.
  h.promise().leaf.resume();
  --passDepth_;
  auto it = std::find_if(cos_.begin(), cos_.end(), [&](const Co& c) { return c.id == id; });
  Co& c = *it;
  c.running = false;
  if (h.done()) {
    if (h.promise().error && owner) {
      // An exception that left the outermost routine is rethrown inside the guard, under the
      // owner's name. This has to come before destroyFrame, which frees the promise holding it.
      world_.guard(*owner, "timed sequence", [&] { std::rethrow_exception(h.promise().error); });
    }
    c.dead = true;
  } else if (!c.dead) {
    park(c);
  }
  if (c.dead) destroyFrame(c);
}

void Scheduler::park(Co& c) {
  const WaitState w = c.h.promise().wait;
  // A routine that suspended without recording a wait is treated as waiting for the next frame.
  c.kind = w.kind == WaitKind::None ? WaitKind::NextFrame : w.kind;
  // Seconds count from now: a 0.5 s wait parked at time 3.0 is due at 3.5, while Until 3.5 is due
  // then whenever it was parked.
  c.resumeAt = w.kind == WaitKind::Until ? w.seconds : world_.time().time() + w.seconds;
  c.waitFrame = world_.time().frameCount();
}

void Scheduler::stop(CoroutineId id) {
  for (Co& c : cos_)
    if (c.id == id.id) {
      c.dead = true;
      // A routine that stops itself is still executing, so its frame is left for resume to destroy
      // once control is back.
      if (!c.running) destroyFrame(c);
    }
}

void Scheduler::stopAll(const Script& s) {
  for (Co& c : cos_)
    if (c.owner.get() == &s) {
      c.dead = true;
      if (!c.running) destroyFrame(c);
    }
}

void Scheduler::wake(uint64_t id) {
  auto it = std::find_if(cos_.begin(), cos_.end(), [&](const Co& c) { return c.id == id; });
  // A late or repeated wake does nothing, since by then the routine has gone, is running or waits
  // for something else.
  if (it == cos_.end() || it->dead || it->running || it->kind != WaitKind::Signal) return;
  if (!it->owner) {
    it->dead = true;
    destroyFrame(*it);
    return;
  }
  resume(*it);
}

size_t Scheduler::runningRoutines() const {
  return std::count_if(cos_.begin(), cos_.end(), [](const Co& c) { return !c.dead && c.owner; });
}

// ------------------------------------------------------------------ delayed destroys

void Scheduler::destroyLater(GameObject& o, float delay) {
  destroys_.push_back({Ref<GameObject>(&o), world_.time().time() + std::max(0.0f, delay)});
}

// ------------------------------------------------------------------ frame steps

void Scheduler::runDue() {
  const double now = world_.time().time() + kEpsilon;
  const int64_t frame = world_.time().frameCount();

  // Delayed calls due now, earliest first; calls made meanwhile wait for the next frame.
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].dead && calls_[i].at <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].at != calls_[b].at ? calls_[a].at < calls_[b].at : calls_[a].seq < calls_[b].seq;
  });
  // Indices serve for sorting, but the calls are made by sequence number, since a called method
  // may add to calls_ and move its entries.
  std::vector<uint64_t> dueSeqs;
  for (size_t i : due) dueSeqs.push_back(calls_[i].seq);
  for (uint64_t seq : dueSeqs) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
    if (it == calls_.end() || it->dead) continue;
    Script* s = it->owner.get();
    const MethodInfo* m = it->method;
    // Rescheduled before the call, so a method that cancels itself has the last word. The next
    // time is counted from the due time: a call due at 2.0 with interval 0.5 moves to 2.5 even if
    // the frame came at 2.1. A repeating call runs at most once per pass.
    if (it->interval > 0)
      it->at += it->interval;
    else
      it->dead = true;
    if (!s) {
      it->dead = true;
      continue;
    }
    world_.guard(*s, m->name, [&] { m->call(*s, {}); });
  }

  for (LaterDestroy& d : destroys_)
    if (d.at <= now)
      if (GameObject* o = d.target.get()) {
        d.target.reset();
        world_.destroy(*o);
      }
  std::erase_if(destroys_, [](const LaterDestroy& d) { return !d.target; });

  // Routines: only those parked before this pass.
  std::vector<uint64_t> ready;
  for (const Co& c : cos_) {
    if (c.dead || c.running) continue;
    const bool timed = c.kind == WaitKind::Seconds || c.kind == WaitKind::Until;
    // A routine parked for the next frame during frame 10 is ready from frame 11.
    if ((timed && c.resumeAt <= now) || (c.kind == WaitKind::NextFrame && frame > c.waitFrame))
      ready.push_back(c.id);
  }
  resumeAll(ready);
}

void Scheduler::runEndOfFrame() {
  std::vector<uint64_t> ready;
  for (const Co& c : cos_)
    if (!c.dead && !c.running && c.kind == WaitKind::EndOfFrame) ready.push_back(c.id);
  resumeAll(ready);
}

void Scheduler::resumeAll(const std::vector<uint64_t>& ids) {
  for (uint64_t id : ids) {
    auto it = std::find_if(cos_.begin(), cos_.end(), [&](const Co& c) { return c.id == id; });
    // A routine resumed earlier in this batch may have stopped this one.
    if (it == cos_.end() || it->dead) continue;
    if (!it->owner) {
      it->dead = true;
      destroyFrame(*it);
      continue;
    }
    resume(*it);
  }
  sweep();
}

void Scheduler::sweep() {
  if (passDepth_ > 0) return;
  std::erase_if(calls_, [](const Call& c) { return c.dead || !c.owner; });
  for (Co& c : cos_)
    if (!c.running && !c.owner) {
      c.dead = true;
      destroyFrame(c);
    }
  // Entries go last, after the loop above has destroyed the frames of routines whose script is
  // gone.
  std::erase_if(cos_, [](const Co& c) { return c.dead && !c.running; });
}

}  // namespace eng
