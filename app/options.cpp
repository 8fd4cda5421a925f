/*
 * Turns the argument list into options, or into one error text that says what was wrong with it.
 * The arguments are read once from left to right, and reading stops at the first bad one. Nothing
 * is printed here: main writes the error or the usage text itself. The default folders are worked
 * out from the environment on each call, so the usage text shows the data folder this very run
 * would use.
 */
#include "app/options.h"

#include "app/autoplay_plan.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/std_compat.h"

namespace rt::app {

namespace {

// True only when the whole of `s` is one number that fits T. For "12x" the conversion succeeds but
// stops at the x, short of `end`, so the text is refused. An empty text or a value out of range
// fails through `ec`.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = eng::compat::fromChars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

// Limits and exit codes are written out by hand in this text: the 1 s matches the run loops'
// constants and the 3 is kDriverFailedExit, so a change there needs one here.
std::string usage() {
  return "Usage: rescue-town [options]\n"
         "Rescue Town: pick a rescue vehicle, play its missions, unlock the next one.\n"
         "\n"
         "  --headless              no window and no sound device; a fixed clock of 60 frames a second\n"
         "  --scene NAME-OR-INDEX   start in that scene instead of the title\n"
         "  --seconds S             stop after S seconds on the frame clock\n"
         "  --frames N              stop after N frames\n"
         "  --data-dir DIR          where the preference store lives (default: " +
         defaultDataDir() +
         ")\n"
         "  --input FILE            play a scripted input: taps, holds, drags and keys on named objects at\n"
         "                          times on the frame clock, one \"at T COMMAND\" a line; a headless run\n"
         "                          then stops 1 s after the script ends unless --seconds or --frames bound it\n"
         "  --autoplay MISSION      a built-in player plays from the title to the end of the mission and the\n"
         "                          scene it leads to, by taps, holds and drags, as its plan in assets/autoplay\n"
         "                          says (" + autoplayMissions() + "), or as a FILE.plan given in its place;\n"
         "                          with --screenshot FILE it also saves FILE-<moment>.png at the mission's\n"
         "                          moments; a step that waits past its limit ends the run (exit code 3)\n"
         "  --trace FILE            write one JSON object a line for every scene load, sound, preference\n"
         "                          write, ad call, URL, vibration, quit and debug line\n"
         "  --screenshot FILE       save the last frame as a PNG picture (headless too: drawn offscreen)\n"
         "  --seed N                seed of the game's one random generator (default: from the clock)\n"
         "  --help                  show this text\n";
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// "/rescue-town", a folder at the root.
std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/rescue-town";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/rescue-town";
  return "rescue-town-data";
}

std::string defaultPictureCacheDir() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/rescue-town/pictures";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/rescue-town/pictures";
  return "";
}

ParseResult parse(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves `i` onto it, so that the loop's own
    // step then goes past it. The value is taken as it stands, even when it begins with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Reading goes on after this, and main looks at the error first: "--help --bogus" reports
      // the unknown option and shows no usage.
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
      if (o.scene.empty()) r.error = "--scene needs a scene name or index";
      // Digits (with a sign) are an index, and must be one; anything else is a name.
      std::string digits = o.scene;
      // The sign is dropped only from this copy, to see whether digits alone remain: "+3" becomes
      // index 3, "3a" stays a name, and so does a lone "-", which leaves nothing.
      if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
      if (r.error.empty() && !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
        int index = -1;
        // The sign is looked up in the text as given, so "-0" is refused too. Digits too large for
        // an int are an error here and do not fall back to being a name.
        if (o.scene[0] == '-' || !parseNumber(digits, index))
          r.error = "--scene " + o.scene + " is no scene index (indices are whole numbers from 0)";
        else
          o.sceneIndex = index;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      double s = 0;
      // Written as !(s >= 0) and not s < 0, because a NaN fails every comparison and is refused
      // this way as well.
      if (!parseNumber(v, s) || !(s >= 0)) r.error = "--seconds needs a number of seconds, not \"" + v + "\"";
      o.seconds = s;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      if (!parseNumber(v, n) || n < 0) r.error = "--frames needs a whole number of frames, not \"" + v + "\"";
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
      if (o.dataDir.empty()) r.error = "--data-dir needs a folder";
    } else if (a == "--trace") {
      if (!value(o.trace)) return r;
      if (o.trace.empty()) r.error = "--trace needs a file";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
      if (o.screenshot.empty()) r.error = "--screenshot needs a file";
    } else if (a == "--input") {
      if (!value(o.input)) return r;
      if (o.input.empty()) r.error = "--input needs a file";
    } else if (a == "--autoplay") {
      if (!value(o.autoplay)) return r;
      if (o.autoplay.empty()) r.error = "--autoplay needs a mission or a plan file";
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t n = 0;
      if (!parseNumber(v, n)) r.error = "--seed needs a whole number, not \"" + v + "\"";
      o.seed = n;
    } else {
      r.error = "unknown option \"" + a + "\"";
    }
    if (!r.error.empty()) return r;
  }
  // Checked after the loop, so the order of the two options does not matter. A run has one driver,
  // and main would replace the built-in player with the script.
  if (!o.autoplay.empty() && !o.input.empty()) r.error = "--autoplay and --input cannot play together";
  return r;
}

}  // namespace rt::app
