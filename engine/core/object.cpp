#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace eng {

namespace {

struct Slot {
  Object* ptr = nullptr;
  uint32_t gen = 1;
  uint32_t nextFree = 0;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  uint32_t freeHead = 0;            // 0: no free slot
  size_t live = 0;

  Handle acquire(Object* o) {
    uint32_t index;
    if (freeHead != 0) {
      index = freeHead;
      freeHead = slots[index].nextFree;
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    Slot& s = slots[index];
    s.ptr = o;
    ++live;
    return {index, s.gen};
  }

  void release(Handle h) {
    Slot& s = slots[h.index];
    s.ptr = nullptr;
    if (++s.gen == 0) s.gen = 1;
    s.nextFree = freeHead;
    freeHead = h.index;
    --live;
  }
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

}  // namespace

Object::Object() : handle_(table().acquire(this)) {}
Object::Object(const Object&) : handle_(table().acquire(this)) {}
Object::~Object() { table().release(handle_); }

Object* Object::resolve(Handle h) {
  const HandleTable& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.gen == h.gen ? s.ptr : nullptr;
}

size_t Object::liveCount() { return table().live; }

std::string prettyTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces and template arguments' namespaces: keep the last component.
  const auto lt = name.find('<');
  const auto cut = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  if (cut != std::string::npos) name = name.substr(cut + 2);
  return name;
}

}  // namespace eng
