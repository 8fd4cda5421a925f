#include "engine/assets/json_file.h"

#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/assets/scene_error.h"

namespace eng {

using nlohmann::json;

namespace {

// A step from a value to one inside it: a key of an object or an index of a list.
using Step = std::variant<std::string, size_t>;

// Builds the document as the parser reads it, refusing values nested deeper than
// kMaxJsonDepth, and knows at every moment where in the document the parser is.
class BoundedBuilder {
 public:
  json root;
  bool tooDeep = false;
  bool failed = false;
  size_t errorAt = 0;    // bytes read when the parser stopped
  std::string token;     // the token it stopped at
  int errorId = 0;       // nlohmann's error id (101: syntax, 406: number overflow, ...)
  std::string message;

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(json::number_integer_t v) { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return add(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
  bool string(json::string_t& v) { return add(std::move(v)); }
  bool binary(json::binary_t& v) { return add(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(json::string_t& k) {
    open_.back().key = k;
    slot_ = &(*open_.back().value)[k];
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
    failed = true;
    errorAt = position;
    token = lastToken;
    errorId = ex.id;
    message = ex.what();
    return false;
  }

  // Where the parser is: the steps from the root to the value it was reading.
  std::vector<Step> where() const {
    std::vector<Step> steps;
    for (size_t i = 0; i < open_.size(); ++i) {
      const json& c = *open_[i].value;
      const bool last = i + 1 == open_.size();
      if (c.is_object())
        steps.emplace_back(open_[i].key);
      else
        steps.emplace_back(last ? c.size() : c.size() - 1);  // the open child is the newest
    }
    return steps;
  }

 private:
  struct Open {
    json* value;
    std::string key;  // the key being read, in an object
  };

  json* place(json v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& top = *open_.back().value;
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool add(json v) {
    place(std::move(v));
    return true;
  }
  bool open(json v) {
    if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      tooDeep = true;
      return false;
    }
    open_.push_back({place(std::move(v)), {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::vector<Open> open_;
  json* slot_ = nullptr;
};

std::string lineAndColumn(const std::string& text, size_t position) {
  const size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The name an object of a scene or prefab file goes by, as far as the parser got.
std::string nameOf(const json& o, const std::string& label) {
  for (const char* key : {"name", "prefab"})
    if (auto it = o.find(key); it != o.end() && it->is_string()) return it->get<std::string>();
  return label;
}

// Turns steps into the object path and the field that a SceneError names: for scene and
// prefab files the objects passed through "objects" and "children" are the object path and
// the rest is the field ("Holder.speed", "position[0]"); other files have only a field.
void locate(const json& root, const std::vector<Step>& steps, std::string& object, std::string& field) {
  std::vector<std::string> names;
  size_t i = 0;
  const json* node = &root;
  const bool prefab = root.is_object() && !root.contains("objects") && (root.contains("name") || root.contains("prefab"));
  const bool scene = root.is_object() && root.contains("objects");
  if (prefab) names.push_back(nameOf(root, "the prefab's root"));
  while ((scene || prefab) && i + 1 < steps.size() && node->is_object()) {
    const std::string* key = std::get_if<std::string>(&steps[i]);
    const size_t* index = std::get_if<size_t>(&steps[i + 1]);
    if (!key || !index || !(*key == (names.empty() ? "objects" : "children"))) break;
    auto list = node->find(*key);
    if (list == node->end() || !list->is_array() || *index >= list->size() || !(*list)[*index].is_object()) break;
    node = &(*list)[*index];
    names.push_back(nameOf(*node, *key + "[" + std::to_string(*index) + "]"));
    i += 2;
  }
  for (const std::string& n : names) object += (object.empty() ? "" : "/") + n;
  // A component's field reads "Type.field", as the loader names it.
  if (!names.empty() && i + 2 < steps.size() && steps[i] == Step(std::string("components")) &&
      std::holds_alternative<size_t>(steps[i + 1]) && std::holds_alternative<std::string>(steps[i + 2])) {
    field = std::get<std::string>(steps[i + 2]);
    i += 3;
  }
  for (; i < steps.size(); ++i) {
    if (const std::string* key = std::get_if<std::string>(&steps[i]))
      field += (field.empty() ? "" : ".") + *key;
    else
      field += "[" + std::to_string(std::get<size_t>(steps[i])) + "]";
  }
}

}  // namespace

json parseJsonText(const std::string& text, const std::string& file) {
  BoundedBuilder b;
  const bool ok = json::sax_parse(text, &b, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  if (ok && !b.tooDeep && !b.failed) return std::move(b.root);
  std::string object, field;
  if (b.tooDeep) {
    locate(b.root, b.where(), object, field);
    throw SceneError(file, object, field, "values nest more than " + std::to_string(kMaxJsonDepth) + " deep");
  }
  if (b.errorId == 406) {  // a number beyond a double: name where it is
    locate(b.root, b.where(), object, field);
    throw SceneError(file, object, field,
                     "the number " + b.token + " is too large (" + lineAndColumn(text, b.errorAt) + ")");
  }
  // nlohmann's message after its "parse error at line L, column C: " prefix.
  std::string what = b.message;
  if (const size_t at = what.find(": ", what.find("parse error")); at != std::string::npos) what = what.substr(at + 2);
  throw SceneError(file, "", "", "malformed JSON at " + lineAndColumn(text, b.errorAt) + ": " + what);
}

json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path, "", "", "the file cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str(), path);
}

}  // namespace eng
