#pragma once
// The command line of rescue-town.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt::app {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;                 // name or index as given; empty: the title scene
  std::optional<int> sceneIndex;     // set when `scene` is an index (a whole number)
  std::optional<double> seconds;     // on the frame clock
  std::optional<long> frames;
  std::string dataDir;               // empty: the user's data folder
  std::string trace;                 // empty: no trace
  std::string input;                 // a scripted input file; empty: none
  std::string autoplay;              // a mission the built-in player plays; empty: none
  std::string screenshot;            // a PNG file for the last frame; empty: none
  std::optional<uint64_t> seed;      // empty: from the clock
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult parse(const std::vector<std::string>& args);
std::string usage();
// $XDG_DATA_HOME/rescue-town, else ~/.local/share/rescue-town, else ./rescue-town-data.
std::string defaultDataDir();
// Where drawn pictures are kept between runs: $XDG_CACHE_HOME/rescue-town/pictures, else
// ~/.cache/rescue-town/pictures; empty (no such cache) when neither is known.
std::string defaultPictureCacheDir();

}  // namespace rt::app
