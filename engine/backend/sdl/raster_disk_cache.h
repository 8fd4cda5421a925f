#pragma once
// Rasterised pictures kept on disk between runs, so that a start draws its pictures from
// files of raw pixels instead of rasterising every SVG again: reading a few megabytes is a
// few milliseconds, rasterising them is tens to hundreds.
//
// One file per picture and size bucket, `<folder>/<name>-<bucket w>x<bucket h>.px`, holding
// a 64-byte header and the pixels as 32-bit RGBA rows without padding (the layout SDL_image
// hands over and the textures are made from, so a hit needs no decoding or conversion). The
// header names what the pixels were made from: the SVG file's size and a 64-bit hash of its
// bytes, the bucket, the rasteriser's version (SDL_image's) and the layout's own version.
// A file whose header does not match what is asked for, whose length does not match its
// header, or whose pixels and row length do not match the header's hash of them (a
// truncated, damaged or foreign file) is not used: the picture is rasterised again and its
// file written anew. A changed picture therefore misses once and then replaces its old
// file, so the folder holds at most one file per picture and bucket.
//
// The folder is bounded (maxBytes, 64 MB unless told): after a write that takes it past
// that, the files used least recently (written, or read for a picture: a read marks its file
// used) are removed until it is under seven eighths of it. Only files of this cache are ever
// removed: regular files directly in the folder, named "*.px" and starting with this
// layout's mark (or a temporary file of its own naming, left for a minute); anything else
// there (other files, folders, links, whatever the folder's name) is left alone.
//
// Files are written whole to a temporary file and renamed over the old one, so a reader
// never sees half a file. They are not flushed to the disk: a file lost or torn by a crash
// fails the checks above and is made again. A folder that cannot be written costs one log
// line, and the pictures are drawn from their SVGs as without a cache.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

class Log;

class RasterDiskCache {
 public:
  static constexpr uint32_t kLayoutVersion = 1;
  static constexpr uint64_t kDefaultMaxBytes = 64ull << 20;

  // Files in `folder` (made when the first file is written), at most `maxBytes` of them.
  explicit RasterDiskCache(std::string folder, uint64_t maxBytes = kDefaultMaxBytes);

  uint64_t maxBytes() const { return maxBytes_; }
  // Bytes of this cache's files in the folder, as last counted (after a write).
  uint64_t bytesUsed() const { return used_; }
  int removedCount() const { return removed_; }  // files removed to stay in bounds so far

  const std::string& folder() const { return folder_; }
  // The file that holds picture `name` at a bucket.
  std::string fileFor(std::string_view name, int bucketW, int bucketH) const;

  // Pixels as read from a file: `height` rows of `width` RGBA pixels, without padding.
  struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char[]> rgba;
  };
  // The kept pixels of `svg` (the picture file's bytes) rasterised for a bucket; false when
  // there is no valid file for them. Touches nothing but the file.
  bool load(std::string_view name, std::string_view svg, int bucketW, int bucketH, Pixels& out) const;
  // Keeps the pixels of `svg` rasterised for a bucket. False when they cannot be written
  // (the first such failure is one line of `log`).
  bool store(std::string_view name, std::string_view svg, int bucketW, int bucketH, SDL_Surface* pixels, Log& log);

  // A 64-bit hash of bytes (the same on every run and machine of one byte order).
  static uint64_t hash(const void* data, size_t size);

 private:
  static uint64_t pixelHash(const unsigned char* rgba, uint32_t width, uint32_t height);
  // Replaces `target` with the bytes of `parts`, through a temporary file; empty on success,
  // else why it could not.
  std::string replace(const std::string& target, std::initializer_list<std::string_view> parts);
  // Counts the cache's files and removes the least recently used past the bound.
  void keepInBounds();

  std::string folder_;
  bool folderMade_ = false;
  bool failureLogged_ = false;
  unsigned tempCounter_ = 0;
  uint64_t maxBytes_;
  uint64_t used_ = 0;
  bool counted_ = false;  // used_ was counted from the folder
  int removed_ = 0;
};

}  // namespace eng
