/*
 * Plays a list of timed input commands into a world, turning each into key states or queued
 * pointer events. A caller passes a growing clock to feed(), which first moves a running gesture
 * on and then starts the commands that have come due. Targets written as an object, a method, a
 * script field or a screen point become pixel positions at the moment their command starts.
 * Command index, current gesture and finish time persist between calls, so a tap, hold or drag
 * spreads over several feeds. A target that cannot be found is logged and its command skipped, and
 * playback goes on.
 */
#include "engine/assets/input_player.h"

#include <algorithm>
#include <charconv>
#include <variant>
#include <utility>

#include "engine/core/world_core.h"
#include "engine/render/screen_point.h"
#include "engine/render/ui/button.h"
#include "engine/core/std_compat.h"

namespace eng {

namespace {

// Clocks are sums of float frame times; this much slack keeps "at 0.5" on frame 30.
constexpr double kClockSlack = 1e-6;

// A binding's fixed argument as a scene file writes it: 1, 0.5, true, a word; none is "".
std::string argText(const MethodArg& a) {
  // One overload per alternative, so a bool matches exactly and prints as a word instead of
  // converting to int and printing as 1.
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      char buf[32];
      const auto r = compat::toChars(buf, buf + sizeof buf, v);
      return std::string(buf, r.ptr);
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  } text;
  return std::visit(text, a);
}

// A binding of `e` calls `method`, with the argument `arg` when one is asked for.
bool callsMethod(const Event& e, const std::string& method, const std::optional<std::string>& arg) {
  // The index test rejects a binding that carries no argument whenever one is asked for, even the
  // empty text that argText would give for it.
  for (const EventBinding& b : e.bindings())
    if (b.method == method && (!arg || (b.arg.index() != 0 && argText(b.arg) == *arg))) return true;
  return false;
}

// Depth first in hierarchy order, active objects only.
GameObject* findButtonCalling(GameObject& o, const InputTarget& t) {
  // An inactive object ends the search of its whole subtree, while a disabled button only rules
  // out itself: its children are still searched.
  if (!o.activeInHierarchy()) return nullptr;
  for (const Button* b : o.findComponents<Button>())
    if (b->isActiveAndEnabled() && (callsMethod(b->onClick, t.name, t.arg) || callsMethod(b->onPress, t.name, t.arg)))
      return &o;
  for (Transform* child : o.transform.children())
    if (GameObject* found = findButtonCalling(child->gameObject(), t)) return found;
  return nullptr;
}

// The first script of class `name` on an active object, else the first one at all.
Script* findScript(WorldCore& w, const std::string& name) {
  Script* inactive = nullptr;
  for (GameObject* o : w.allObjects()) {
    for (Script* s : o->findComponents<Script>()) {
      if (s->typeName() != name) continue;
      if (o->activeInHierarchy()) return s;
      if (!inactive) inactive = s;
    }
  }
  return inactive;
}

// Follows a reference field of a script to the object it points at. On failure it returns null and
// puts the reason in `why`. The script itself may sit on an inactive object, but the object
// referred to must be active.
GameObject* fieldTarget(WorldCore& w, const InputTarget& t, std::string& why) {
  Script* s = findScript(w, t.name);
  if (!s) {
    why = "there is no " + t.name + " script";
    return nullptr;
  }
  const std::string label = t.name + "." + t.field;
  const FieldInfo* f = s->scriptType().field(t.field);
  if (!f) {
    why = t.name + " has no field \"" + t.field + "\"";
    return nullptr;
  }
  if (!f->targets) {
    why = label + " is not a reference";
    return nullptr;
  }
  if (f->isList && t.index < 0) {
    why = label + " is a list: name an entry, " + label + "[0]";
    return nullptr;
  }
  if (!f->isList && t.index >= 0) {
    why = label + " is not a list";
    return nullptr;
  }
  const std::vector<Object*> targets = f->targets(f->address(*s));
  // A negative index means none was written; the checks above let that through only for a single
  // reference, which is entry 0.
  const size_t i = t.index < 0 ? 0 : static_cast<size_t>(t.index);
  if (i >= targets.size()) {
    why = label + " has " + std::to_string(targets.size()) + (targets.size() == 1 ? " entry" : " entries");
    return nullptr;
  }
  Object* o = targets[i];
  // An entry may be an object or a component, which stands for its owner. A null entry fails both
  // casts and ends up as "refers to nothing".
  GameObject* g = dynamic_cast<GameObject*>(o);
  if (!g)
    if (auto* c = dynamic_cast<Component*>(o)) g = &c->gameObject();
  if (!g) {
    why = label + (t.index >= 0 ? "[" + std::to_string(t.index) + "]" : "") + " refers to nothing";
    return nullptr;
  }
  if (!g->activeInHierarchy()) {
    why = g->path() + " is not active";
    return nullptr;
  }
  return g;
}

}  // namespace

// `why` may be null; otherwise it is overwritten even on success, then with empty text. Object and
// Method lookups leave it empty on failure too, so only the other kinds explain themselves.
GameObject* resolveInputTarget(WorldCore& w, const InputTarget& t, std::string* why) {
  std::string reason;
  GameObject* found = nullptr;
  switch (t.kind) {
    case InputTarget::Kind::Object:
      found = w.find(t.name);
      break;
    case InputTarget::Kind::Method:
      for (GameObject* root : w.roots())
        if ((found = findButtonCalling(*root, t))) break;
      break;
    case InputTarget::Kind::Field:
      found = fieldTarget(w, t, reason);
      break;
    case InputTarget::Kind::Point:
      reason = "a screen point is no object";
      break;
  }
  if (why) *why = std::move(reason);
  return found;
}

InputPlayer::InputPlayer(InputScript script) : script_(std::move(script)) {}

bool InputPlayer::finished() const {
  return next_ >= script_.commands.size() && gesture_.kind == Gesture::Kind::None;
}

// A gesture that ends in this call still counts as using the pointer, so the next pointer command
// waits for a later feed. Keys that are due go through meanwhile, up to the first pointer command
// that has to wait, which keeps the commands in script order.
void InputPlayer::feed(WorldCore& w, double clock) {
  bool pointerBusy = false;
  if (gesture_.kind != Gesture::Kind::None) {
    advanceGesture(w, clock);
    pointerBusy = true;
  }
  while (next_ < script_.commands.size()) {
    const InputCommand& c = script_.commands[next_];
    if (c.at > clock + kClockSlack) break;
    if (c.op == InputOp::Key) {
      if (c.key == InputKey::Escape)
        w.input().setBackKey(c.down);
      else
        w.input().setKey(c.key == InputKey::Left, c.down);
    } else {
      if (pointerBusy) break;  // it and everything after it wait for the pointer
      // A command whose target is missing returns false and is still consumed, so the next due
      // pointer command can start in this same feed.
      pointerBusy = start(w, c, clock);
    }
    ++next_;
    finishedAt_ = clock;
  }
}

bool InputPlayer::locate(WorldCore& w, const InputCommand& c, const InputTarget& t, vec2& at) {
  if (t.kind == InputTarget::Kind::Point) {
    // The point is a fraction of the screen: (0.5, 0.5) on 1920 by 1080 gives (960, 540).
    at = t.point * w.screenSize();
    return true;
  }
  std::string why;
  GameObject* o = resolveInputTarget(w, t, &why);
  if (!o) {
    logMissing(w, c, t, why);
    return false;
  }
  at = screenPointOf(w, *o);
  return true;
}

bool InputPlayer::start(WorldCore& w, const InputCommand& c, double clock) {
  vec2 at{0.0f};
  if (c.op == InputOp::Point)
    at = c.point * w.screenSize();
  else if (!locate(w, c, c.target, at))
    return false;
  Input& in = w.input();
  switch (c.op) {
    case InputOp::Tap:
    case InputOp::Point:
      in.queuePointer(PointerAction::Down, at);
      // The release is left to the next feed, whatever its clock, so press and release are never
      // queued in the same call.
      gesture_ = {Gesture::Kind::Release, at, at, clock, 0};
      break;
    case InputOp::Down:
      in.queuePointer(PointerAction::Down, at);
      break;
    case InputOp::Up:
      in.queuePointer(PointerAction::Up, at);
      break;
    case InputOp::Hold:
      in.queuePointer(PointerAction::Down, at);
      gesture_ = {Gesture::Kind::Hold, at, at, clock, c.seconds};
      break;
    case InputOp::Drag: {
      vec2 to{0.0f};
      // The far end is located before the press is queued, so a drag with a missing end leaves no
      // pointer held down.
      if (!locate(w, c, c.to, to)) return false;
      in.queuePointer(PointerAction::Down, at);
      gesture_ = {Gesture::Kind::Drag, at, to, clock, c.seconds};
      break;
    }
    case InputOp::Key:
      break;
  }
  return true;
}

// Called only while a gesture is running; queues at most one pointer event per call.
void InputPlayer::advanceGesture(WorldCore& w, double clock) {
  Input& in = w.input();
  Gesture& g = gesture_;
  const bool timeUp = clock + kClockSlack >= g.start + g.seconds;
  switch (g.kind) {
    case Gesture::Kind::Release:
      in.queuePointer(PointerAction::Up, g.to);
      g.kind = Gesture::Kind::None;
      break;
    case Gesture::Kind::Hold:
      if (timeUp) {
        in.queuePointer(PointerAction::Up, g.from);
        g.kind = Gesture::Kind::None;
      }
      break;
    case Gesture::Kind::Drag:
      // The release comes one feed after the move that reached the end. A 0.5 s drag started at
      // 2.0 is halfway at 2.25, moves to the end at 2.5 and is released on the feed after that.
      if (g.reachedEnd) {
        in.queuePointer(PointerAction::Up, g.to);
        g.kind = Gesture::Kind::None;
      } else {
        // Testing timeUp first also avoids dividing by zero for a drag of 0 seconds, which jumps
        // to its end on the first advance.
        const double f = timeUp ? 1.0 : std::clamp((clock - g.start) / g.seconds, 0.0, 1.0);
        in.queuePointer(PointerAction::Move, g.from + (g.to - g.from) * static_cast<float>(f));
        g.reachedEnd = timeUp;
      }
      break;
    case Gesture::Kind::None:
      break;
  }
  if (g.kind == Gesture::Kind::None) finishedAt_ = clock;
}

void InputPlayer::logMissing(WorldCore& w, const InputCommand& c, const InputTarget& t, const std::string& why) {
  std::string line = "input line " + std::to_string(c.line) + ": no active target \"" + t.text + "\"";
  if (!why.empty()) line += " (" + why + ")";
  w.log().error(line);
}

}  // namespace eng
