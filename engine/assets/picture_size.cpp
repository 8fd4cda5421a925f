/*
 * Finds the size of a sprite's picture from the first bytes of its file. readPictureSize picks the
 * file, loads its start with readHead and passes the bytes to svgPixelSize or pngPixelSize. For an
 * SVG, rootTag finds the root element, attributesOf cuts out its size attributes, and pixelLength
 * or viewBoxSize turns them into numbers. No state is kept between calls, and a size that cannot
 * be found comes back as nullopt.
 */
#include "engine/assets/picture_size.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/std_compat.h"

namespace eng {

namespace {

// The root element is near the start of any picture we draw; nothing past this is read.
constexpr size_t kHeadBytes = 64 * 1024;

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A positive number at the start of `s`; the rest of `s` after it in `rest`.
std::optional<float> leadingNumber(std::string_view s, std::string_view& rest) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  float v = 0;
  // The sign is left to the callers: pixelLength refuses zero and negative lengths, while
  // viewBoxSize accepts a negative min-x or min-y.
  const auto [end, ec] = compat::fromChars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  rest = s.substr(static_cast<size_t>(end - s.data()));
  return v;
}

// A length in pixels: "400", "400px", " 400 ". Another unit (%, em, mm, ...) is none.
std::optional<float> pixelLength(std::string_view s) {
  std::string_view rest;
  const std::optional<float> v = leadingNumber(s, rest);
  if (!v || *v <= 0) return std::nullopt;
  // The unit has to touch the number: "400px" leaves "px", which is cut to nothing and accepted,
  // but "400 px" leaves " px", which does not match here and ends as nullopt, like the "%" of
  // "50%".
  if (rest.substr(0, 2) == "px") rest.remove_prefix(2);
  while (!rest.empty() && space(rest.front())) rest.remove_prefix(1);
  return rest.empty() ? v : std::nullopt;
}

// viewBox="min-x min-y width height" (spaces or commas between).
std::optional<vec2> viewBoxSize(std::string_view s) {
  float n[4];
  for (float& x : n) {
    while (!s.empty() && (space(s.front()) || s.front() == ',')) s.remove_prefix(1);
    std::string_view rest;
    const std::optional<float> v = leadingNumber(s, rest);
    if (!v) return std::nullopt;
    x = *v;
    s = rest;
  }
  while (!s.empty() && (space(s.front()) || s.front() == ',')) s.remove_prefix(1);
  // Text left after the fourth number refuses the whole viewBox. "0 0 32,16" gives 32 by 16; the
  // origin is parsed only to get past it.
  if (!s.empty() || n[2] <= 0 || n[3] <= 0) return std::nullopt;
  return vec2(n[2], n[3]);
}

// The attributes of the start tag that begins at `tag` (just past "<svg").
struct Attributes {
  std::optional<std::string_view> width, height, viewBox;
  bool closed = false;  // the tag's '>' was found
};

// Takes name, equals sign and quoted value in turn. A quoted value is jumped over whole, so a '>'
// inside it does not end the tag. Malformed or cut-off text returns with closed still false, which
// svgPixelSize reports before it uses any size.
Attributes attributesOf(std::string_view tag) {
  Attributes a;
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size()) break;
    if (tag[i] == '>' || tag[i] == '/') {
      a.closed = tag[i] == '>' || (i + 1 < tag.size() && tag[i + 1] == '>');
      return a;
    }
    const size_t nameStart = i;
    while (i < tag.size() && !space(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
    const std::string_view name = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;  // an attribute without a value
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return a;
    const char quote = tag[i++];
    const size_t end = tag.find(quote, i);
    if (end == std::string_view::npos) return a;
    const std::string_view value = tag.substr(i, end - i);
    i = end + 1;
    if (name == "width") a.width = value;
    if (name == "height") a.height = value;
    if (name == "viewBox") a.viewBox = value;
  }
  return a;
}

// Where the root <svg> start tag's attributes begin, past comments, the XML declaration and
// a doctype; npos when there is none.
size_t rootTag(std::string_view text) {
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view at = text.substr(i);
    // Has to come before the "<!" test, which a comment would match too: its text may hold a '>',
    // and the search would then go on inside the comment.
    if (at.substr(0, 4) == "<!--") {
      const size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 3;
    } else if (at.substr(0, 2) == "<?" || at.substr(0, 2) == "<!") {
      const size_t end = text.find('>', i);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 1;
    } else {
      // The first element is the root: it has to be <svg ...>.
      if (at.substr(0, 4) != "<svg" || at.size() < 5 || !(space(at[4]) || at[4] == '>' || at[4] == '/'))
        return std::string_view::npos;
      return i + 4;
    }
  }
  return std::string_view::npos;
}

std::string readHead(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Taken before the read, because a file shorter than the buffer sets the stream's fail bit
  // although all of it arrived.
  ok = static_cast<bool>(in);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

}  // namespace

std::optional<vec2> svgPixelSize(std::string_view text, std::string* fault) {
  auto none = [&](const char* why) -> std::optional<vec2> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  const size_t at = rootTag(text);
  if (at == std::string_view::npos) return none("it does not begin with an <svg> element");
  const Attributes a = attributesOf(text.substr(at));
  if (!a.closed) return none("its <svg> element does not end");
  const std::optional<float> w = a.width ? pixelLength(*a.width) : std::nullopt;
  const std::optional<float> h = a.height ? pixelLength(*a.height) : std::nullopt;
  // Both lengths have to be usable; one alone is not combined with the viewBox. A width of "100%"
  // and a height of "50" with the viewBox "0 0 32 16" give 32 by 16.
  if (w && h) return vec2(*w, *h);
  if (a.viewBox)
    if (const std::optional<vec2> box = viewBoxSize(*a.viewBox)) return box;
  return none("its <svg> element gives neither a width and height in pixels nor a viewBox");
}

std::optional<vec2> pngPixelSize(std::string_view b) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature 8 bytes, chunk length 4, chunk type 4, width 4, height 4: 24 bytes cover the indexes
  // read below.
  if (b.size() < 24) return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(b[i]) != kSignature[i]) return std::nullopt;
  if (b.substr(12, 4) != "IHDR") return std::nullopt;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 00 00 01 90 makes v 0, 0, 1 and then 256 + 144 = 400.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  const uint32_t w = u32(16), h = u32(20);
  if (w == 0 || h == 0) return std::nullopt;
  return vec2(static_cast<float>(w), static_cast<float>(h));
}

std::optional<PictureSize> readPictureSize(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (const char* ext : {".svg", ".png"}) {
    const std::string path = folder + "/" + name + ext;
    // The first file that exists decides, even when it gives no size: an unusable .svg returns its
    // fault and the .png beside it is not tried. With ec the check does not throw, and a failed
    // one counts as no file.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    PictureSize out;
    out.file = path;
    bool ok = false;
    const std::string head = readHead(path, ok);
    if (!ok) {
      out.fault = "it cannot be read";
    } else if (ext == std::string_view(".svg")) {
      out.pixels = svgPixelSize(head, &out.fault);
    } else {
      out.pixels = pngPixelSize(head);
      if (!out.pixels) out.fault = "its header is not a PNG header";
    }
    return out;
  }
  return std::nullopt;
}

}  // namespace eng
