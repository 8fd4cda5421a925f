/*
 * Loads a list of scenes from a JSON file and stops at the first fault, so a caller gets either a
 * complete, consistent list or an exception. Each entry is checked alone and against the entries
 * before it, with two maps as the memory of what was seen. The list as a whole comes last: first
 * the run of indices, then agreement with the required table. Faults found here leave through one
 * lambda that throws, and the code after each check relies on that check having passed.
 */
#include "engine/assets/build_list.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/json_file.h"
#include "engine/assets/scene_error.h"
#include "engine/assets/value_decoders.h"

namespace eng {

using nlohmann::json;

std::vector<BuildListEntry> readBuildList(const std::string& path, const std::vector<RequiredScene>& required) {
  const json doc = readJsonFile(path);
  auto fail = [&](const std::string& field, const std::string& reason) { throw SceneError(path, "", field, reason); };
  // The order matters: doc is const, so operator[] cannot insert a missing key, and reading one is
  // undefined. contains() has to come first, here and in the entry checks below.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    fail("", "a build list holds one object {\"scenes\": [{\"index\": 0, \"name\": ..., \"file\": ...}, ...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "scenes") fail(it.key(), "unknown key \"" + it.key() + "\" (a build list holds \"scenes\")");

  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::vector<BuildListEntry> out;
  // Kept ordered by index, which the gap check after the loop depends on.
  std::map<int, std::string> byIndex;
  std::map<std::string, int> byName;
  const json& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const json& s = scenes[i];
    const std::string at = "scenes[" + std::to_string(i) + "]";
    if (!s.is_object()) fail(at, "expected {\"index\": ..., \"name\": ..., \"file\": ...}, got " + describeJson(s));
    for (auto it = s.begin(); it != s.end(); ++it)
      if (it.key() != "index" && it.key() != "name" && it.key() != "file")
        fail(at + "." + it.key(), "unknown key \"" + it.key() + "\" (a scene has \"index\", \"name\" and \"file\")");
    if (!s.contains("index") || !s["index"].is_number_integer() || s["index"].get<int64_t>() < 0)
      fail(at + ".index", "expected a whole number from 0, got " + (s.contains("index") ? describeJson(s["index"]) : "nothing"));
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
      fail(at + ".name", "expected a scene name, got " + (s.contains("name") ? describeJson(s["name"]) : "nothing"));
    // Checked here because value() below falls back to its default only when the key is absent. On
    // a value of another kind it throws the JSON library's own error, not a SceneError.
    if (s.contains("file") && !s["file"].is_string()) fail(at + ".file", "expected a file name, got " + describeJson(s["file"]));
    BuildListEntry e;
    e.index = s["index"].get<int>();
    e.name = s["name"].get<std::string>();
    const std::string file = s.value("file", e.name + ".json");
    e.file = (folder / file).string();
    if (auto d = byIndex.find(e.index); d != byIndex.end())
      fail(at + ".index", "the index " + std::to_string(e.index) + " of \"" + e.name + "\" is also the index of \"" +
                              d->second + "\"");
    if (auto d = byName.find(e.name); d != byName.end())
      fail(at + ".name", "the name \"" + e.name + "\" is also the name of scene " + std::to_string(d->second));
    // The overload with an error code returns false for a path it cannot examine instead of
    // throwing, so that case also ends as a SceneError.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(e.file, ec))
      fail(at + ".file", "the scene \"" + e.name + "\" has no file " + e.file);
    byIndex[e.index] = e.name;
    byName[e.name] = e.index;
    out.push_back(std::move(e));
  }
  // Scripts load scenes by index: every index up to the last one names a scene.
  int expect = 0;
  // The map is walked in ascending order. Indices 0, 1 and 3 fail at 3 while 2 is expected, so the
  // message gives 2 as missing and 3 as the next one. An empty list passes this loop.
  for (const auto& [index, name] : byIndex) {
    if (index != expect)
      fail("scenes", "no scene has the index " + std::to_string(expect) + " (the indices run from 0 without gaps; " +
                         "the next one is " + std::to_string(index) + ", \"" + name + "\")");
    ++expect;
  }
  for (const RequiredScene& r : required) {
    auto it = byIndex.find(r.index);
    if (it == byIndex.end())
      fail("scenes", "the game needs the scene \"" + r.name + "\" at index " + std::to_string(r.index) +
                         ", and no scene has that index");
    if (it->second != r.name)
      fail("scenes", "the game needs the scene \"" + r.name + "\" at index " + std::to_string(r.index) + ", not \"" +
                         it->second + "\"");
  }
  // And nothing beyond them: a scene the table does not name is one the scripts cannot know.
  if (!required.empty())
    for (size_t i = 0; i < out.size(); ++i) {
      // The index alone is enough, since the loop above has matched the name at each required
      // index. The entries are still in file order, so i is the position in the file that the
      // message points to.
      const int index = out[i].index;
      if (std::none_of(required.begin(), required.end(), [&](const RequiredScene& r) { return r.index == index; }))
        fail("scenes[" + std::to_string(i) + "]", "the game has no scene \"" + out[i].name + "\" at index " +
                                                      std::to_string(index) + " (it knows " +
                                                      std::to_string(required.size()) + " scenes)");
    }
  // Sorted only after the last message that uses file positions. As the indices are unique and
  // gapless, entry i of the result has index i.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  return out;
}

}  // namespace eng
