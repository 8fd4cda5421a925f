#pragma once
// Sprite pictures as textures. A picture is the SVG file `<sprite folder>/<name>.svg`,
// rasterised by SDL2_image at about the size it is drawn on the screen: the wanted pixel
// size is rounded up on each axis to the next step of a quarter octave (a bucket: 4 x 2^(k/4)
// pixels, rounded: ..., 256, 304, 362, 431, 512, ...), so a picture drawn at 300 x 120
// pixels is rasterised to fit 304 x 128, keeping its own aspect: at most a fifth larger than
// it is drawn, which keeps it sharp, and the pixels to make, keep and fill few (a full-screen
// background at 1280 x 720 is 1288 x 725, where whole powers of two made it 1821 x 1024).
// Each bucket is made once and kept while it is used; buckets left unused for a while are
// freed, and those of a scene that was left go with the first drawn frame of the next.
//
// With a disk cache (useDiskCache), a bucket is first looked for there and a fresh
// rasterisation is kept there for the next run (raster_disk_cache.h); the pixels drawn are
// the same either way.
//
// A missing or unreadable file is named in one log line (the first time it is asked for)
// and drawn as a magenta-and-white checker over the sprite's rectangle, so the game goes on
// and the hole is easy to see.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/backend/sdl/raster_disk_cache.h"

namespace eng {

class Log;

class TextureCache {
 public:
  static constexpr int kMinBucket = 4;
  static constexpr int kMaxBucket = 4096;
  static constexpr int kKeepFrames = 300;  // an unused bucket lives this many frames

  TextureCache(SDL_Renderer* renderer, std::string spriteFolder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of picture `name` for drawing at `pixels` on the screen; the placeholder
  // when the picture cannot be had. `log` receives the one line about a missing picture.
  SDL_Texture* get(const std::string& name, vec2 pixels, Log& log);
  // Keeps rasterised pictures in `folder` between runs and takes them from there; an empty
  // folder switches the disk cache off (the default).
  void useDiskCache(const std::string& folder);
  const RasterDiskCache* diskCache() const { return disk_.get(); }
  SDL_Texture* placeholder();
  // A 1 x 1 white texture, for plain colour quads that must batch with textured ones.
  SDL_Texture* white();
  // Frees buckets that have not been used for kKeepFrames frames.
  void endFrame();
  // Frees every bucket not used since the last endFrame (the drawer calls it on the first
  // frame of a new scene, so the pictures of the scene that was left go at once). Returns
  // how many went.
  int dropUnusedThisFrame();

  // The bucket size for a wanted size on one axis.
  static int bucketFor(float pixels);
  const std::string& folder() const { return folder_; }
  int rasterCount() const { return rasters_; }  // SVG rasterisations so far
  int diskHitCount() const { return diskHits_; }  // buckets taken from the disk cache so far
  int freedCount() const { return freed_; }      // rasterised textures freed so far
  size_t textureCount() const;
  // Pixel memory of the pictures kept now, at four bytes a pixel (what the textures hold,
  // wherever the renderer keeps them).
  size_t textureBytes() const;

 private:
  struct Raster {
    int bucketW, bucketH;
    SDL_Texture* texture;
    int64_t lastUsed;
  };
  struct Picture {
    bool failed = false;
    std::string svg;  // the file's text, read once
    std::vector<Raster> rasters;
  };
  bool load(const std::string& name, Picture& p, Log& log);
  SDL_Texture* rasterise(Picture& p, int bw, int bh, const std::string& name, Log& log);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::unordered_map<std::string, Picture> pictures_;
  SDL_Texture* placeholder_ = nullptr;
  SDL_Texture* white_ = nullptr;
  int64_t frame_ = 0;
  std::unique_ptr<RasterDiskCache> disk_;
  int rasters_ = 0;
  int diskHits_ = 0;
  int freed_ = 0;
  int maxSize_ = kMaxBucket;
};

}  // namespace eng
