#include "engine/backend/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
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

}  // namespace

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

int TextureCache::bucketFor(float pixels) {
  // kMinBucket * 2^(k/4), rounded, up to kMaxBucket: 4, 5, 6, 7, 8, 10, ..., 256, 304, 362, 431, 512, ...
  static const std::vector<int> sizes = [] {
    std::vector<int> v;
    for (int k = 0; v.empty() || v.back() < kMaxBucket; ++k)
      v.push_back(std::min(kMaxBucket, static_cast<int>(std::lround(kMinBucket * std::exp2(k / 4.0)))));
    return v;
  }();
  const auto it = std::lower_bound(sizes.begin(), sizes.end(), pixels,
                                   [](int size, float wanted) { return static_cast<float>(size) < wanted; });
  return it == sizes.end() ? kMaxBucket : *it;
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

void TextureCache::useDiskCache(const std::string& folder) {
  disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder);
}

SDL_Texture* TextureCache::rasterise(Picture& p, int bw, int bh, const std::string& name, Log& log) {
  RasterDiskCache::Pixels kept;
  if (disk_ && disk_->load(name, p.svg, bw, bh, kept)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(kept.rgba.get(), kept.width, kept.height, 32, kept.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = s ? textureFrom(renderer_, s, true) : nullptr;
    if (s) SDL_FreeSurface(s);  // the pixels stay kept's
    if (t) {
      ++diskHits_;
      return t;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
  // Text that is no SVG at all is refused before the loader sees it.
  const bool svg = rw && IMG_isSVG(rw);
  SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* t = s ? textureFrom(renderer_, s, true) : nullptr;
  if (t && disk_) disk_->store(name, p.svg, bw, bh, s, log);
  if (s) SDL_FreeSurface(s);
  ++rasters_;
  if (!t) {
    const std::string why = !svg ? "not an SVG picture" : IMG_GetError();
    log.error("Sprite picture \"" + name + "\" cannot be drawn (" + folder_ + "/" + name + ".svg: " + why +
              "); drawing a placeholder");
    p.failed = true;
    p.svg.clear();
  }
  return t;
}

SDL_Texture* TextureCache::get(const std::string& name, vec2 pixels, Log& log) {
  auto [it, fresh] = pictures_.try_emplace(name);
  Picture& p = it->second;
  if (fresh && !load(name, p, log)) p.failed = true;
  if (p.failed) return placeholder();
  const int bw = std::min(bucketFor(pixels.x), maxSize_), bh = std::min(bucketFor(pixels.y), maxSize_);
  for (Raster& r : p.rasters)
    if (r.bucketW == bw && r.bucketH == bh) {
      r.lastUsed = frame_;
      return r.texture;
    }
  SDL_Texture* t = rasterise(p, bw, bh, name, log);
  if (!t) {
    for (Raster& r : p.rasters) SDL_DestroyTexture(r.texture);
    freed_ += static_cast<int>(p.rasters.size());
    p.rasters.clear();
    return placeholder();
  }
  p.rasters.push_back({bw, bh, t, frame_});
  return t;
}

int TextureCache::dropUnusedThisFrame() {
  int dropped = 0;
  for (auto& [name, p] : pictures_)
    dropped += static_cast<int>(std::erase_if(p.rasters, [&](const Raster& r) {
      if (r.lastUsed == frame_) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    }));
  freed_ += dropped;
  return dropped;
}

void TextureCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto& [name, p] : pictures_)
    std::erase_if(p.rasters, [&](const Raster& r) {
      if (frame_ - r.lastUsed <= kKeepFrames) return false;
      SDL_DestroyTexture(r.texture);
      ++freed_;
      return true;
    });
}

}  // namespace eng
