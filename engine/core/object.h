#pragma once
// Identity of engine objects. Every GameObject and Component owns a slot in one handle
// table; a Handle names a slot and its generation, so a handle to a destroyed object is
// detected (the slot's generation moved on) and never followed.
//
// The table is process-wide on purpose: game scripts keep handles in static fields
// (singleton instances) that may outlive the world that made them; such handles must
// still read as empty, never dangle.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Handle {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is never a live generation: a default Handle is null
  explicit operator bool() const { return gen != 0; }
  uint64_t key() const { return (uint64_t(gen) << 32) | index; }
  friend bool operator==(Handle, Handle) = default;
};

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a handle of its own
  Object& operator=(const Object&) { return *this; }  // identity is never assigned
  virtual ~Object();

  Handle handle() const { return handle_; }

  // The object a live handle names, or nullptr. Main thread only. Inline: tweens, refs and
  // callbacks resolve handles in their hot loops.
  static Object* resolve(Handle h);
  // Number of live objects in the table (for leak checks in tests and benchmarks).
  static size_t liveCount();

 private:
  Handle handle_;
};

namespace detail {

struct HandleSlot {
  Object* ptr = nullptr;
  uint32_t gen = 1;
  uint32_t nextFree = 0;
};

// Slot 0 is never handed out, so the null handle {0, 0} never resolves.
struct HandleTable {
  std::vector<HandleSlot> slots;
  uint32_t freeHead = 0;  // 0: no free slot
  size_t live = 0;

  Handle acquire(Object* o);
  void release(Handle h);
};

// Constant-initialised, so it exists before any object of any static initialiser and
// outlives every object destroyed at exit.
extern HandleTable handleTable;

}  // namespace detail

inline Object* Object::resolve(Handle h) {
  const auto& slots = detail::handleTable.slots;
  if (h.index >= slots.size()) return nullptr;
  const detail::HandleSlot& s = slots[h.index];
  return s.gen == h.gen ? s.ptr : nullptr;
}

// Readable class name of a C++ type ("GameObject", "SoundManager"), without namespaces.
std::string prettyTypeName(const char* mangled);

}  // namespace eng
