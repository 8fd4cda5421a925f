#pragma once
// The build list file (assets/scenes/build.json): every scene's index, name and file.
//
//   {"scenes": [{"index": 0, "name": "MainMenu", "file": "MainMenu.json"}, ...]}
//
// "file" is relative to the build list's folder and defaults to NAME.json. The list is
// refused with one SceneError when an index or name is used twice, a file is missing,
// the indices do not run from 0 without a gap, or, given the game's own scene table, when
// the file and the table differ in any entry (a scene missing, at another index, or one
// the table does not name).
#include <string>
#include <vector>

namespace eng {

struct BuildListEntry {
  int index = -1;
  std::string name;
  std::string file;  // the scene file's path (the build list's folder joined with "file")
};

struct RequiredScene {
  int index;
  std::string name;
};

// `required`: the game's scene table; empty: any list of scenes is taken.
std::vector<BuildListEntry> readBuildList(const std::string& path, const std::vector<RequiredScene>& required = {});

}  // namespace eng
