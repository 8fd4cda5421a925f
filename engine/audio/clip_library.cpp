/*
 * Maps sound names to clips loaded from WAV files and keeps each one in a map, so later requests
 * share it. Single lookups end in get, list builds numbered names and calls get for each, and fill
 * walks a script's reflected fields and uses both. Names are checked before a path is built from
 * them.
 */
#include "engine/audio/clip_library.h"

#include <cstdlib>
#include <filesystem>
#include <typeindex>

#include "engine/audio/clip_loader.h"
#include "engine/core/asset_name.h"
#include "engine/core/log.h"
#include "engine/core/script.h"
#include "engine/core/script_type.h"

namespace eng {

#ifndef RT_BUILT_SOUND_DIR
#define RT_BUILT_SOUND_DIR "sounds"
#endif

std::string ClipLibrary::defaultDir() {
  if (const char* d = std::getenv("RESCUE_TOWN_SOUNDS"); d && *d) return d;
  return RT_BUILT_SOUND_DIR;
}

std::string ClipLibrary::path(std::string_view name) const {
  return (std::filesystem::path(dir_) / (std::string(name) + ".wav")).string();
}

bool ClipLibrary::has(std::string_view name) const {
  // The name is checked before it touches the file system. The error_code overload below makes a
  // failed query answer false instead of throwing.
  if (!isPlainAssetName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(path(name), ec);
}

ClipRef ClipLibrary::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  ClipRef clip;
  if (const std::string fault = plainAssetNameFault(name); !fault.empty()) {
    // A name set at run time is held to the same rule as one in a scene file.
    log_.error("the sound \"" + std::string(name) + "\" is not a plain name of \"" + dir_ + "\" (" + fault +
               "); it plays as silence");
    clip = silentClip(std::string(name));
  } else if (has(name)) {
    clip = loadWav(path(name), &log_);
  } else {
    log_.error("no sound called \"" + std::string(name) + "\" in \"" + dir_ + "\"; it plays as silence");
    clip = silentClip(std::string(name));
  }
  clips_.emplace(std::string(name), clip);
  return clip;
}

List<ClipRef> ClipLibrary::list(std::string_view name) {
  List<ClipRef> out;
  if (const std::string fault = plainAssetNameFault(name); !fault.empty()) {
    log_.error("the sound list \"" + std::string(name) + "\" is not a plain name of \"" + dir_ + "\" (" + fault +
               "); it has no sounds");
    return out;
  }
  // Numbering starts at 0 and ends at the first gap: with _0, _1 and _3 present, the list holds
  // two clips.
  for (int i = 0;; ++i) {
    const std::string entry = std::string(name) + "_" + std::to_string(i);
    if (!has(entry)) break;
    out.push_back(get(entry));
  }
  if (out.empty())
    log_.error("no sounds for the list \"" + std::string(name) + "\" in \"" + dir_ + "\" (no " +
               std::string(name) + "_0.wav)");
  return out;
}

std::vector<std::string> ClipLibrary::fill(Script& script) {
  std::vector<std::string> filled, missing;
  for (const FieldInfo& f : script.scriptType().fields()) {
    if (f.type == std::type_index(typeid(ClipRef))) {
      auto& slot = *static_cast<ClipRef*>(f.address(script));
      // A slot that is already set keeps its clip.
      if (slot) continue;
      // Asking has first keeps get from logging an error and filling the slot with silence; the
      // field stays empty and is reported below.
      if (!has(f.name)) {
        missing.push_back(f.name);
        continue;
      }
      slot = get(f.name);
      filled.push_back(f.name);
    } else if (f.type == std::type_index(typeid(List<ClipRef>))) {
      auto& slot = *static_cast<List<ClipRef>*>(f.address(script));
      if (!slot.empty()) continue;
      // Entry 0 decides for the whole list, because list stops at once without it.
      if (!has(f.name + "_0")) {
        missing.push_back(f.name);
        continue;
      }
      slot = list(f.name);
      filled.push_back(f.name);
    }
  }
  if (!missing.empty()) {
    std::string line = script.scriptType().name() + ": no sound for";
    for (const std::string& m : missing) line += " " + m;
    log_.debug(line);
  }
  return filled;
}

}  // namespace eng
