#pragma once
// What a refused scene, prefab or build-list file reports: one line that names the file,
// the object (its path in that file), the field and what is wrong.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneError : public std::runtime_error {
 public:
  // Any of object and field may be empty (a file that cannot be read has neither).
  SceneError(std::string file, std::string object, std::string field, std::string reason);

  const std::string& file() const { return file_; }
  const std::string& object() const { return object_; }
  const std::string& field() const { return field_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, object_, field_, reason_;
};

// A value of a field that cannot be used, found while reading it. `where` names the part of
// the value ("[2]", "[0].method") so that the caller can name the field exactly.
class BadValue : public std::runtime_error {
 public:
  explicit BadValue(const std::string& reason) : std::runtime_error(reason) {}
  std::string where;
};

// Runs f on the part `where` of a value, prefixing that part to a BadValue's place.
template <class F>
auto inPart(const std::string& where, F&& f) {
  try {
    return f();
  } catch (BadValue& e) {
    e.where = where + e.where;
    throw;
  }
}

// " (did you mean \"Camera\"?)" when one of `known` is a likely typo of `name`, else "".
std::string didYouMean(std::string_view name, const std::vector<std::string>& known);

}  // namespace eng
