/*
 * Turns a JSON text into layer names, a collision matrix and gravity, and answers questions about
 * them. load and parse both end in fromJson, which starts from the defaults, overrides what the
 * document gives and stops with a SceneError at the first bad value. The matrix is one 32-bit mask
 * per layer, written on both sides of a pair so that it stays symmetric. The accessors take any
 * layer number; one out of range is unnamed and collides with nothing.
 */
#include "engine/physics/physics_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_file.h"
#include "engine/assets/scene_error.h"

namespace eng {

namespace {

// layerName returns a reference, so the answer for a layer out of range must outlive the call.
const std::string kNoName;

bool inRange(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }

PhysicsSettings fromJson(const nlohmann::json& doc, const std::string& file) {
  // This throws, so the lines after a check may use the value as good.
  auto fail = [&](const std::string& field, const std::string& why) -> void { throw SceneError(file, "", field, why); };
  PhysicsSettings s;
  if (!doc.is_object()) fail("", "the physics settings are one object {\"layers\": ..., \"ignore\": ...}");
  // Layer names first: the pairs name them.
  std::vector<std::pair<std::string, const nlohmann::json*>> entries;
  // nlohmann::json walks an object in key order, which would bring "ignore" before "layers" and
  // leave its names unknown. The entries point into doc and must not outlive it.
  if (auto l = doc.find("layers"); l != doc.end()) entries.emplace_back("layers", &*l);
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers") entries.emplace_back(it.key(), &it.value());
  for (const auto& [key, value] : entries) {
    const nlohmann::json& v = *value;
    if (key == "layers") {
      if (!v.is_object()) fail(key, "expected {\"8\": \"Name\", ...}");
      for (auto l = v.begin(); l != v.end(); ++l) {
        const std::string field = "layers[\"" + l.key() + "\"]";
        int layer = -1;
        try {
          // stoi stops at the first character that is no digit: "8x" gives 8 with one of two
          // characters used, and counts as bad. Text without a number, or one too large, throws
          // and ends as -1 too.
          size_t used = 0;
          layer = std::stoi(l.key(), &used);
          if (used != l.key().size()) layer = -1;
        } catch (const std::exception&) {
          layer = -1;
        }
        if (!inRange(layer)) fail(field, "a layer is a number from 0 to 31, got \"" + l.key() + "\"");
        if (!l.value().is_string() || l.value().get<std::string>().empty())
          fail(field, "a layer's name is a non-empty string");
        const std::string name = l.value().get<std::string>();
        // The names so far include the defaults, so calling layer 8 "Default" fails because layer
        // 0 has that name. Giving a layer its own name again is fine.
        if (int other = s.layerOf(name); other >= 0 && other != layer)
          fail(field, "layer " + std::to_string(other) + " is called \"" + name + "\" already");
        s.setLayerName(layer, name);
      }
    } else if (key == "ignore") {
      if (!v.is_array()) fail(key, "expected a list of layer pairs [[\"A\", \"B\"], ...]");
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string field = "ignore[" + std::to_string(i) + "]";
        const nlohmann::json& pair = v[i];
        if (!pair.is_array() || pair.size() != 2) fail(field, "expected a pair of layer names [\"A\", \"B\"]");
        int l[2];
        for (int k = 0; k < 2; ++k) {
          if (pair[k].is_number_integer()) {
            l[k] = pair[k].get<int>();
            if (!inRange(l[k])) fail(field, "a layer is a number from 0 to 31, got " + pair[k].dump());
          } else if (pair[k].is_string()) {
            l[k] = s.layerOf(pair[k].get<std::string>());
            if (l[k] < 0) fail(field, "there is no layer \"" + pair[k].get<std::string>() + "\"");
          } else {
            fail(field, "expected a layer name or number, got " + pair[k].dump());
          }
        }
        // A pair may name one layer twice, which stops that layer's colliders from touching each
        // other.
        s.setCollides(l[0], l[1], false);
      }
    } else if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(key, "expected [x, y] in metres per second squared");
      s.gravity = {v[0].get<float>(), v[1].get<float>()};
    } else {
      fail(key, "unknown key \"" + key + "\" (the settings hold \"layers\", \"ignore\" and \"gravity\")");
    }
  }
  return s;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
  names_[0] = "Default";
  names_[kIgnoreRaycastLayer] = "IgnoreRaycast";
  // All 32 bits set: each layer collides with every layer, itself included, until a pair is
  // cleared.
  masks_.fill(~0u);
}

PhysicsSettings PhysicsSettings::load(const std::string& path) { return fromJson(readJsonFile(path), path); }

PhysicsSettings PhysicsSettings::parse(const std::string& text, const std::string& file) {
  return fromJson(parseJsonText(text, file), file);
}

int PhysicsSettings::layerOf(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this check an empty name would find layer 1 in
  // fresh settings.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsSettings::layerName(int layer) const {
  return inRange(layer) ? names_[static_cast<size_t>(layer)] : kNoName;
}

void PhysicsSettings::setLayerName(int layer, std::string name) {
  if (inRange(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

std::vector<std::string> PhysicsSettings::layerNames() const {
  std::vector<std::string> out;
  for (const std::string& n : names_)
    if (!n.empty()) out.push_back(n);
  return out;
}

bool PhysicsSettings::collides(int a, int b) const {
  // The range checks must come first: shifting a 32-bit value by a negative count or by 32 and
  // more is undefined.
  return inRange(a) && inRange(b) && (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::setCollides(int a, int b, bool on) {
  if (!inRange(a) || !inRange(b)) return;
  // collides reads only the mask of its first argument, so both are written: for layers 10 and 8,
  // bit 8 of mask 10 and bit 10 of mask 8.
  auto set = [on](uint32_t& m, int bit) { m = on ? (m | (1u << bit)) : (m & ~(1u << bit)); };
  set(masks_[static_cast<size_t>(a)], b);
  set(masks_[static_cast<size_t>(b)], a);
}

uint32_t PhysicsSettings::collisionMask(int layer) const { return inRange(layer) ? masks_[static_cast<size_t>(layer)] : 0u; }

}  // namespace eng
