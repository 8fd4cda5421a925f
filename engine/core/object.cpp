/*
 * Gives each Object a slot in one shared table when it is constructed and takes the slot back when
 * it is destroyed, so that resolve can tell a live handle from a stale one. Freed slots form a
 * chain through nextFree, and the last one freed is reused first. Type names for messages are
 * shortened here too.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/std_compat.h"

namespace eng {

namespace detail {

RT_CONSTINIT HandleTable handleTable;

Handle HandleTable::acquire(Object* o) {
  if (slots.empty()) slots.push_back(HandleSlot{});  // slot 0 stays unused
  uint32_t index;
  if (freeHead != 0) {
    index = freeHead;
    freeHead = slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back(HandleSlot{});
  }
  HandleSlot& s = slots[index];
  s.ptr = o;
  ++live;
  return {index, s.gen};
}

void HandleTable::release(Handle h) {
  HandleSlot& s = slots[h.index];
  s.ptr = nullptr;
  // Moving the generation on makes old handles stale: after {5, 1} is released, slot 5 holds
  // generation 2. A wrap to 0 skips to 1, because 0 means null.
  if (++s.gen == 0) s.gen = 1;
  s.nextFree = freeHead;
  freeHead = h.index;
  --live;
}

}  // namespace detail

Object::Object() : handle_(detail::handleTable.acquire(this)) {}
Object::Object(const Object&) : handle_(detail::handleTable.acquire(this)) {}
Object::~Object() { detail::handleTable.release(handle_); }

size_t Object::liveCount() { return detail::handleTable.live; }

std::string prettyTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces and template arguments' namespaces: keep the last component.
  const auto lt = name.find('<');
  // Searching back from the first '<' keeps a "::" inside template arguments from being taken as
  // the cut.
  const auto cut = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  if (cut != std::string::npos) name = name.substr(cut + 2);
  return name;
}

}  // namespace eng
