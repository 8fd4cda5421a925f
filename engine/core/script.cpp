/*
 * Gives scripts their timing, logging and input services by forwarding to the world core. Methods
 * are found by name in the script's type information; delayed ones are then queued in the
 * scheduler, while callMethod runs them at once.
 */
#include "engine/core/script.h"

#include "engine/core/world_core.h"

namespace eng {

void Script::remapRefs(const RefRemap& m) {
  for (const FieldInfo& f : scriptType().fields())
    if (f.remap) f.remap(f.address(*this), m);
}

void Script::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Script::InvokeRepeating(std::string_view method, float delay, float interval) {
  const MethodInfo* m = scriptType().method(method);
  // The name is checked when the call is requested, so a wrong one is logged here and nothing is
  // queued.
  if (!m) {
    log().error(typeName() + ": Invoke of \"" + std::string(method) + "\", which " + typeName() +
                " does not have");
    return;
  }
  core().scheduler().invoke(*this, *m, delay, interval);
}

void Script::CancelInvoke() { core().scheduler().cancelInvoke(*this); }
void Script::CancelInvoke(std::string_view method) {
  // The scheduler reads an empty name as all calls of the script, so an empty argument is stopped
  // here and cancels nothing.
  if (!method.empty()) core().scheduler().cancelInvoke(*this, method);
}
bool Script::IsInvoking(std::string_view method) const { return core().scheduler().isInvoking(*this, method); }

CoroutineId Script::StartCoroutine(Routine r) {
  // On refusal the Routine parameter still owns the frame and destroys it unrun; the caller gets
  // an id that tests false.
  if (!gameObject().activeInHierarchy()) {
    log().error(typeName() + ": a timed sequence cannot start on the inactive object " + gameObject().name);
    return {};
  }
  return core().scheduler().start(*this, std::move(r));
}
void Script::StopCoroutine(CoroutineId id) { core().scheduler().stop(id); }
void Script::StopAllCoroutines() { core().scheduler().stopAll(*this); }

Time& Script::time() const { return core().time(); }
Log& Script::log() const { return core().log(); }
Input& Script::input() const { return core().input(); }
void Script::print(std::string_view line) const { core().log().debug(line); }

void Script::setUpdating(bool on) {
  // The core is told only about real changes, after the flag has its new value.
  if (updateParked_ == !on) return;
  updateParked_ = !on;
  core().onScriptUpdatingChanged(*this);
}

bool Script::callMethod(std::string_view method, const MethodArg& arg) {
  const MethodInfo* m = scriptType().method(method);
  // An unknown name is reported only by the return value, without a log line. An exception from
  // the method passes straight to the caller.
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace eng
