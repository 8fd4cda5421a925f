// The shipped loading scene when the scene it is to open cannot be loaded: the refusal stays
// one log line naming the file, and instead of the wheel turning for ever the child sees the
// failed-load picture, whose home button and the back key both lead to the title. Drawn with
// the shipped pictures, the picture and its button are on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/physics/physics_settings.h"
#include "engine/world/scene_files.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/game.h"
#include "game/registry.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/scenes/scene_pictures.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// CutShort keeps the first half of the text, UnknownField misspells one key in otherwise unchanged
// text, and Gone writes no file, so the entry points at a path with nothing there.
enum class SceneDamage { CutShort, UnknownField, Gone };
enum class FailedLoadWayBack { HomeButton, BackKey };

struct LoadFailCase {
  const char* label;
  SceneDamage damage;
  FailedLoadWayBack way;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its label
// instead of the raw bytes of the struct.
void PrintTo(const LoadFailCase& c, std::ostream* os) { *os << c.label; }

// Read in binary so that the copy differs from the shipped file only by the damage. A file that
// cannot be opened gives an empty string, not an error.
std::string shippedSceneText(const std::string& file) {
  std::ifstream in(rt::assetDir() + "/scenes/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each case swaps the build list entry before the loading scene runs, so the refusal comes through
// the game's own way of opening scenes.
class LoadFailed : public ::testing::TestWithParam<LoadFailCase> {
 protected:
  // The fire-truck scene, read from a damaged copy of its file.
  void damageTheFireTruckScene() {
    const std::string path = folder / "FireTruck.json";
    std::string text = shippedSceneText("FireTruck.json");
    switch (GetParam().damage) {
      case SceneDamage::CutShort: text.resize(text.size() / 2); break;
      case SceneDamage::UnknownField: {
        // The quotes and the colon belong to the search text, so only a whole key matches. Just
        // its first occurrence is changed, and the text stays well-formed JSON.
        const std::string camera = R"("orthographicSize":)";
        const size_t at = text.find(camera);
        // A failed ASSERT leaves only this helper: the test body would carry on with the build
        // list untouched.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, camera.size(), R"("orthographicSise":)");
        break;
      }
      case SceneDamage::Gone: break;
    }
    if (GetParam().damage != SceneDamage::Gone) rt::test::writeText(path, text);
    // Scripts, prefabs and physics settings are the shipped ones, which leaves the scene file as
    // the only thing that can be refused.
    auto loader = std::make_shared<const eng::SceneLoader>(
        scriptRegistry(), rt::assetDir() + "/prefabs", eng::PhysicsSettings::load(rt::assetDir() + "/physics.json"));
    std::vector<eng::SceneEntry> list = gw->buildList();
    // The entry keeps its index and name and changes only its source, so a request for the fire
    // truck's index reaches the damaged path.
    for (eng::SceneEntry& e : list)
      if (e.index == scene::FireTruck.index) e = eng::sceneFileEntry(loader, e.index, e.name, path);
    gw->setBuildList(std::move(list));
  }

  // Declared before the world, so it is destroyed after it: the folder outlasts the entry that
  // points into it.
  rt::test::TempFolder folder;
  GameWorld gw;
};

// False for a missing object as well as a hidden one, so a false result alone does not prove that
// the path exists.
bool failedLoadShows(GameWorld& gw, const std::string& path) {
  const eng::GameObject* o = gw->findAny(path);
  return o && o->activeInHierarchy();
}

}  // namespace

TEST_P(LoadFailed, TheLoadingSceneShowsThePictureAndTheWayBackToTheTitle) {
  damageTheFireTruckScene();
  // Set before the loading scene opens, since this is where that scene finds its target.
  GameManager::Instance().loading = scene::FireTruck.index;
  ASSERT_TRUE(gw->loadSceneNow(scene::Loading.index));
  gw.seconds(1.7);
  EXPECT_FALSE(failedLoadShows(gw, "Canvas/LoadFailed")) << "the wheel turns while the scene is on its way";
  // Together with the 1.7 s above this makes 1.9 s, so the picture has to appear within that 0.2 s
  // window.
  gw.seconds(0.2);
  EXPECT_EQ(gw->activeScene().index, scene::Loading.index) << "the damaged scene is refused";
  EXPECT_TRUE(failedLoadShows(gw, "Canvas/LoadFailed/Picture")) << "the child sees the picture";
  EXPECT_TRUE(failedLoadShows(gw, "Canvas/LoadFailed/HomeButton"));
  EXPECT_EQ(gw->log().errorCount(), 1) << "the refusal is one line";
  EXPECT_TRUE(gw->log().containsPart("FireTruck.json"));
  gw.seconds(3);
  EXPECT_EQ(gw->activeScene().index, scene::Loading.index) << "nothing else happens by itself";

  if (GetParam().way == FailedLoadWayBack::HomeButton) {
    gw.tap("Canvas/LoadFailed/HomeButton");
  } else {
    // The key stays down for one whole frame so that the scripts' update can see it before the
    // release.
    gw->input().setBackKey(true);
    gw.frames(1);
    gw->input().setBackKey(false);
  }
  gw.frames(2);
  EXPECT_EQ(gw->activeScene().index, scene::MainMenu.index) << "back at the title";
  EXPECT_EQ(gw->log().errorCount(), 1);
}

// Each damage runs once, with one of the two ways back, not in every combination. The label
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, LoadFailed,
                         ::testing::Values(LoadFailCase{"CutShortThenHomeButton", SceneDamage::CutShort, FailedLoadWayBack::HomeButton},
                                           LoadFailCase{"UnknownFieldThenBackKey", SceneDamage::UnknownField, FailedLoadWayBack::BackKey},
                                           LoadFailCase{"GoneThenHomeButton", SceneDamage::Gone, FailedLoadWayBack::HomeButton}),
                         [](const auto& info) { return std::string(info.param.label); });

class FailedLoadPicture : public rt::test::ScenePictures {};

TEST_F(FailedLoadPicture, ThePictureAndItsHomeButtonAreDrawn) {
  GameManager::Instance().loading = 99;  // no such scene: refused like a damaged file
  ASSERT_TRUE(w().loadSceneNow(scene::Loading.index));
  // The same 1.9 s after which the test above finds the picture shown.
  w().runSeconds(1.9);
  ASSERT_EQ(w().activeScene().index, scene::Loading.index);
  draw();
  EXPECT_GE(colourBuckets(), 12) << "a picture, not a blank or single-colour screen";
  expectDrawn({"Canvas/LoadFailed/Picture", "Canvas/LoadFailed/HomeButton"});
  EXPECT_EQ(w().log().errorCount(), 1) << "the refusal, and every picture found";
}
