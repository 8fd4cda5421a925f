/*
 * Runs single event receivers and turns a lost script, an unknown method or a listener's exception
 * into a log line when there is a world to log to.
 */
#include "engine/render/ui/event.h"

#include "engine/core/world_core.h"

namespace eng::detail {

void callBinding(WorldCore* world, const std::string& label, const EventBinding& b, const MethodArg& value) {
  Script* s = b.target.get();
  if (!s) {
    if (world)
      world->log().error(label + ": the binding to " + b.scriptName + "." + b.method + " has lost its script");
    return;
  }
  const MethodInfo* m = s->scriptType().method(b.method);
  if (!m) {
    // The script is alive here, so its own world logs this and `world` may be null.
    s->core().log().error(label + ": " + s->typeName() + " has no method \"" + b.method + "\"");
    return;
  }
  // A fixed argument wins over the event's value.
  const MethodArg& arg = std::holds_alternative<std::monostate>(b.arg) ? value : b.arg;
  s->core().guard(*s, b.method, [&] { m->call(*s, arg); });
}

void runListener(WorldCore* world, const std::string& label, const std::function<void()>& f) {
  if (!world) {
    f();
    return;
  }
  try {
    f();
  } catch (const std::exception& e) {
    world->reportScriptError(label, "listener", e);
  }
}

}  // namespace eng::detail
