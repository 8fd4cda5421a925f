// The shipped driving run with one bad value put in turn into each number of its bodies,
// joints, colliders, particle systems, animators and rope, in the scene file and in the
// prefab files its instances come from: the loader either refuses the file with one error
// naming that file, the object and the field, or the scene loads and 60 frames run with every
// object at a finite place. The sweep runs on a cut-down copy of the
// scene: of a row of look-alike siblings (road tiles, coins, props) only the first two of each
// make are kept, which holds every kind of value the full course has at a fraction of the cost. Each case runs in a child process, so
// that a failed physics assertion, a crash or a hang fails the case by name instead of
// taking the test run down.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/scene_error.h"
#include "engine/assets/scene_loader.h"
#include "engine/physics/physics_settings.h"
#include "game/core/Scenes.h"
#include "game/game.h"
#include "game/registry.h"
#include "tests/support/game_world.h"

using nlohmann::json;

namespace {

constexpr int kGamePlay = rt::scene::GamePlay.index;
const std::set<std::string> kKinds = {"Rigidbody2D",    "BoxCollider2D", "CircleCollider2D", "WheelJoint2D",
                                      "ParticleSystem", "Animator",      "LineRenderer"};

// One number of the scene file or of a prefab file it uses: where it is in the document and
// how the loader names it.
struct Site {
  json::json_pointer at;
  std::string object;  // the object's path in the file
  std::string field;   // "Kind.slot.key[i]..."
  std::string prefab;  // the prefab file's name ("driving/Coin"); empty: the scene file
};

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The prefab files the scene uses, by name, read once.
struct Prefabs {
  std::map<std::string, json> docs;
  const json& get(const std::string& name) {
    auto it = docs.find(name);
    if (it == docs.end())
      it = docs.emplace(name, json::parse(fileText(rt::assetDir() + "/prefabs/" + name + ".json"), nullptr, true, true))
               .first;
    return it->second;
  }
};

// Strips list indices: "a[2].b" -> "a[].b".
std::string shapeOf(const std::string& field) {
  std::string out;
  bool inIndex = false;
  for (char c : field) {
    if (c == '[') inIndex = true, out += "[]";
    else if (c == ']') inIndex = false;
    else if (!inIndex) out += c;
  }
  return out;
}

void numbersIn(const json& v, const json::json_pointer& at, const std::string& object, const std::string& field,
               const std::string& prefab, std::vector<Site>& out) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      numbersIn(*it, at / it.key(), object, field + "." + it.key(), prefab, out);
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i)
      numbersIn(v[i], at / i, object, field + "[" + std::to_string(i) + "]", prefab, out);
  } else if (v.is_number()) {
    out.push_back({at, object, field, prefab});
  }
}

void sitesIn(const json& node, const json::json_pointer& at, const std::string& parent, const std::string& prefab,
             Prefabs& prefabs, std::set<std::string>& walked, std::vector<Site>& out, std::vector<Site>& objectSites) {
  if (node.contains("prefab")) {
    // An instance's values live in its prefab file: its sites are that file's, once.
    const std::string name = node["prefab"].get<std::string>();
    if (walked.insert(name).second)
      sitesIn(prefabs.get(name), json::json_pointer(), "", name, prefabs, walked, out, objectSites);
    return;
  }
  const std::string path = parent.empty() ? node.at("name").get<std::string>() : parent + "/" + node.at("name").get<std::string>();
  bool physical = false;
  if (node.contains("components")) {
    const json& cs = node["components"];
    for (size_t i = 0; i < cs.size(); ++i)
      for (auto it = cs[i].begin(); it != cs[i].end(); ++it) {
        if (!kKinds.count(it.key())) continue;
        physical |= it.key() != "ParticleSystem" && it.key() != "Animator" && it.key() != "LineRenderer";
        numbersIn(*it, at / "components" / i / it.key(), path, it.key(), prefab, out);
      }
  }
  // The object's own layer and scale shape its colliders too.
  if (physical) {
    objectSites.push_back({at / "layer", path, "layer", prefab});
    if (node.contains("scale")) numbersIn(node["scale"], at / "scale", path, "scale", prefab, objectSites);
  }
  if (node.contains("children"))
    for (size_t i = 0; i < node["children"].size(); ++i)
      sitesIn(node["children"][i], at / "children" / i, path, prefab, prefabs, walked, out, objectSites);
}

// The sites tried, in file order (a prefab's where its first instance is).
std::vector<Site> sampledSites(const json& scene, Prefabs& prefabs) {
  std::vector<Site> all, objectSites;
  std::set<std::string> walked;
  for (size_t i = 0; i < scene.at("objects").size(); ++i)
    sitesIn(scene["objects"][i], json::json_pointer("/objects") / i, "", "", prefabs, walked, all, objectSites);
  std::vector<Site> out;
  std::set<std::string> seen;
  // The first site of each shape on the player's car (its body, wheels, joints and dust),
  // and the first elsewhere, whichever file holds it.
  for (const Site& s : all) {
    const bool car = s.object == "Car" || s.object.starts_with("Car/") || s.object.starts_with("Wheel");
    if (seen.insert((car ? "car " : "") + shapeOf(s.field)).second) out.push_back(s);
  }
  // An object's layer and scale: the first site of each shape.
  for (const Site& s : objectSites)
    if (seen.insert("object " + shapeOf(s.field)).second) out.push_back(s);
  return out;
}

json bigArray() { return json(std::vector<double>(20000, 1.0)); }

const std::pair<const char*, json> kBadValues[] = {
    {"-1", -1},          {"0", 0},           {"1e30", 1e30},          {"-1e30", -1e30},
    {"1e39", 1e39},      // a double that no float holds
    {"a string", "x"},   {"null", nullptr},  {"a big list", bigArray()},
};

struct Case {
  std::string title;
  Site site;
  json value;
  bool mustLoad = false;  // a good value: a refusal is a fault too
};

// "Road17" -> "Road": the name a row of repeated siblings shares.
std::string stemOf(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c < '0' || c > '9') out += c;
  return out;
}

// What an object is made of: its component kinds and, in turn, its children's.
std::string makeOf(const json& node) {
  std::string out = node.contains("prefab") ? "prefab " + node["prefab"].dump() : stemOf(node.value("name", ""));
  out += "(";
  if (node.contains("components"))
    for (const json& c : node["components"])
      for (auto it = c.begin(); it != c.end(); ++it) out += it.key() + ",";
  if (node.contains("children"))
    for (const json& ch : node["children"]) out += makeOf(ch) + ";";
  return out + ")";
}

// Drops the look-alike siblings past the second of each make, in every list of children.
void cutDown(json& node) {
  if (!node.contains("children")) return;
  json kept = json::array();
  std::map<std::string, int> seen;
  for (json& ch : node["children"]) {
    const bool repeated = ch.contains("name") && stemOf(ch["name"].get<std::string>()) != ch["name"].get<std::string>();
    if (repeated && ++seen[makeOf(ch)] > 2) continue;
    cutDown(ch);
    kept.push_back(std::move(ch));
  }
  node["children"] = std::move(kept);
}

std::string sceneText() { return fileText(rt::assetDir() + "/scenes/GamePlay.json"); }

// The game's prefab folder with one prefab file replaced: links to every other file (and to
// the pictures and animations the prefabs name); removed with everything in it.
struct PrefabCopy {
  std::filesystem::path root;
  PrefabCopy(const std::string& name, const json& doc) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "rt-badvalue-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = tmpl;
    const fs::path assets = rt::assetDir();
    for (const char* linked : {"sprites", "animations"}) fs::create_directory_symlink(assets / linked, root / linked);
    const fs::path changed = root / "prefabs" / (name + ".json");
    link(assets / "prefabs", root / "prefabs", changed);
    std::ofstream(changed) << doc.dump();
  }
  // Mirrors `from` at `to` by links, making real folders only on the way to `changed`.
  static void link(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& changed) {
    std::filesystem::create_directory(to);
    for (const auto& e : std::filesystem::directory_iterator(from)) {
      const std::filesystem::path target = to / e.path().filename();
      if (target == changed) continue;
      const std::string t = target.string(), c = changed.string();
      if (e.is_directory() && c.starts_with(t + "/")) link(e.path(), target, changed);
      else if (e.is_directory()) std::filesystem::create_directory_symlink(e.path(), target);
      else std::filesystem::create_symlink(e.path(), target);
    }
  }
  ~PrefabCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string prefabDir() const { return (root / "prefabs").string(); }
};

bool prefixAtBoundary(const std::string& field, const std::string& site) {
  if (site.rfind(field, 0) != 0) return false;
  if (field.size() == site.size()) return true;
  const char next = site[field.size()];
  // A component's value is named with its slot ("Kind.slot..."), not by the kind alone.
  return (next == '.' || next == '[') && (field.find('.') != std::string::npos || site.find('.') == std::string::npos);
}

// True when `field` is the site's field or a part of it that ends at a key or an index; or,
// for an order broken by the bad value, the neighbouring entry of the same list.
bool namesField(const std::string& field, const std::string& site) {
  return prefixAtBoundary(field, site) ||
         (field.ends_with("]") && prefixAtBoundary(shapeOf(field), shapeOf(site)));
}

// Runs in the child: "" when the case holds, else what went wrong.
std::string runCase(const json& scene, Prefabs& prefabs, const Case& c) {
  json doc = scene;
  std::unique_ptr<PrefabCopy> copy;
  std::string file = rt::assetDir() + "/scenes/GamePlay.json";
  const std::string scenePath = file;
  if (c.site.prefab.empty()) {
    doc[c.site.at] = c.value;
  } else {
    json changed = prefabs.get(c.site.prefab);
    changed[c.site.at] = c.value;
    copy = std::make_unique<PrefabCopy>(c.site.prefab, changed);
    file = copy->prefabDir() + "/" + c.site.prefab + ".json";
  }
  const eng::SceneLoader loader(rt::scriptRegistry(), copy ? copy->prefabDir() : rt::assetDir() + "/prefabs",
                                eng::PhysicsSettings::load(rt::assetDir() + "/physics.json"));
  std::shared_ptr<eng::ScenePlan> plan;
  try {
    plan = loader.compileText(doc.dump(), scenePath);
  } catch (const eng::SceneError& e) {
    const std::string line = e.what();
    if (c.mustLoad) return "refused a good file: " + line;
    if (e.file() != file || e.object() != c.site.object || !namesField(e.field(), c.site.field) ||
        line.find(e.field()) == std::string::npos ||
        line.find(file) == std::string::npos || line.find('\n') != std::string::npos)
      return "refused with an error that does not name the place: " + line;
    return {};
  } catch (const std::exception& e) {
    return std::string("the loader threw something other than a scene error: ") + e.what();
  }
  rt::test::GameWorld gw;
  std::vector<eng::SceneEntry> list = gw->buildList();
  for (eng::SceneEntry& e : list)
    if (e.index == kGamePlay)
      e = eng::SceneEntry(kGamePlay, std::string(rt::scene::GamePlay.name), [plan](eng::World& w) { plan->build(w); });
  gw->setBuildList(std::move(list));
  try {
    gw->loadSceneNow(kGamePlay);
    for (int f = 0; f < 60; ++f) {
      gw.frames(1);
      for (eng::GameObject* o : gw->allObjects()) {
        const eng::vec3 p = o->transform.position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
          return "loaded, but after " + std::to_string(f + 1) + " frames " + o->path() + " is at a place that is not a number";
      }
    }
  } catch (const std::exception& e) {
    return std::string("loaded, but running threw: ") + e.what();
  }
  return {};
}

// A case running in its child process; the verdict comes back through a pipe.
struct Child {
  const Case* c = nullptr;
  pid_t pid = -1;
  int fd = -1;
  std::string out;
  std::chrono::steady_clock::time_point started;
};

std::string verdict(Child& ch, int status, bool timedOut) {
  if (timedOut) return "hung (no end within the time allowed)";
  if (WIFSIGNALED(status)) return "the process died of signal " + std::to_string(WTERMSIG(status)) + " (an assertion or a crash)";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the process exited with status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report?)";
  if (ch.out.empty() || ch.out[0] != '=') return "the process ended without a verdict";
  return ch.out.substr(1);
}

void start(Child& ch, const json& scene, Prefabs& prefabs) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  fflush(nullptr);
  ch.pid = fork();
  ASSERT_GE(ch.pid, 0);
  if (ch.pid == 0) {
    close(p[0]);
    const std::string v = "=" + runCase(scene, prefabs, *ch.c);
    size_t done = 0;
    while (done < v.size()) {
      const ssize_t n = write(p[1], v.data() + done, v.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(p[1]);
  ch.fd = p[0];
  ch.started = std::chrono::steady_clock::now();
}

// The cores this process may run on (a CI machine may have two).
int coresToUse() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
  return std::clamp(n, 2, 8);
}

// Runs every case, a few at a time; returns the faults by case title.
std::map<std::string, std::string> runAll(const json& scene, Prefabs& prefabs, const std::vector<Case>& cases,
                                          int parallel) {
  std::map<std::string, std::string> faults;
  std::deque<const Case*> todo;
  for (const Case& c : cases) todo.push_back(&c);
  std::vector<Child> running;
  const auto limit = std::chrono::seconds(60);
  while (!todo.empty() || !running.empty()) {
    while (!todo.empty() && static_cast<int>(running.size()) < parallel) {
      Child ch;
      ch.c = todo.front();
      todo.pop_front();
      start(ch, scene, prefabs);
      if (ch.pid <= 0) {
        faults[ch.c->title] = "could not start a process";
        continue;
      }
      running.push_back(std::move(ch));
    }
    std::vector<pollfd> fds;
    for (const Child& ch : running) fds.push_back({ch.fd, POLLIN, 0});
    poll(fds.data(), fds.size(), 200);
    for (size_t i = running.size(); i-- > 0;) {
      Child& ch = running[i];
      bool ended = false, timedOut = false;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[4096];
        const ssize_t n = read(ch.fd, buf, sizeof buf);
        if (n > 0) ch.out.append(buf, static_cast<size_t>(n));
        else ended = true;
      }
      if (!ended && std::chrono::steady_clock::now() - ch.started > limit) {
        kill(ch.pid, SIGKILL);
        ended = timedOut = true;
      }
      if (!ended) continue;
      int status = 0;
      waitpid(ch.pid, &status, 0);
      close(ch.fd);
      const std::string v = verdict(ch, status, timedOut);
      if (!v.empty()) faults[ch.c->title] = v;
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  return faults;
}

}  // namespace

TEST(GamePlayBadValues, AreRefusedByNameOrRunWithoutFault) {
  json scene = json::parse(sceneText(), nullptr, true, true);
  for (json& root : scene.at("objects")) cutDown(root);
  Prefabs prefabs;
  const std::vector<Site> sites = sampledSites(scene, prefabs);
  auto title = [](const Site& s) { return (s.prefab.empty() ? "" : s.prefab + " ") + s.object + ": " + s.field; };
  std::vector<Case> cases;
  for (const Site& s : sites)
    for (const auto& [name, value] : kBadValues) cases.push_back({title(s) + " = " + name, s, value});
  // Whole numbers (counts, orders) also get the largest one there is.
  for (const Site& s : sites)
    if ((s.prefab.empty() ? scene : prefabs.get(s.prefab))[s.at].is_number_integer() && s.field != "layer")
      cases.push_back({title(s) + " = 2147483647", s, 2147483647});
  // The object layer also takes names; one that the project does not have.
  for (const Site& s : sites)
    if (s.field == "layer") {
      cases.push_back({title(s) + " = 32", s, 32});
      cases.push_back({title(s) + " = \"Nowhere\"", s, "Nowhere"});
      break;
    }
  // The cut-down scene as it is must load and run: otherwise every case above would only
  // test that a broken file is refused.
  ASSERT_FALSE(sites.empty());
  const Site& first = sites.front();
  cases.push_back({"the cut-down scene unchanged", first, (first.prefab.empty() ? scene : prefabs.get(first.prefab))[first.at], true});
  ASSERT_FALSE(cases.empty());
  RecordProperty("cases", static_cast<int>(cases.size()));
  for (const auto& [title, fault] : runAll(scene, prefabs, cases, coresToUse())) ADD_FAILURE() << title << ": " << fault;
}
