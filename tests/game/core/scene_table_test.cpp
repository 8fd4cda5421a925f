// The one scene table: the build list file agrees with it entry by entry, and the scripts
// name scenes through it, never by bare numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/build_list.h"
#include "game/core/Scenes.h"
#include "game/game.h"

using namespace rt;

TEST(SceneTable, TheBuildListFileListsTheTableEntryByEntry) {
  // Read as written (without the table, which would refuse a difference itself).
  const auto entries = eng::readBuildList(assetDir() + "/scenes/build.json");
  ASSERT_EQ(entries.size(), kScenes.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].index, kScenes[i].index) << i;
    EXPECT_EQ(entries[i].name, kScenes[i].name) << i;
  }
  // And the game's build list is the table.
  const auto list = buildList();
  ASSERT_EQ(list.size(), kScenes.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].name, kScenes[i].name) << i;
}

TEST(SceneTable, NoScriptNamesASceneByABareNumber) {
  // A scene load, the index the loading scene opens next, a test of the active scene's index.
  const std::regex bare(R"((loadScene(Now)?\s*\(\s*[0-9]|\bloading\s*=\s*[0-9]|\bloadScene\s*=\s*[0-9]|)"
                        R"(\.index\s*[!=<>]=?\s*[0-9]|[0-9]\s*[!=<>]=?\s*[a-z.()]*\.index\b))");
  int files = 0;
  std::string found;
  for (const auto& f : std::filesystem::recursive_directory_iterator(std::string(RT_SOURCE_DIR) + "/game")) {
    const std::string ext = f.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(f.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, bare)) found += f.path().string() + ":" + std::to_string(n) + ": " + line + "\n";
  }
  EXPECT_GT(files, 50) << "the game's sources were not found";
  EXPECT_EQ(found, "") << "use the constants of game/core/Scenes.h";
}
