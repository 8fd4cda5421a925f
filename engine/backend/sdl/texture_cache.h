#pragma once
// Sprite pictures as textures. A picture is the SVG file `<sprite folder>/<name>.svg`,
// rasterised by SDL2_image at about the size it is drawn on the screen: the wanted pixel
// size is rounded up on each axis to the next step of a quarter octave (a bucket: 4 x 2^(k/4)
// pixels, rounded: ..., 256, 304, 362, 431, 512, ...), so a picture drawn at 300 x 120
// pixels is rasterised to fit 304 x 128, keeping its own aspect: at most a fifth larger than
// it is drawn, which keeps it sharp, and the pixels to make, keep and fill few (a full-screen
// background at 1280 x 720 is 1288 x 725, where whole powers of two made it 1821 x 1024).
//
// No texture is larger than the screen (setScreenSize) on either axis. A picture drawn
// larger than that is cut: only a screen-sized part of it around what shows is rasterised
// (its SVG's view box narrowed to that part), at a scale of the same ladder rounded down,
// so it is at most a quarter octave less sharp than drawn; the answer says which part of
// the picture the texture holds, and the drawer draws only that part of the quad. A picture
// drawn larger than the screen whose shown part is not known, or spans more than the screen
// (a turned picture), is rasterised whole or in a screen-sized part at a lower scale.
//
// A texture already made serves any later size it is sharp enough for: from a fifth larger
// than drawn down to a quarter octave smaller (the hysteresis that keeps a zooming camera
// from making a new texture every few frames), when it holds the part that shows. Once a
// new size of a picture is made, its other sizes go at the end of that frame but those
// drawn in it and, for a small picture, the one drawn last before it, so a picture keeps one
// size and at most one more (two while it swings between two sizes, or several drawn in one
// frame); a big one (a quarter of the screen or more) keeps one. Sizes left
// unused for a while are freed (big ones sooner), and those of a scene that was left go
// with the first drawn frame of the next.
//
// With a disk cache (useDiskCache), a bucket is first looked for there and a fresh
// rasterisation is kept there for the next run (raster_disk_cache.h); the pixels drawn are
// the same either way.
//
// A missing or unreadable file is named in one log line (the first time it is asked for)
// and drawn as a magenta-and-white checker over the sprite's rectangle, so the game goes on
// and the hole is easy to see.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/backend/sdl/raster_disk_cache.h"

namespace eng {

class Log;

// A part of one copy of a picture, in the copy's own coordinates: 0..1 from its left to its
// right edge and from its bottom to its top edge.
struct PicturePart {
  float left = 0, right = 1, bottom = 0, top = 1;
  bool whole() const { return left <= 0 && right >= 1 && bottom <= 0 && top >= 1; }
  bool contains(const PicturePart& p) const {
    return left <= p.left && right >= p.right && bottom <= p.bottom && top >= p.top;
  }
};

// A texture of a picture and the part of the picture it holds.
struct PictureTexture {
  SDL_Texture* texture = nullptr;
  PicturePart part;
};

class TextureCache {
 public:
  static constexpr int kMinBucket = 4;
  static constexpr int kMaxBucket = 4096;
  static constexpr int kMaxScale = 1 << 16;  // pixels a copy of a cut picture may be drawn at
  static constexpr int kKeepFrames = 120;  // an unused size lives this many frames
  // An unused size of a quarter of the screen's pixels or more lives this many frames: the
  // big pictures of what a scene has left behind (a room the camera no longer shows) are
  // most of the memory, and are read back from the disk cache quickly if they return.
  static constexpr int kKeepLargeFrames = 30;
  // A texture serves a picture drawn at most this much smaller than the texture (sharper
  // than drawn) and down to one ladder step larger (less sharp than drawn).
  static constexpr float kSharperServes = 1.2f;

  TextureCache(SDL_Renderer* renderer, std::string spriteFolder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of picture `name` for drawing at `pixels` on the screen; the placeholder
  // when the picture cannot be had. `log` receives the one line about a missing picture.
  SDL_Texture* get(const std::string& name, vec2 pixels, Log& log);
  // The same for a picture of which only `shown` shows: the texture may hold a part of the
  // picture only (never less than `shown`), which the answer names.
  PictureTexture get(const std::string& name, vec2 pixels, const PicturePart& shown, Log& log);
  // The screen's size in pixels: no texture is made larger on either axis (the renderer's
  // largest texture when not set).
  void setScreenSize(int width, int height);
  // Keeps rasterised pictures in `folder` between runs and takes them from there, at most
  // `maxBytes` of them; an empty folder switches the disk cache off (the default).
  void useDiskCache(const std::string& folder, uint64_t maxBytes = RasterDiskCache::kDefaultMaxBytes);
  const RasterDiskCache* diskCache() const { return disk_.get(); }
  SDL_Texture* placeholder();
  // A 1 x 1 white texture, for plain colour quads that must batch with textured ones.
  SDL_Texture* white();
  // Frees sizes that have not been used for kKeepFrames frames (kKeepLargeFrames for large
  // ones); looked at every tenth frame.
  void endFrame();
  // Frees every bucket not used since the last endFrame (the drawer calls it on the first
  // frame of a new scene, so the pictures of the scene that was left go at once). Returns
  // how many went.
  int dropUnusedThisFrame();

  // The bucket size for a wanted size on one axis (up to kMaxBucket).
  static int bucketFor(float pixels);
  // The largest step of the same ladder at most `pixels` (at least kMinBucket, up to kMaxScale).
  static int stepBelow(float pixels);
  // The SVG text of `part` of picture `svg` rasterised at `width` x `height` pixels (its
  // root's view box narrowed to the part); empty when its root cannot be narrowed so.
  static std::string partSvg(const std::string& svg, const PicturePart& part, int width, int height);
  // The largest texture made so far, in pixels on either axis (for checking the screen cap).
  int largestMade() const { return largestMade_; }
  const std::string& folder() const { return folder_; }
  int rasterCount() const { return rasters_; }  // SVG rasterisations so far
  int diskHitCount() const { return diskHits_; }  // buckets taken from the disk cache so far
  int freedCount() const { return freed_; }      // rasterised textures freed so far
  size_t textureCount() const;
  // Pixel memory of the pictures kept now, at four bytes a pixel (what the textures hold,
  // wherever the renderer keeps them).
  size_t textureBytes() const;

 private:
  // One axis of a texture: a copy of the picture drawn at `scale` pixels, of which the
  // texture holds `length` pixels from `start` (the whole copy: start 0, length = scale).
  struct Span {
    int scale, start, length;
    bool whole() const { return start == 0 && length == scale; }
    float from() const { return static_cast<float>(start) / static_cast<float>(scale); }
    float to() const { return static_cast<float>(start + length) / static_cast<float>(scale); }
  };
  struct Raster {
    Span x, y;
    SDL_Texture* texture;
    int64_t lastUsed;
    vec2 sharpness;  // pixels a copy of the picture covers in the texture, on each axis
    int64_t pixels;  // of the texture
    PicturePart part() const { return {x.from(), x.to(), y.from(), y.to()}; }
  };
  struct Picture {
    bool failed = false;
    bool resized = false;  // a new size was made this frame
    signed char cuttable = -1;
    vec2 size{0, 0};  // the picture's own size (its shape), once known  // whether parts of it can be rasterised; -1: not looked yet
    std::string svg;  // the file's text, read once
    std::vector<Raster> rasters;
  };
  bool load(const std::string& name, Picture& p, Log& log);
  // The span to make for a copy drawn at `drawn` pixels with [from, to] of it showing, at
  // most `cap` pixels long.
  static Span spanFor(float drawn, float from, float to, int cap);
  // The span of a copy drawn at `scale` pixels with [from, to] of it showing: whole when it
  // fits `cap`, else a cap-long part around what shows.
  static Span spanAt(int scale, float from, float to, int cap);
  // Whether a texture that holds `have` at `sharpness` pixels a copy serves a copy drawn at
  // `drawn` with [from, to] showing, where a fresh texture would be `fresh` pixels a copy.
  static bool serves(const Span& have, float sharpness, float fresh, float drawn, float from, float to);
  // Pixels a copy on each axis of a whole picture rasterised to fit w x h keeping its shape.
  vec2 fitted(const Picture& p, int w, int h) const;
  SDL_Texture* rasterise(Picture& p, const Span& x, const Span& y, const std::string& name, Log& log);
  int drop(Picture& p, const std::function<bool(const Raster&)>& which);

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
  int screenW_ = 0, screenH_ = 0;  // 0: not known
  int largestMade_ = 0;
  std::vector<Picture*> resized_;  // pictures that had a new size made this frame
};

}  // namespace eng
