#pragma once
// Ref<T>: the only way game code keeps a reference to an object or component. It reads as
// empty once its target is destroyed. Using an empty Ref (operator->, operator*) throws
// MissingReference; the engine catches it at the boundary of the running entry point,
// logs one line and goes on with the frame.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// A script used a reference whose target is missing (never set, or destroyed). where():
// the Ref that was used, so that the boundary can name the script's field that holds it.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what, const void* where = nullptr)
      : std::runtime_error(what), where_(where) {}
  const void* where() const { return where_; }

 private:
  const void* where_;
};

// A script indexed a list outside its range. where(): the list (as for MissingReference).
class IndexOutOfRange : public std::out_of_range {
 public:
  explicit IndexOutOfRange(const std::string& what, const void* where = nullptr)
      : std::out_of_range(what), where_(where) {}
  const void* where() const { return where_; }

 private:
  const void* where_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? p->handle() : Handle{}) {}
  Ref(T& p) : h_(p.handle()) {}
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other) : h_(other.handle()) {}

  // The target, or nullptr when it is missing.
  T* get() const { return static_cast<T*>(Object::resolve(h_)); }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }

  T& require() const {
    T* p = get();
    if (!p) throw MissingReference(describeMissing(), this);
    return *p;
  }

  Handle handle() const { return h_; }
  // True when this Ref was set to an object at some point (it may be destroyed since).
  bool wasSet() const { return static_cast<bool>(h_); }
  void reset() { h_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  std::string describeMissing() const {
    return (h_ ? "the " : "no ") + prettyTypeName(typeid(T).name()) +
           (h_ ? " it refers to has been destroyed" : " has been assigned");
  }

 private:
  Handle h_;
};

// Downcast of a Ref, checked: empty when the target is not a U.
template <class U, class T>
Ref<U> ref_cast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

// A list set by the scene. Indexing outside its range throws IndexOutOfRange, which the
// engine turns into one log line like a missing reference.
template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  List() = default;
  List(const std::vector<T>& v) : std::vector<T>(v) {}

  T& operator[](long i) { return at(i); }
  const T& operator[](long i) const { return at(i); }
  T& at(long i) {
    check(i);
    return std::vector<T>::operator[](static_cast<size_t>(i));
  }
  const T& at(long i) const {
    check(i);
    return std::vector<T>::operator[](static_cast<size_t>(i));
  }
  int count() const { return static_cast<int>(this->size()); }
  void removeAt(long i) {
    check(i);
    this->erase(this->begin() + i);
  }
  // Removes the first entry equal to v; true when one was removed.
  bool remove(const T& v) {
    for (auto it = this->begin(); it != this->end(); ++it) {
      if (*it == v) {
        this->erase(it);
        return true;
      }
    }
    return false;
  }
  bool contains(const T& v) const {
    for (const auto& e : *this)
      if (e == v) return true;
    return false;
  }
  int indexOf(const T& v) const {
    for (size_t i = 0; i < this->size(); ++i)
      if (std::vector<T>::operator[](i) == v) return static_cast<int>(i);
    return -1;
  }

 private:
  void check(long i) const {
    if (i < 0 || static_cast<size_t>(i) >= this->size())
      throw IndexOutOfRange("index " + std::to_string(i) + " is outside a list of " +
                            std::to_string(this->size()) + " entries",
                            this);
  }
};

}  // namespace eng
