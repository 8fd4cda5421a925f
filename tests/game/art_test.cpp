// The art: every sprite the scenes name is a file assets/sprites/<name>.svg that
// the game's SVG loader (SDL2_image, which uses nanosvg) can draw as it was drawn. A missing
// or renamed file, a picture at the wrong natural size, or a construct the loader skips or
// misreads (text, embedded images, filters, style sheets, references to other files) fails
// here instead of showing up as a magenta checker in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "game/game.h"

namespace {

// One row of the sprite table. The size is compared with the file's viewBox, so a picture redrawn
// at another size needs its row changed too. The name also becomes the test's name, so it must be
// unique in the table and hold only letters, digits and underscores, as GoogleTest requires.
struct SpriteEntry {
  const char* name;
  int width, height;  // natural size in pixels on a 1920 x 1080 screen
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in a
// failure, in place of a dump of the struct's bytes.
void PrintTo(const SpriteEntry& s, std::ostream* os) { *os << s.name << " (" << s.width << " x " << s.height << ")"; }

// The names the scenes use, with the size each picture is drawn at by default.
constexpr SpriteEntry kMenuSprites[] = {
    // title
    {"title_background", 1920, 1080}, {"title_logo", 1000, 300}, {"button_play", 360, 360},
    {"button_workshop", 240, 240}, {"button_settings", 150, 150}, {"button_rate", 150, 150},
    {"button_moregames", 150, 150}, {"button_privacy", 150, 150}, {"button_exit", 150, 150},
    // common
    {"button_back", 160, 160}, {"button_home", 150, 150}, {"button_retry", 150, 150}, {"button_next", 150, 150},
    {"button_close", 120, 120}, {"button_yes", 200, 120}, {"button_no", 200, 120}, {"panel_popup", 1000, 600},
    {"panel_settings", 1200, 700}, {"toggle_sound_on", 150, 150}, {"toggle_sound_off", 150, 150},
    {"toggle_music_on", 150, 150}, {"toggle_music_off", 150, 150}, {"toggle_vibration_on", 150, 150},
    {"toggle_vibration_off", 150, 150}, {"slider_track", 500, 60}, {"slider_fill", 500, 60},
    {"slider_knob", 100, 100}, {"hand", 120, 120}, {"lock", 120, 120}, {"panel_locked", 800, 450},
    {"keypad_key", 160, 160}, {"sky_day", 1920, 1080}, {"sky_sunset", 1920, 1080}, {"sky_evening", 1920, 1080},
    // vehicle selection
    {"vehicleselect_background", 1920, 1080}, {"stand", 400, 140}, {"vehicle_firetruck", 400, 300},
    {"vehicle_police", 400, 300}, {"vehicle_boat", 400, 300}, {"vehicle_helicopter", 400, 300},
    {"stand_light", 400, 800},
    // mission selection
    {"missionselect_background", 1920, 1080}, {"mission_house", 480, 360}, {"mission_office", 480, 360},
    {"mission_bank", 480, 360}, {"mission_jewel", 480, 360}, {"mission_pony", 480, 360},
    {"mission_clean", 480, 360}, {"mission_helifire", 480, 360}, {"mission_helirescue", 480, 360},
    // loading
    {"loading_background", 1920, 1080}, {"loading_wheel", 240, 240}, {"load_failed", 1000, 600},
    // the workshop hub and the driving run's pickers
    {"mode_day", 480, 360}, {"mode_sunset", 480, 360}, {"mode_night", 480, 360}, {"mode_wash", 480, 360},
    {"mode_shadow", 480, 360}, {"mode_drive", 480, 360}, {"slot_wrapped", 480, 360}, {"level_flat", 480, 360},
    {"level_hilly", 480, 360}, {"level_bumpy", 480, 360},
    // driving run
    {"car_body", 400, 200}, {"car_body_blue", 400, 200}, {"wheel", 100, 100}, {"carrier_truck", 900, 320}, {"carrier_bed", 680, 80},
    {"road_flat", 400, 300}, {"road_up", 400, 300}, {"road_down", 400, 300}, {"bump", 240, 70},
    {"crate", 120, 120}, {"plank", 320, 40}, {"oil_drum", 100, 140}, {"clay_pot", 110, 120},
    {"coin", 80, 80}, {"fuel_can", 90, 110}, {"pedal_gas", 180, 260}, {"pedal_brake", 240, 180},
    {"button_pause", 150, 150}, {"panel_pause", 800, 600}, {"panel_win", 1000, 700}, {"panel_lost", 1000, 700},
    {"award_popup", 500, 500}, {"distance_frame", 800, 80}, {"distance_fill", 800, 80},
    {"finish_flag", 200, 320}, {"cloud_1", 360, 180}, {"cloud_2", 300, 150}, {"cloud_3", 440, 200},
    {"bg_far_hills", 1920, 540}, {"bg_near_town", 1920, 540}, {"dust_puff", 96, 96}, {"smoke_puff", 96, 96},
    {"confetti_pink", 64, 64}, {"confetti_yellow", 64, 64}, {"confetti_blue", 64, 64}, {"confetti_green", 64, 64},
    {"rope_segment", 64, 24},
    // the driving run at dusk and at night
    {"street_lamp", 160, 440}, {"lamp_glow", 320, 320}, {"headlight_beam", 480, 200}, {"moon", 240, 240},
    {"tint_square", 64, 64},
    // fire-truck missions
    {"fire_station", 700, 560}, {"station_bell", 120, 140}, {"firefighter", 200, 240},
    {"firetruck_body", 500, 220}, {"firetruck_body_burned", 500, 220}, {"firetruck_window", 120, 70},
    {"firetruck_window_broken", 120, 70}, {"firetruck_ladder_section", 60, 50}, {"firetruck_nozzle", 160, 60},
    {"firetruck_basket", 200, 90}, {"firetruck_turntable", 120, 60},
    {"water_tank", 120, 160}, {"water_tank_fill", 100, 140}, {"house_floor", 900, 800}, {"house_roof", 1000, 320},
    {"office_floor", 900, 800}, {"office_roof", 1000, 320}, {"flame", 100, 140}, {"water_pickup", 90, 110},
    {"bridge_half", 400, 80},
    // police missions
    {"police_car_body", 400, 200}, {"police_card", 140, 170}, {"police_card_filled", 140, 170},
    {"police_card_thief", 120, 120}, {"police_cone", 80, 100}, {"police_glow", 300, 300},
    {"police_house", 500, 500}, {"police_lamp", 140, 420}, {"police_ledge", 800, 200}, {"police_plain", 100, 100},
    {"police_shop", 600, 500}, {"police_star", 60, 60}, {"police_tree", 260, 380}, {"thief_arm", 40, 70},
    {"thief_bag", 120, 120}, {"thief_body", 200, 200}, {"thief_caught", 160, 160}, {"thief_leg", 60, 80},
    {"thief_mouth_closed", 60, 30}, {"thief_mouth_open", 60, 30}, {"bank_alarm", 100, 100},
    {"bank_front", 1000, 800}, {"bank_glow", 300, 300}, {"bank_hall", 1920, 1080}, {"bank_vault_door", 500, 500},
    {"bank_wall", 240, 260}, {"bank_wall_broken", 300, 300}, {"jewel_bomb", 100, 100}, {"jewel_case", 300, 280},
    {"jewel_clerk", 180, 260}, {"jewel_crown", 120, 100}, {"jewel_dizzy", 200, 80}, {"jewel_fade", 400, 400},
    {"jewel_glass_0", 300, 280}, {"jewel_glass_1", 300, 280}, {"jewel_glass_2", 300, 280},
    {"jewel_glass_3", 300, 280}, {"jewel_glass_4", 300, 280}, {"jewel_piece", 120, 120},
    {"jewel_piece_half", 70, 120}, {"jewel_rope", 30, 600}, {"jewel_shop", 1920, 1080}, {"jewel_stand", 200, 300},
    {"jewel_stand_crack_1", 200, 300}, {"jewel_stand_crack_2", 200, 300}, {"jewel_stand_crack_3", 200, 300},
    // the car wash
    {"wash_bay", 1920, 1080}, {"wash_car_police", 1100, 580}, {"wash_car_yellow", 1100, 580},
    {"wash_tyre", 220, 220}, {"wash_dirt", 1100, 580}, {"wash_foam", 150, 150}, {"wash_soap", 260, 180},
    {"wash_pump", 300, 300}, {"wash_drop", 40, 40}, {"wash_sparkle", 160, 160},
    // the truck wash
    {"wash_truck_soot", 500, 220}, {"wash_truck_mud", 500, 220}, {"wash_truck_cracks", 120, 70},
    {"wash_foam_gun", 320, 200}, {"wash_brush", 160, 440}, {"wash_bubble", 64, 64},
    // the pony rescue
    {"river_water", 1920, 360}, {"river_bank", 1920, 400}, {"river_rock", 260, 180}, {"pony", 240, 200},
    {"rope_loop", 140, 140}, {"boat_left", 200, 200}, {"boat_right", 200, 200}, {"boat_forward", 200, 200},
    {"button_pull", 240, 240}, {"emoji_heart", 100, 100}, {"emoji_oh", 100, 100},
    // the jail
    {"jail_background", 1920, 1080}, {"jail_cage", 720, 440}, {"jail_badge", 220, 220},
    {"jail_card_back", 170, 230}, {"jail_card_face", 170, 230}, {"jail_star", 48, 48},
    // the river clean-up
    {"river_boat", 500, 260}, {"river_arm", 40, 280}, {"river_net", 160, 140}, {"river_water_sad", 1920, 540},
    {"river_water_happy", 1920, 540}, {"clean_bank", 1920, 200}, {"river_fish", 160, 100},
    {"river_fish_sad", 160, 100}, {"trash_bottle", 80, 140}, {"trash_can", 90, 120}, {"trash_bag", 130, 130},
    {"trash_paper", 110, 100}, {"trash_box", 120, 110}, {"river_bin_plastic", 240, 280},
    {"river_bin_metal", 240, 280}, {"river_bin_paper", 240, 280}, {"river_tray", 1500, 160},
    {"river_transition", 1920, 1080}, {"river_stink", 100, 80}, {"river_duck", 200, 160},
    {"river_reeds", 220, 300},
    // the helicopter
    {"heli_body", 400, 300}, {"heli_rotor", 360, 40}, {"heli_tail_rotor", 60, 60}, {"heli_ladder", 100, 400},
    {"heli_pad", 500, 120}, {"heli_up", 200, 200}, {"heli_down", 200, 200}, {"heli_spray", 240, 240},
    {"heli_help", 240, 240},
    // the shadow puzzle
    {"shadow_workshop", 1920, 1080}, {"shadow_tray", 560, 700}, {"shadow_truck", 1040, 620},
    {"shadow_wheel", 180, 180}, {"shadow_wheel_dark", 180, 180}, {"shadow_ladder", 640, 90},
    {"shadow_ladder_dark", 640, 90}, {"shadow_siren", 220, 120}, {"shadow_siren_dark", 220, 120},
    {"shadow_door", 160, 280}, {"shadow_door_dark", 160, 280}, {"shadow_bucket", 160, 170},
    {"shadow_bucket_dark", 160, 170},
    // the vehicle assembly
    {"asm_chassis", 396, 100}, {"asm_chassis_blue", 396, 100}, {"asm_roof", 220, 76}, {"asm_roof_blue", 220, 76}, {"asm_windows", 170, 54}, {"asm_headlight", 28, 28},
    {"asm_bumper", 40, 24}, {"asm_lamp", 170, 170}, {"asm_bumper_part", 240, 140}, {"asm_tray", 660, 620},
};

// What the loader draws: plain shapes, groups and gradients. Anything else is skipped by it.
const std::set<std::string, std::less<>> kDrawnElements = {
    "svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
    "linearGradient", "radialGradient", "stop"};

// The loader sniffs this many bytes for "<svg" before it agrees to read a file as SVG.
constexpr size_t kSniffBytes = 4095;

// Result of checkSvg. The size stays 0 x 0 when the viewBox is refused, so a caller that compares
// sizes fails as well as seeing the problem listed.
struct SvgCheck {
  std::vector<std::string> problems;
  int width = 0, height = 0;  // from the root's viewBox, when it has a good one
};

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes. Accepting ':' keeps a prefixed name such as xlink:href in one piece, which
// the ":href" test in checkSvg relies on.
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Attributes of one start tag (the text between '<name' and '>'); false when a quote is left open.
bool parseAttributes(std::string_view s, std::map<std::string, std::string>& out) {
  // Each pass reads one name, '=' and quoted value, then leaves i just past the closing quote.
  // Pairs read before a fault stay in out, so the caller can still check them.
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '/')) ++i;
    // Reached after trailing blanks or the '/' of a self-closing tag, which the loop above skips
    // like a space. That is a normal end, not a fault.
    if (i >= s.size()) break;
    size_t start = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    std::string name(s.substr(start, i - start));
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // Also catches a quote forgotten earlier in the tag. In width="4 height="4" the first value
    // runs on to become '4 height=', the next name read is 4, and a quote stands where '=' should
    // be.
    if (name.empty() || i >= s.size() || s[i] != '=') return false;
    ++i;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
    const char quote = s[i++];
    const size_t end = s.find(quote, i);
    // A '>' inside a value ends up here too: the caller cuts the tag at the first '>', so the
    // closing quote is no longer in s.
    if (end == std::string_view::npos) return false;
    // A repeated attribute overwrites the earlier value, so the checks see the last one.
    out[name] = std::string(s.substr(i, end - i));
    i = end + 1;
  }
  return true;
}

// Reads `text` the way the loader does (a tag ends at the first '>') and lists every reason it
// would not draw the picture as written.
SvgCheck checkSvg(const std::string& text) {
  // Problems are gathered rather than stopping at the first, so one run shows what is wrong with a
  // picture. Only an unclosed comment or tag ends the scan early, since nothing after it can be
  // split into tags.
  SvgCheck c;
  auto problem = [&c](std::string p) { c.problems.push_back(std::move(p)); };

  // The whole four-character "<svg" has to lie inside the window; one that straddles its end is
  // not found. An empty text is reported here as well.
  if (text.substr(0, kSniffBytes).find("<svg") == std::string::npos)
    problem("no \"<svg\" in the first 4095 bytes, so the loader does not take it for SVG");
  // A plain search of the whole text, so it catches an element, an attribute or a style property
  // alike. The word in an id or a comment counts too.
  if (text.find("filter") != std::string::npos) problem("mentions a filter, which the loader cannot draw");

  // Stack of the elements still open, innermost last. Closing tags are matched against its top.
  std::vector<std::string> open;
  // Ids defined and ids painted with. They are compared only after the scan, because a shape may
  // use a gradient that is defined further down.
  std::set<std::string> ids, urls;
  bool rootSeen = false, rootClosed = false;
  size_t pos = 0;
  // Each path through the body either moves pos past the markup it has handled or breaks out,
  // which is what makes the loop end.
  while ((pos = text.find('<', pos)) != std::string::npos) {
    // Comments come before the general tag handling because their real end is "-->", not the first
    // '>'.
    if (text.compare(pos, 4, "<!--") == 0) {
      const size_t end = text.find("-->", pos + 4);
      const size_t gt = text.find('>', pos + 4);
      if (end == std::string::npos) {
        problem("a comment is never closed");
        break;
      }
      const std::string_view body(text.data() + pos + 4, end - pos - 4);
      // In a well-behaved comment the first '>' is the last character of "-->", two past end. For
      // "<!-- a > b -->" starting at 0, end is 11 and gt is 7 instead of 13, so it is reported.
      if (gt != end + 2 || body.find('<') != std::string_view::npos)
        problem("a comment holds '<' or '>', which ends it early for the loader");
      // Resumes after the true end even when the comment was reported, so its contents do not
      // cause a string of further reports.
      pos = end + 3;
      continue;
    }
    const size_t gt = text.find('>', pos);
    if (gt == std::string::npos) {
      problem("a tag is never closed");
      break;
    }
    // The text between the angle brackets, without them. It is a view into text, so nothing is
    // copied and it is valid only while text lives.
    std::string_view tag(text.data() + pos + 1, gt - pos - 1);
    pos = gt + 1;
    // An XML declaration before the root is fine and is passed over without touching the stack of
    // open elements.
    if (tag.starts_with("?")) {
      if (rootSeen) problem("a processing instruction after the root element");
      continue;
    }
    // Comments were dealt with above, so what arrives here is a DOCTYPE, a CDATA section or the
    // like. Twelve characters are enough to recognise it in the report.
    if (tag.starts_with("!")) {
      problem("a declaration or data section the loader skips: <" + std::string(tag.substr(0, 12)) + "...>");
      continue;
    }
    if (tag.starts_with("/")) {
      std::string name(tag.substr(1));
      // XML allows blanks before the '>' of a closing tag, so they are dropped before the name is
      // compared.
      name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return std::isspace((unsigned char)ch); }),
                 name.end());
      // On a mismatch the stack is left as it is. For an svg holding an unclosed g, the closing
      // svg tag is reported as closing g, and g is reported again after the loop as never closed.
      if (open.empty() || open.back() != name) {
        problem("</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
      } else {
        open.pop_back();
        // The stack empties only when the outermost element closes. Any start tag after that is
        // reported as standing outside the root.
        if (open.empty()) rootClosed = true;
      }
      continue;
    }
    size_t n = 0;
    while (n < tag.size() && isNameChar(tag[n])) ++n;
    const std::string name(tag.substr(0, n));
    // Taken from the last character of the tag, so it holds with or without a blank before the
    // '/'.
    const bool selfClosing = tag.ends_with("/");
    if (rootClosed) problem("<" + name + "> after the root element");
    // The first start tag is treated as the root whatever its name, so the root checks below still
    // run on it and rootSeen is set.
    if (!rootSeen && name != "svg") problem("the root element is <" + name + ">, not <svg>");
    if (!kDrawnElements.contains(name)) problem("<" + name + "> is not drawn by the loader");

    std::map<std::string, std::string> attrs;
    // The checks below still run after a broken attribute, on whatever was parsed before the
    // fault.
    if (!parseAttributes(tag.substr(n), attrs)) problem("<" + name + "> has a broken attribute");
    // The loader reads a gradient's coordinates as pixels unless they are percentages, even in
    // the default bounding-box units, so a "0 to 1" gradient shows only its last colour.
    if ((name == "linearGradient" || name == "radialGradient") && attrs["gradientUnits"] != "userSpaceOnUse")
      for (const char* k : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"})
        if (auto it = attrs.find(k); it != attrs.end() && !it->second.ends_with("%"))
          problem("<" + name + "> " + k + "=\"" + it->second + "\" is not a percentage");
    // The gradient test above may have added an empty gradientUnits entry through operator[]; it
    // matches none of these checks, so it does no harm.
    for (const auto& [key, value] : attrs) {
      if (key == "class") problem("<" + name + "> uses a style class");
      // Covers both the plain and the prefixed spelling. A reference within the same file, such as
      // "#a", is reported as well.
      if (key == "href" || key.ends_with(":href")) problem("<" + name + "> refers to another file or element");
      if (key == "id") ids.insert(value);
      // A value may hold several references, as a style attribute with both fill and stroke does,
      // so the search goes on after each one. For "url(#g)" u is 0 and close is 6, which gives the
      // two characters "#g", and "g" is stored. Without a closing bracket the rest of the value is
      // taken.
      for (size_t u = value.find("url("); u != std::string::npos; u = value.find("url(", u + 4)) {
        const size_t close = value.find(')', u);
        const std::string ref = value.substr(u + 4, close == std::string::npos ? std::string::npos : close - u - 4);
        if (!ref.starts_with("#"))
          problem("<" + name + "> paints with an outside reference " + ref);
        else
          urls.insert(ref.substr(1));
      }
    }

    // Runs once, for the first start tag. The attributes are those just parsed, and an absent one
    // reads as an empty string, which fails the comparison it is used in.
    if (!rootSeen) {
      rootSeen = true;
      if (attrs["xmlns"] != "http://www.w3.org/2000/svg") problem("the root has no SVG namespace");
      int x = -1, y = -1, w = 0, h = 0;
      char tail = 0;
      // The reference stays valid although attrs["width"] below may insert an entry: a std::map
      // does not move its elements.
      const std::string& vb = attrs["viewBox"];
      // The extra %c catches anything left after the fourth number. "0 0 40 20" converts 4 items
      // and passes, "0 0 40 20.5" converts 5 because '.' lands in tail, and "0 0 40" converts 3.
      // The blank before %c lets trailing spaces through.
      if (std::sscanf(vb.c_str(), "%d %d %d %d %c", &x, &y, &w, &h, &tail) != 4 || x != 0 || y != 0 || w <= 0 ||
          h <= 0) {
        problem("the root's viewBox \"" + vb + "\" is not \"0 0 width height\" in whole pixels");
      } else {
        // Set before the width and height attributes are compared, so a file where only those
        // differ still returns the viewBox size.
        c.width = w;
        c.height = h;
        // Compared as text: "40px", "40.0" or a missing attribute all count as different from
        // "40".
        if (attrs["width"] != std::to_string(w) || attrs["height"] != std::to_string(h))
          problem("width/height \"" + attrs["width"] + "\" x \"" + attrs["height"] + "\" differ from the viewBox " +
                  std::to_string(w) + " x " + std::to_string(h));
      }
    }
    // A self-closing element has no closing tag to pop it, so it must not go on the stack.
    if (!selfClosing) open.push_back(name);
  }
  if (!rootSeen) problem("no root element");
  // Names only the innermost element left open, not the whole stack.
  if (!open.empty()) problem("<" + open.back() + "> is never closed");
  // urls is a set, so an id used by many shapes but defined nowhere is reported once.
  for (const std::string& u : urls)
    if (!ids.contains(u)) problem("url(#" + u + ") names nothing in the file");
  return c;
}

// Each entry starts on a new line, so the list can follow straight after a file name. An empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// One test per row of kMenuSprites, so a bad picture fails under its own name and does not hide
// the others.
class MenuSprite : public ::testing::TestWithParam<SpriteEntry> {};

// Judges the file by its text alone, through checkSvg; nothing is rasterised here.
TEST_P(MenuSprite, IsAnSvgTheLoaderDrawsAtItsNaturalSize) {
  const SpriteEntry& s = GetParam();
  const std::filesystem::path file = std::filesystem::path(rt::assetDir()) / "sprites" / (std::string(s.name) + ".svg");
  // Binary mode keeps the bytes as they are on disk. Line-end translation would shift the count
  // for the 4095-byte window.
  std::ifstream in(file, std::ios::binary);
  // Stops here when the file cannot be opened; going on would only add misleading reports about an
  // empty text.
  ASSERT_TRUE(in) << "missing sprite " << file;
  std::stringstream text;
  text << in.rdbuf();

  const SvgCheck c = checkSvg(text.str());
  EXPECT_TRUE(c.problems.empty()) << file << ":" << joined(c.problems);
  EXPECT_EQ(c.width, s.width) << file;
  EXPECT_EQ(c.height, s.height) << file;
}

// The last argument names each test after its sprite rather than by index, so one picture can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Art, MenuSprite, ::testing::ValuesIn(kMenuSprites),
                         [](const ::testing::TestParamInfo<SpriteEntry>& info) { return std::string(info.param.name); });

// A picture rasterised by the game's loader at its natural size, as 8-bit RGBA.
struct Raster {
  // Both stay 0 and rgba stays empty when loading or converting fails. The constructor reports
  // nothing, so users must check the width before reading pixels.
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  explicit Raster(const std::string& name) {
    const std::string file = rt::assetDir() + "/sprites/" + name + ".svg";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    // RGBA32 is SDL's name for the order R, G, B, A in memory on any byte order, so index 3 of a
    // pixel is its alpha everywhere.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is tested, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(loaded);
    if (!s) return;
    width = s->w;
    height = s->h;
    // The cast comes first so the product is computed in size_t rather than int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4. The
    // copy has no padding, and at() counts on that.
    for (int y = 0; y < height; ++y)
      std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, width * 4,
                  rgba.data() + static_cast<size_t>(y) * width * 4);
    SDL_FreeSurface(s);
  }
  // Points at the four bytes of one pixel. There is no range check: x must be below width and y
  // below height.
  const uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Rows where column `xa` of a (from row `ya`) and column `xb` of b (from row `yb`) differ
// plainly in colour or cover, over `rows` rows.
int differingRows(const Raster& a, int xa, int ya, const Raster& b, int xb, int yb, int rows) {
  // The caller must keep ya + rows and yb + rows within the two heights, since at() does not
  // check.
  int n = 0;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* p = a.at(xa, ya + i);
    const uint8_t* q = b.at(xb, yb + i);
    for (int c = 0; c < 4; ++c) {
      // The bytes are promoted to int before the subtraction, so 10 against 200 gives 190 and does
      // not wrap. A difference of exactly 48 still passes. Channel 3 is alpha, so an opaque pixel
      // beside a clear one counts even when their colours agree.
      if (std::abs(p[c] - q[c]) > 48) {
        ++n;
        // A row counts once however many of its channels differ, so the result never exceeds rows.
        break;
      }
    }
  }
  return n;
}

// Pictures laid side by side: the right edge of `left` (lowered by `drop` px) runs on into
// the left edge of `right`.
struct Seam {
  // Sprite names as in the table above, without folder or extension; Raster adds both.
  const char* left;
  const char* right;
  int drop;  // how far the right picture sits above the left one, in px (negative: below)
};

void PrintTo(const Seam& s, std::ostream* os) { *os << s.left << " | " << s.right; }

class SpriteSeam : public ::testing::TestWithParam<Seam> {};

// Compares the last pixel column of the left picture with the first column of the right one, over
// the rows where the two overlap.
TEST_P(SpriteSeam, TheEdgesMeetWithoutAStep) {
  const Seam& s = GetParam();
  const Raster a(s.left), b(s.right);
  // These two must come first: with an empty raster the column a.width - 1 would be -1 and the
  // read would fall outside the buffer.
  ASSERT_GT(a.width, 0) << s.left;
  ASSERT_GT(b.width, 0) << s.right;
  // The overlap below is worked out from a.height alone, so it holds for both pictures only when
  // they are equally tall.
  ASSERT_EQ(a.height, b.height);
  // Neighbouring columns of one smooth picture differ in a few rows at most, where an
  // outline crosses at a slant; a seam differs all along a cut shape or a shifted band.
  const int rows = a.height - std::abs(s.drop);
  // Skips the rows at the top of one picture that have no neighbour in the other. With 300 rows
  // and a drop of 100, rows 0 to 199 of the left meet rows 100 to 299 of the right. With -100 it
  // is the left that starts at row 100.
  const int bad = differingRows(a, a.width - 1, std::max(0, -s.drop), b, 0, std::max(0, s.drop), rows);
  // Allows 2 percent, rounded down: 4 rows out of 200, 10 out of 540. Below 50 rows the allowance
  // is 0, so the 24-row rope must match in every row.
  EXPECT_LE(bad, rows / 50) << bad << " of " << rows << " rows differ across the seam";
}

// A picture paired with itself is one laid in a repeating strip. The road pieces are paired in
// both orders, into a slope and out of it, with the drop that lines up their surfaces.
INSTANTIATE_TEST_SUITE_P(Art, SpriteSeam,
                         ::testing::Values(Seam{"bg_far_hills", "bg_far_hills", 0},
                                           Seam{"bg_near_town", "bg_near_town", 0},
                                           Seam{"road_flat", "road_flat", 0}, Seam{"road_flat", "road_up", 100},
                                           Seam{"road_up", "road_flat", 0}, Seam{"road_flat", "road_down", 0},
                                           Seam{"road_down", "road_flat", -100},
                                           Seam{"rope_segment", "rope_segment", 0}),
                         [](const ::testing::TestParamInfo<Seam>& info) {
                           // Both names are needed to tell the tests apart, since road_flat is the
                           // left picture of several. Making the first a std::string is what lets
                           // + join the pieces.
                           return std::string(info.param.left) + "_to_" + info.param.right;
                         });

// The check itself: a sound picture passes, and each kind of fault is reported.
TEST(SvgCheck, PassesASoundPictureAndReportsEachFault) {
  // An opened root that most cases add to, so each of them differs from a sound picture in little
  // more than its own fault. The ~ in the raw string delimiter is needed in these texts because
  // some contain a bracket followed by a quote, as in url(#g)", which would end a plain raw
  // string.
  const std::string head = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" width="40" height="20">)~";
  const std::string good = head +
                           R"~(<!-- a pill --><defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)~"
                           R"~(<stop offset="0%" stop-color="#fff"/>)~"
                           R"~(</linearGradient></defs><g><rect x="2" y="2" width="36" height="16" rx="8" )~"
                           R"~(fill="url(#g)" stroke="#000"/></g></svg>)~";
  // The XML declaration in front checks that a processing instruction before the root is accepted.
  const SvgCheck ok = checkSvg("<?xml version=\"1.0\"?>\n" + good);
  EXPECT_TRUE(ok.problems.empty()) << joined(ok.problems);
  EXPECT_EQ(ok.width, 40);
  EXPECT_EQ(ok.height, 20);

  struct Bad {
    const char* what;
    std::string text;
    // Only this piece has to appear, so a case may raise other reports too. The filter case, for
    // one, also reports that #blur names nothing.
    const char* reported;  // a piece of the expected report
  };
  // A new rule in checkSvg needs a row here, with a piece of text that its own message contains
  // and that the case's other messages preferably do not.
  const Bad cases[] = {
      {"empty file", "", "4095"},
      {"svg tag too late", std::string(5000, ' ') + good, "4095"},
      {"no viewBox", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)~", "viewBox"},
      {"viewBox off the origin",
       R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="5 0 40 20" width="40" height="20"></svg>)~", "viewBox"},
      {"size differs from viewBox",
       R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" width="80" height="20"></svg>)~", "differ"},
      {"no namespace", R"~(<svg viewBox="0 0 40 20" width="40" height="20"></svg>)~", "namespace"},
      {"text", head + "<text x=\"1\" y=\"9\">Hi</text></svg>", "<text>"},
      {"embedded image", head + R"~(<image href="data:image/png;base64,AAAA" width="4" height="4"/></svg>)~", "<image>"},
      {"filter", head + R"~(<rect width="4" height="4" filter="url(#blur)"/></svg>)~", "filter"},
      {"style class", head + R"~(<rect class="red" width="4" height="4"/></svg>)~", "class"},
      {"style sheet", head + "<style>rect{fill:red}</style></svg>", "<style>"},
      {"outside reference", head + R"~(<rect width="4" height="4" fill="url(other.svg#g)"/></svg>)~", "outside"},
      {"gradient in fractions",
       head + R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"/></defs></svg>)~", "y2=\"1\""},
      {"missing gradient", head + R"~(<rect width="4" height="4" fill="url(#nowhere)"/></svg>)~", "#nowhere"},
      {"use of another element", head + R"~(<use href="#a"/></svg>)~", "<use>"},
      {"unclosed group", head + "<g><rect width=\"4\" height=\"4\"/></svg>", "closes <g>"},
      {"never closed", head + "<g>", "never closed"},
      {"broken attribute", head + R"~(<rect width="4 height="4"/></svg>)~", "broken attribute"},
      {"'>' in a comment", head + "<!-- a > b --></svg>", "comment"},
      {"not the root", R"~(<g/>)~", "root element is <g>"},
  };
  for (const Bad& b : cases) {
    const SvgCheck c = checkSvg(b.text);
    // EXPECT rather than ASSERT, so the remaining cases still run after one fails. The message
    // shows the full list of reports that was searched.
    EXPECT_NE(joined(c.problems).find(b.reported), std::string::npos)
        << b.what << ": expected a report about \"" << b.reported << "\", got:" << joined(c.problems);
  }
}

}  // namespace
