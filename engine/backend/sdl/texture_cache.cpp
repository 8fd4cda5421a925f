#include "engine/backend/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <sstream>

#include "engine/core/asset_name.h"
#include "engine/core/log.h"
#include "engine/backend/sdl/quad_batch.h"
#include "engine/backend/sdl/raster_disk_cache.h"

namespace eng {

namespace {

SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s, bool smooth) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, fullyOpaque(s) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);  // see quad_batch.h
  SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

// A surface filled by a function of the pixel position, in RGBA8888.
template <class F>
SDL_Surface* makeSurface(int w, int h, F&& colourAt) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = colourAt(x, y);
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  return s;
}

// A number of an SVG length: plain or in px; false for other units.
bool svgLength(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !(out > 0)) return false;
  const std::string unit(end);
  return unit.empty() || unit == "px";
}

// The root element's start tag of an SVG text: where it begins and ends (one past its '>').
bool rootTag(const std::string& svg, size_t& begin, size_t& end) {
  for (size_t at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 1)) {
    const char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
    if (next != '>' && next != '/' && !std::isspace(static_cast<unsigned char>(next))) continue;
    char quote = 0;
    for (size_t i = at + 4; i < svg.size(); ++i) {
      const char c = svg[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        begin = at;
        end = i + 1;
        return true;
      }
    }
    return false;
  }
  return false;
}

struct Attribute {
  std::string name, value, text;  // text: the attribute as written, with its leading space
};

// The attributes of a start tag's text between "<svg" and its closing '>' or "/>".
bool attributesOf(const std::string& inner, std::vector<Attribute>& out) {
  size_t i = 0;
  while (true) {
    const size_t first = i;
    while (i < inner.size() && std::isspace(static_cast<unsigned char>(inner[i]))) ++i;
    if (i >= inner.size() || inner[i] == '/') return true;
    const size_t nameAt = i;
    while (i < inner.size() && inner[i] != '=' && !std::isspace(static_cast<unsigned char>(inner[i]))) ++i;
    Attribute a;
    a.name = inner.substr(nameAt, i - nameAt);
    while (i < inner.size() && std::isspace(static_cast<unsigned char>(inner[i]))) ++i;
    if (i >= inner.size() || inner[i] != '=') return false;
    ++i;
    while (i < inner.size() && std::isspace(static_cast<unsigned char>(inner[i]))) ++i;
    if (i >= inner.size() || (inner[i] != '"' && inner[i] != '\'')) return false;
    const char quote = inner[i++];
    const size_t close = inner.find(quote, i);
    if (close == std::string::npos) return false;
    a.value = inner.substr(i, close - i);
    i = close + 1;
    a.text = inner.substr(first, i - first);
    out.push_back(std::move(a));
  }
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

// The SVG text of a part of a picture, `width` x `height` pixels: its root's view box
// narrowed to the part and stretched over those pixels. Empty when the root's size is not
// plain enough to narrow (units other than px, a view box of another shape than the
// picture's size).
std::string TextureCache::partSvg(const std::string& svg, const PicturePart& part, int width, int height) {
  size_t begin = 0, end = 0;
  if (!rootTag(svg, begin, end)) return {};
  const size_t innerEnd = svg[end - 2] == '/' ? end - 2 : end - 1;
  std::vector<Attribute> attributes;
  if (!attributesOf(svg.substr(begin + 4, innerEnd - (begin + 4)), attributes)) return {};
  double w = 0, h = 0, box[4] = {0, 0, 0, 0};
  bool hasW = false, hasH = false, hasBox = false;
  std::string kept;
  for (const Attribute& a : attributes) {
    if (a.name == "width") {
      if (!(hasW = svgLength(a.value, w))) return {};
    } else if (a.name == "height") {
      if (!(hasH = svgLength(a.value, h))) return {};
    } else if (a.name == "viewBox") {
      std::string v = a.value;
      std::replace(v.begin(), v.end(), ',', ' ');
      std::istringstream in(v);
      hasBox = static_cast<bool>(in >> box[0] >> box[1] >> box[2] >> box[3]) && box[2] > 0 && box[3] > 0;
      if (!hasBox) return {};
    } else if (a.name == "preserveAspectRatio" || a.name == "x" || a.name == "y") {
      // replaced below, or meaningless on the root
    } else {
      kept += a.text;
    }
  }
  if (!hasBox) {
    if (!hasW || !hasH) return {};
    box[2] = w;
    box[3] = h;
  } else if (hasW && hasH && std::abs(w * box[3] - h * box[2]) > 1e-3 * w * box[3]) {
    return {};  // the view box is fitted into another shape: left to the rasteriser whole
  }
  const double x0 = box[0] + box[2] * part.left, y0 = box[1] + box[3] * (1.0 - part.top);
  const double pw = box[2] * (part.right - part.left), ph = box[3] * (part.top - part.bottom);
  if (!(pw > 0) || !(ph > 0)) return {};
  return svg.substr(0, begin) + "<svg" + kept + " width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"" + number(x0) + " " + number(y0) + " " + number(pw) + " " +
         number(ph) + "\" preserveAspectRatio=\"none\"" + svg.substr(innerEnd);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string spriteFolder)
    : renderer_(renderer), folder_(std::move(spriteFolder)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    maxSize_ = std::min({kMaxBucket, info.max_texture_width, info.max_texture_height});
}

TextureCache::~TextureCache() {
  for (auto& [name, p] : pictures_)
    for (Raster& r : p.rasters) SDL_DestroyTexture(r.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  if (white_) SDL_DestroyTexture(white_);
}

namespace {

// kMinBucket * 2^(k/4), rounded, up to kMaxScale: 4, 5, 6, 7, 8, 10, ..., 256, 304, 362, 431, 512, ...
const std::vector<int>& ladder() {
  static const std::vector<int> sizes = [] {
    std::vector<int> v;
    for (int k = 0; v.empty() || v.back() < TextureCache::kMaxScale; ++k)
      v.push_back(std::min(TextureCache::kMaxScale,
                           static_cast<int>(std::lround(TextureCache::kMinBucket * std::exp2(k / 4.0)))));
    return v;
  }();
  return sizes;
}

constexpr float kStep = 1.18920712f;  // 2^(1/4), one step of the ladder

}  // namespace

int TextureCache::bucketFor(float pixels) {
  const std::vector<int>& sizes = ladder();
  const auto it = std::lower_bound(sizes.begin(), sizes.end(), pixels,
                                   [](int size, float wanted) { return static_cast<float>(size) < wanted; });
  return it == sizes.end() ? kMaxBucket : std::min(*it, kMaxBucket);
}

int TextureCache::stepBelow(float pixels) {
  const std::vector<int>& sizes = ladder();
  const auto it = std::upper_bound(sizes.begin(), sizes.end(), pixels,
                                   [](float wanted, int size) { return wanted < static_cast<float>(size); });
  return it == sizes.begin() ? kMinBucket : *std::prev(it);
}

TextureCache::Span TextureCache::spanFor(float drawn, float from, float to, int cap) {
  const int fresh = bucketFor(drawn);
  if (fresh <= cap) return {fresh, 0, fresh};
  if (drawn <= static_cast<float>(cap)) return {cap, 0, cap};  // whole at the screen's size: still at most a step sharper
  // Larger than the screen: at the ladder's step at or below the drawn size (and low enough
  // for what shows to fit in the cap, with a pixel to spare either side for rounding).
  const float shown = std::max(to - from, 1e-6f);
  return spanAt(std::min(stepBelow(std::min(drawn, static_cast<float>(cap - 2) / shown)), kMaxScale), from, to, cap);
}

TextureCache::Span TextureCache::spanAt(int scale, float from, float to, int cap) {
  scale = std::max(scale, 1);
  if (scale <= cap) return {scale, 0, scale};
  // A cap-long part with what shows in its middle, so that the picture may move or grow on
  // the screen by as much either way before the part needs making again.
  const float s0 = from * static_cast<float>(scale), s1 = to * static_cast<float>(scale);
  int start = static_cast<int>(std::floor(s0 - (static_cast<float>(cap) - (s1 - s0)) * 0.5f));
  start = std::clamp(start, 0, scale - cap);
  return {scale, start, cap};
}

bool TextureCache::serves(const Span& have, float sharpness, float fresh, float drawn, float from, float to) {
  constexpr float kSlack = 1e-3f;
  if (sharpness < std::min(fresh, drawn / kStep) * (1 - kSlack)) return false;  // too blurred
  if (sharpness > std::max(fresh, drawn * kSharperServes) * (1 + kSlack)) return false;
  return have.from() <= from + 1e-4f && have.to() >= to - 1e-4f;
}

vec2 TextureCache::fitted(const Picture& p, int w, int h) const {
  if (!(p.size.x > 0 && p.size.y > 0)) return {static_cast<float>(w), static_cast<float>(h)};
  const float s = std::min(static_cast<float>(w) / p.size.x, static_cast<float>(h) / p.size.y);
  return p.size * s;
}

size_t TextureCache::textureCount() const {
  size_t n = 0;
  for (const auto& [name, p] : pictures_) n += p.rasters.size();
  return n;
}

size_t TextureCache::textureBytes() const {
  size_t bytes = 0;
  for (const auto& [name, p] : pictures_)
    for (const Raster& r : p.rasters) {
      int w = 0, h = 0;
      if (SDL_QueryTexture(r.texture, nullptr, nullptr, &w, &h) == 0) bytes += static_cast<size_t>(w) * h * 4;
    }
  return bytes;
}

SDL_Texture* TextureCache::placeholder() {
  if (!placeholder_) {
    constexpr int kCells = 8, kCell = 8;
    SDL_Surface* s = makeSurface(kCells * kCell, kCells * kCell, [](int x, int y) {
      return ((x / kCell + y / kCell) % 2) ? SDL_Color{255, 255, 255, 255} : SDL_Color{255, 0, 255, 255};
    });
    if (s) {
      placeholder_ = textureFrom(renderer_, s, false);
      SDL_FreeSurface(s);
    }
  }
  return placeholder_;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    SDL_Surface* s = makeSurface(1, 1, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
    if (s) {
      white_ = textureFrom(renderer_, s, false);
      SDL_FreeSurface(s);
    }
  }
  return white_;
}

bool TextureCache::load(const std::string& name, Picture& p, Log& log) {
  // A name set at run time is held to the same rule as one in a scene file.
  if (const std::string fault = plainAssetNameFault(name); !fault.empty()) {
    log.error("Sprite picture \"" + name + "\" is not a plain name of " + folder_ + " (" + fault +
              "); drawing a placeholder");
    return false;
  }
  const std::string path = folder_ + "/" + name + ".svg";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.error("Sprite picture \"" + name + "\" is missing (" + path + "); drawing a placeholder");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  p.svg = text.str();
  return true;
}

void TextureCache::useDiskCache(const std::string& folder, uint64_t maxBytes) {
  disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder, maxBytes);
}

void TextureCache::setScreenSize(int width, int height) {
  screenW_ = std::max(0, width);
  screenH_ = std::max(0, height);
}

SDL_Texture* TextureCache::rasterise(Picture& p, const Span& x, const Span& y, const std::string& name, Log& log) {
  // A whole picture fits its bucket keeping its own shape; a part is stretched over exactly
  // its pixels, and is kept on disk under its own name and SVG text.
  const bool whole = x.whole() && y.whole();
  std::string partText;
  std::string diskName = name;
  if (!whole) {
    partText = partSvg(p.svg, {x.from(), x.to(), y.from(), y.to()}, x.length, y.length);
    diskName += "_part" + std::to_string(x.scale) + "x" + std::to_string(y.scale) + "_" + std::to_string(x.start) +
                "_" + std::to_string(y.start);
  }
  const std::string& svg = whole ? p.svg : partText;
  const int bw = whole ? x.scale : x.length, bh = whole ? y.scale : y.length;
  RasterDiskCache::Pixels kept;
  if (disk_ && disk_->load(diskName, svg, bw, bh, kept)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(kept.rgba.get(), kept.width, kept.height, 32, kept.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = s ? textureFrom(renderer_, s, true) : nullptr;
    if (s) SDL_FreeSurface(s);  // the pixels stay kept's
    if (t) {
      ++diskHits_;
      largestMade_ = std::max({largestMade_, kept.width, kept.height});
      return t;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  // Text that is no SVG at all is refused before the loader sees it.
  const bool isSvg = rw && IMG_isSVG(rw);
  SDL_Surface* s = isSvg ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* t = s ? textureFrom(renderer_, s, true) : nullptr;
  if (t && disk_) disk_->store(diskName, svg, bw, bh, s, log);
  if (t) largestMade_ = std::max({largestMade_, s->w, s->h});
  if (s) SDL_FreeSurface(s);
  ++rasters_;
  if (!t) {
    const std::string why = !isSvg ? "not an SVG picture" : IMG_GetError();
    log.error("Sprite picture \"" + name + "\" cannot be drawn (" + folder_ + "/" + name + ".svg: " + why +
              "); drawing a placeholder");
    p.failed = true;
    p.svg.clear();
  }
  return t;
}

SDL_Texture* TextureCache::get(const std::string& name, vec2 pixels, Log& log) {
  return get(name, pixels, PicturePart{}, log).texture;
}

PictureTexture TextureCache::get(const std::string& name, vec2 pixels, const PicturePart& asked, Log& log) {
  auto [it, added] = pictures_.try_emplace(name);
  Picture& p = it->second;
  if (added && !load(name, p, log)) p.failed = true;
  if (p.failed) return {placeholder(), {}};
  const int capW = screenW_ > 0 ? std::min(screenW_, maxSize_) : maxSize_;
  const int capH = screenH_ > 0 ? std::min(screenH_, maxSize_) : maxSize_;
  PicturePart shown{std::clamp(std::min(asked.left, asked.right), 0.0f, 1.0f),
                    std::clamp(std::max(asked.left, asked.right), 0.0f, 1.0f),
                    std::clamp(std::min(asked.bottom, asked.top), 0.0f, 1.0f),
                    std::clamp(std::max(asked.bottom, asked.top), 0.0f, 1.0f)};
  Span x = spanFor(pixels.x, shown.left, shown.right, capW), y = spanFor(pixels.y, shown.bottom, shown.top, capH);
  if (!(x.whole() && y.whole()) && p.cuttable < 0) p.cuttable = !partSvg(p.svg, {0, 0.5f, 0, 0.5f}, 1, 1).empty();
  if (!(x.whole() && y.whole()) && !p.cuttable) {
    // A picture that cannot be cut is made whole, within the cap.
    shown = PicturePart{};
    x = spanFor(pixels.x, 0, 1, capW);
    y = spanFor(pixels.y, 0, 1, capH);
  }
  const bool whole = x.whole() && y.whole();
  if (!whole) {
    // A part is stretched over its pixels: both axes as sharp as the less sharp one, so a
    // zoom crosses the ladder's steps on both at once.
    const float q = std::min(pixels.x > 0 ? static_cast<float>(x.scale) / pixels.x : 1.0f,
                             pixels.y > 0 ? static_cast<float>(y.scale) / pixels.y : 1.0f);
    if (pixels.x > 0 && !x.whole()) x = spanAt(static_cast<int>(std::lround(pixels.x * q)), shown.left, shown.right, capW);
    else if (pixels.x > 0) x = spanAt(std::max(1, static_cast<int>(std::lround(pixels.x * q))), 0, 1, capW);
    if (pixels.y > 0 && !y.whole()) y = spanAt(static_cast<int>(std::lround(pixels.y * q)), shown.bottom, shown.top, capH);
    else if (pixels.y > 0) y = spanAt(std::max(1, static_cast<int>(std::lround(pixels.y * q))), 0, 1, capH);
  }
  const vec2 fresh = x.whole() && y.whole() ? fitted(p, x.scale, y.scale)
                                            : vec2(static_cast<float>(x.scale), static_cast<float>(y.scale));
  Raster* best = nullptr;
  for (Raster& r : p.rasters)
    if (serves(r.x, r.sharpness.x, fresh.x, pixels.x, shown.left, shown.right) &&
        serves(r.y, r.sharpness.y, fresh.y, pixels.y, shown.bottom, shown.top) &&
        (!best || r.sharpness.x + r.sharpness.y > best->sharpness.x + best->sharpness.y))
      best = &r;
  if (best) {
    best->lastUsed = frame_;
    return {best->texture, best->part()};
  }
  SDL_Texture* t = rasterise(p, x, y, name, log);
  if (!t) {
    freed_ += drop(p, [](const Raster&) { return true; });
    return {placeholder(), {}};
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  if (x.whole() && y.whole() && !(p.size.x > 0 && p.size.y > 0)) p.size = {static_cast<float>(tw), static_cast<float>(th)};
  const vec2 sharpness = x.whole() && y.whole() ? vec2(static_cast<float>(tw), static_cast<float>(th))
                                                : vec2(static_cast<float>(x.scale), static_cast<float>(y.scale));
  p.rasters.push_back({x, y, t, frame_, sharpness, int64_t(tw) * th});
  if (!p.resized) resized_.push_back(&p);
  p.resized = true;
  return {t, p.rasters.back().part()};
}

int TextureCache::drop(Picture& p, const std::function<bool(const Raster&)>& which) {
  return static_cast<int>(std::erase_if(p.rasters, [&](const Raster& r) {
    if (!which(r)) return false;
    SDL_DestroyTexture(r.texture);
    return true;
  }));
}

int TextureCache::dropUnusedThisFrame() {
  int dropped = 0;
  for (auto& [name, p] : pictures_) dropped += drop(p, [&](const Raster& r) { return r.lastUsed != frame_; });
  freed_ += dropped;
  return dropped;
}

void TextureCache::endFrame() {
  // A picture that got a new size keeps the sizes drawn in this frame and, when small, the
  // one drawn last before: a picture that swings between two sizes (a pulsing flame,
  // particles growing and dying) does not make them again and again, while a zoom over big
  // pictures holds no more than one size of each.
  const int64_t screen = screenW_ > 0 && screenH_ > 0 ? int64_t(screenW_) * screenH_ : int64_t(maxSize_) * maxSize_;
  for (Picture* p : resized_) {
    const SDL_Texture* previous = nullptr;
    int64_t previousUse = -1;
    for (const Raster& r : p->rasters)
      if (r.lastUsed != frame_ && r.lastUsed > previousUse) previous = r.texture, previousUse = r.lastUsed;
    for (const Raster& r : p->rasters)
      if (r.texture == previous && r.pixels * 4 >= screen) previous = nullptr;
    freed_ += drop(*p, [&](const Raster& r) { return r.lastUsed != frame_ && r.texture != previous; });
    p->resized = false;
  }
  resized_.clear();
  ++frame_;
  if (frame_ % 10 != 0) return;
  for (auto& [name, p] : pictures_)
    freed_ += drop(p, [&](const Raster& r) {
      return frame_ - r.lastUsed > (r.pixels * 4 >= screen ? kKeepLargeFrames : kKeepFrames);
    });
}

}  // namespace eng
