#pragma once
// The game's built sounds by name: `<dir>/<name>.wav`, loaded the first time a name is
// asked for and shared from then on. A list slot `name` is the files `<name>_0.wav`,
// `<name>_1.wav`... up to the first number that is missing.
//
// An unknown name is one log line (once per name) and a silent clip, so the game goes on.
// So is a name that would lead out of the folder ("../x"): no file outside it is opened.
// fill() gives every empty clip field of a script (ClipRef or List<ClipRef>) the sound of
// the same name, which is how a scene's sound manager gets its slots.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace eng {

class Log;
class Script;

class ClipLibrary {
 public:
  ClipLibrary(std::string dir, Log& log) : dir_(std::move(dir)), log_(log) {}

  // $RESCUE_TOWN_SOUNDS, else the folder the build writes the sounds to.
  static std::string defaultDir();

  const std::string& dir() const { return dir_; }
  // Whether `<dir>/<name>.wav` exists.
  bool has(std::string_view name) const;
  // The clip of that name; never null (silent when there is no such sound).
  ClipRef get(std::string_view name);
  // The clips name_0, name_1, ...; empty (and one log line) when there is no name_0.
  List<ClipRef> list(std::string_view name);

  // Fills the script's empty clip and clip-list fields from the sounds named like them and
  // returns the names it filled. Fields without a sound stay empty; one log line lists them.
  std::vector<std::string> fill(Script& script);

  // Clips loaded so far.
  size_t loadedCount() const { return clips_.size(); }

 private:
  std::string path(std::string_view name) const;

  std::string dir_;
  Log& log_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace eng
