// Every shipped scene file and prefab, one row each: it loads (the loader refuses an unknown
// script, field, method of a binding or reference, naming the file, the object and the
// field), and every event of its animators' clips calls a method that a script of the
// animator's object has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/fx/animator.h"
#include "engine/physics/physics_settings.h"
#include "game/game.h"
#include "game/registry.h"
#include "tests/support/game_world.h"

namespace {

namespace fs = std::filesystem;

struct ShippedFile {
  std::string rel;     // below assets/: "scenes/MainMenu.json", "prefabs/driving/Coin.json"
  std::string prefab;  // a prefab's name ("driving/Coin"), "" for a scene
};

void PrintTo(const ShippedFile& f, std::ostream* os) { *os << f.rel; }

// Scan the folders, so that a new scene or prefab has its row without a line here. The build
// list is no scene.
std::vector<ShippedFile> shippedFiles() {
  std::vector<ShippedFile> out;
  const fs::path assets = rt::assetDir();
  for (const auto& e : fs::directory_iterator(assets / "scenes"))
    if (e.path().extension() == ".json" && e.path().filename() != "build.json")
      out.push_back({fs::relative(e.path(), assets).generic_string(), ""});
  for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs"))
    if (e.path().extension() == ".json") {
      const fs::path name = fs::relative(e.path(), assets / "prefabs").replace_extension();
      out.push_back({fs::relative(e.path(), assets).generic_string(), name.generic_string()});
    }
  std::sort(out.begin(), out.end(), [](const ShippedFile& a, const ShippedFile& b) { return a.rel < b.rel; });
  return out;
}

std::string shippedFileRowName(const ::testing::TestParamInfo<ShippedFile>& info) {
  std::string n = info.param.rel.substr(0, info.param.rel.size() - 5);
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

class ShippedFiles : public ::testing::TestWithParam<ShippedFile> {};

}  // namespace

TEST_P(ShippedFiles, LoadWithKnownFieldsMethodsAndReferences) {
  const ShippedFile& f = GetParam();
  rt::test::GameWorld gw;
  const eng::SceneLoader loader(rt::scriptRegistry(), rt::assetDir() + "/prefabs",
                                eng::PhysicsSettings::load(rt::assetDir() + "/physics.json"));
  std::shared_ptr<eng::ScenePlan> plan;
  try {
    plan = f.prefab.empty() ? loader.compileFile(rt::assetDir() + "/" + f.rel)
                            : loader.compileText(R"({"objects": [{"prefab": ")" + f.prefab + R"("}]})", f.rel);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  plan->build(gw.world());
  int events = 0;
  for (eng::GameObject* o : gw->allObjects()) {
    for (const eng::Animator* a : o->findComponents<eng::Animator>()) {
      if (!a->controller) continue;
      for (const eng::AnimatorState& s : a->controller->states)
      for (const eng::AnimationEvent& e : s.clip.events) {
        ++events;
        bool found = false;
        for (eng::Script* sc : o->findComponents<eng::Script>()) found = found || sc->scriptType().method(e.method);
        EXPECT_TRUE(found) << o->path() << ": the event \"" << e.method << "\" of the state \"" << s.name
                           << "\", which no script of the object has";
      }
    }
  }
  RecordProperty("events", events);
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedFiles, ::testing::ValuesIn(shippedFiles()), shippedFileRowName);
