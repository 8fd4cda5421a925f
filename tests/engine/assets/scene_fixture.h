#pragma once
// Scene-file tests: a script with a field of every kind the files can set and methods that
// record their calls, a registry holding it, a folder for prefab files, and loading of scene
// text into a headless world.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/scene_error.h"
#include "engine/world/scene_files.h"
#include "engine/assets/script_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/render/ui/button.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/test_world.h"

namespace rt::test {

enum class Mood { Calm, Busy };

// Every kind of field value, and methods of every argument kind.
class Holder : public eng::Script {
  RT_SCRIPT(Holder)
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  eng::vec2 size{0.0f};
  eng::vec3 offset{0.0f};
  eng::Color tint;
  eng::ClipRef clip;
  eng::SpriteRef picture;
  eng::Material sky;
  Mood mood = Mood::Calm;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::Button> button;
  eng::Ref<eng::AudioSource> source;
  eng::Ref<eng::Script> anyScript;
  eng::List<eng::Ref<eng::GameObject>> targets;
  eng::List<int> numbers;
  eng::List<std::string> words;
  eng::List<eng::ClipRef> clips;
  eng::List<bool> switches;
  std::vector<eng::List<float>> grid;
  std::shared_ptr<int> notForFiles;  // no scene file can set this

  // What Awake found: the target's name and the count, and the order of waking.
  std::string atAwake;
  int awakeOrder = -1;
  static inline int awakeCount = 0;
  void Awake() override {
    atAwake = (target ? target->name : std::string("-")) + "/" + std::to_string(count);
    awakeOrder = awakeCount++;
  }

  std::vector<std::string> calls;
  void ping() { calls.push_back("ping"); }
  void takeInt(int v) { calls.push_back("int " + std::to_string(v)); }
  void takeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void takeString(const std::string& v) { calls.push_back("string " + v); }
  void takeBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }

  static void Describe(eng::ScriptTypeBuilder<Holder>& t) {
    t.field("count", &Holder::count).field("speed", &Holder::speed).field("flag", &Holder::flag);
    t.field("label", &Holder::label).field("size", &Holder::size).field("offset", &Holder::offset);
    t.field("tint", &Holder::tint).field("clip", &Holder::clip).field("picture", &Holder::picture);
    t.field("sky", &Holder::sky).field("mood", &Holder::mood);
    t.field("target", &Holder::target).field("button", &Holder::button).field("source", &Holder::source);
    t.field("anyScript", &Holder::anyScript).field("targets", &Holder::targets);
    t.field("numbers", &Holder::numbers).field("words", &Holder::words).field("clips", &Holder::clips);
    t.field("switches", &Holder::switches);
    t.field("grid", &Holder::grid).field("notForFiles", &Holder::notForFiles);
    t.method("ping", &Holder::ping).method("takeInt", &Holder::takeInt).method("takeFloat", &Holder::takeFloat);
    t.method("takeString", &Holder::takeString).method("takeBool", &Holder::takeBool);
  }
};

// A second script class, for references and bindings that must pick the right one.
class Other : public eng::Script {
  RT_SCRIPT(Other)
 public:
  int hits = 0;
  void hit() { ++hits; }
  static void Describe(eng::ScriptTypeBuilder<Other>& t) { t.method("hit", &Other::hit); }
};

inline const eng::ScriptRegistry& testRegistry() {
  static const eng::ScriptRegistry r = [] {
    eng::ScriptRegistry reg;
    reg.add<Holder>().add<Other>();
    reg.addEnum<Mood>({{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    return reg;
  }();
  return r;
}

struct SceneFileTest : ::testing::Test {
  TempFolder folder;
  TestWorld tw;
  eng::SceneLoader loader{testRegistry(), folder.path()};

  void prefab(const std::string& name, const std::string& text) { writeText(folder / (name + ".json"), text); }
  std::string scene(const std::string& name, const std::string& text) {
    const std::string path = folder / (name + ".json");
    writeText(path, text);
    return path;
  }
  // Loads scene text (saved as test.json in the folder) into the world.
  std::vector<eng::GameObject*> load(const std::string& text) { return loader.load(tw.world(), scene("test", text)); }

  eng::GameObject& object(const std::string& path) {
    eng::GameObject* o = tw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).findComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
};

}  // namespace rt::test
