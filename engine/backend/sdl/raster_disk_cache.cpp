/*
 * Saves rasterised pictures as raw pixel files and reads them back only when each recorded fact
 * still matches. store() packs the surface into RGBA rows, describes it in a header and hands both
 * to replace(), which writes a temporary file and renames it; load() checks that header against
 * the request and then hashes the pixels. store() also keeps a running byte total and calls
 * keepInBounds() to recount the folder and trim it, on the first write and whenever the total
 * passes the limit. File times carry the order of use between the two, as load() refreshes them
 * and the trimming sorts by them.
 */
#include "engine/backend/sdl/raster_disk_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'R', 'T', 'P', 'X'};

// Written and read as raw memory. The eight 4-byte fields fill 32 bytes, so the 64-bit ones start
// aligned and no padding creeps in; a change of fields or their meaning needs a new
// kLayoutVersion.
struct Header {
  char magic[4];
  uint32_t layout;      // kLayoutVersion; also tells a file of the other byte order
  uint32_t rasteriser;  // SDL_image's version that made the pixels
  uint32_t bucketW, bucketH;
  uint32_t width, height;  // of the pixels, at most the bucket
  uint32_t reserved;
  uint64_t svgBytes, svgHash;
  uint64_t pixelHash;
  uint64_t reserved2;
};
static_assert(sizeof(Header) == 64);

// Asks the library loaded at run time, so swapping it makes old files miss. Version 1.2.3 packs to
// 0x010203.
uint32_t rasteriserVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return (uint32_t(v->major) << 16) | (uint32_t(v->minor) << 8) | uint32_t(v->patch);
}

// r must be 1 to 63, as a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Multipliers of the XXH64 scheme. Hashes are stored in the files, so changing a constant or a
// step below makes each kept picture miss.
constexpr uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL, kP3 = 0x165667B19E3779F9ULL,
                   kP4 = 0x85EBCA77C2B2AE63ULL, kP5 = 0x27D4EB2F165667C5ULL;

uint64_t step(uint64_t acc, uint64_t in) { return rotl(acc + in * kP2, 31) * kP1; }
uint64_t merge(uint64_t acc, uint64_t lane) { return (acc ^ step(0, lane)) * kP1 + kP4; }

uint64_t word(const unsigned char* p) {
  uint64_t w;
  // Copied rather than cast, because p need not be aligned for a 64-bit read.
  std::memcpy(&w, p, 8);
  return w;
}

// The file name of a picture name: its letters, digits and '-', '_', '.'; anything else
// (the '/' of a picture in a subfolder) as '_'. Two names that come out alike share a file
// and take turns in it; the header keeps either from being drawn as the other.
std::string fileStem(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    // "ui/a b.svg" becomes "ui_a_b.svg"; a letter outside ASCII turns into one '_' for each of its
    // bytes.
    if (!plain) c = '_';
  }
  return s;
}

// A read may return fewer bytes than asked, so it loops until n are in. End of file before that
// counts as failure, and the buffer may then be partly filled.
bool readAll(int fd, void* to, size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// Continues after short writes and signals. On failure errno is left for replace() to report.
bool writeAll(int fd, const void* from, size_t n) {
  const auto* p = static_cast<const char*>(from);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

// Owns one descriptor and closes it on each way out of a function. A negative value means none,
// and copying is barred because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closing by hand gives the caller the result, since a write error may surface only here; the -1
  // stops the destructor from closing again.
  int close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

}  // namespace

// The hash of the pixels and of the rows they are laid out in: the same bytes read as other
// rows are another picture.
uint64_t RasterDiskCache::pixelHash(const unsigned char* rgba, uint32_t width, uint32_t height) {
  // A 2x8 and a 4x4 picture both have 64 bytes of pixels; mixing in the size tells them apart.
  const uint32_t size[2] = {width, height};
  return hash(rgba, size_t(width) * 4 * height) ^ (hash(size, sizeof size) * kP3);
}

// Takes blocks of 32 bytes, then words of 8, then single bytes: 45 bytes are one block, one word
// and five bytes. XXH64 proper has a 4-byte step in its tail that is absent here, so its results
// can differ and it is no drop-in replacement.
uint64_t RasterDiskCache::hash(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  uint64_t h;
  if (size >= 32) {
    // Four independent lanes, so the multiplications overlap: a few gigabytes a second.
    uint64_t a = kP1 + kP2, b = kP2, c = 0, d = 0 - kP1;
    for (; p + 32 <= end; p += 32) {
      a = step(a, word(p));
      b = step(b, word(p + 8));
      c = step(c, word(p + 16));
      d = step(d, word(p + 24));
    }
    h = rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18);
    h = merge(merge(merge(merge(h, a), b), c), d);
  } else {
    h = kP5;
  }
  h += static_cast<uint64_t>(size);
  for (; p + 8 <= end; p += 8) h = rotl(h ^ step(0, word(p)), 27) * kP1 + kP4;
  for (; p < end; ++p) h = rotl(h ^ (*p * kP5), 11) * kP1;
  // The closing shifts and multiplications spread each input bit over the whole result.
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

RasterDiskCache::RasterDiskCache(std::string folder, uint64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

// "ui/a.svg" at 64 by 32 gives "ui_a.svg-64x32.px". With no '/' left in the stem the file lies
// directly in the folder, the only level keepInBounds() scans.
std::string RasterDiskCache::fileFor(std::string_view name, int bucketW, int bucketH) const {
  return (fs::path(folder_) / (fileStem(name) + "-" + std::to_string(bucketW) + "x" + std::to_string(bucketH) + ".px"))
      .string();
}

bool RasterDiskCache::load(std::string_view name, std::string_view svg, int bucketW, int bucketH, Pixels& out) const {
  // An empty folder name turns the cache off, here and in store().
  if (folder_.empty()) return false;
  Fd fd(::open(fileFor(name, bucketW, bucketH).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st;
  Header h;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !readAll(fd.get(), &h, sizeof h)) return false;
  // The tests run from cheap to dear and stop at the first mismatch, so the SVG is hashed only
  // when its size already agrees.
  const bool matches = std::memcmp(h.magic, kMagic, 4) == 0 && h.layout == kLayoutVersion &&
                       h.rasteriser == rasteriserVersion() && h.bucketW == uint32_t(bucketW) &&
                       h.bucketH == uint32_t(bucketH) && h.svgBytes == svg.size() &&
                       h.svgHash == hash(svg.data(), svg.size()) && h.width > 0 && h.height > 0 &&
                       h.width <= 2 * h.bucketW && h.height <= 2 * h.bucketH;  // the rasteriser rounds up
  if (!matches) return false;
  const size_t bytes = size_t(h.width) * 4 * h.height;
  // The exact length is checked before allocating, so a damaged width or height cannot ask for
  // more memory than the file has bytes.
  if (static_cast<uint64_t>(st.st_size) != sizeof h + bytes) return false;
  // Running out of memory is treated as a miss instead of throwing.
  std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[bytes]);
  if (!rgba || !readAll(fd.get(), rgba.get(), bytes) || pixelHash(rgba.get(), h.width, h.height) != h.pixelHash)
    return false;
  // out is filled only after the last check, so a miss leaves it as it was.
  out.width = int(h.width);
  out.height = int(h.height);
  out.rgba = std::move(rgba);
  ::futimens(fd.get(), nullptr);  // used now: the last to go when the folder is trimmed
  return true;
}

std::string RasterDiskCache::replace(const std::string& target, std::initializer_list<std::string_view> parts) {
  // Making the folder is remembered only on success, so after a failure the next store tries
  // again.
  if (!folderMade_) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return "cannot create the folder: " + ec.message();
    folderMade_ = true;
  }
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The process id separates running programs, the counter separates writes of this object, and
  // the ticks help when both repeat. The name must keep ".px.tmp-" for kindOf() to recognise
  // leftovers, and lying beside the target lets the rename stay within one file system.
  const std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter_++) + "-" +
                           std::to_string(ticks & 0xffffff);
  // O_EXCL refuses a name that already exists, links included, so no other file is overwritten.
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) return "cannot create " + temp + ": " + std::strerror(errno);
  bool written = true;
  for (std::string_view part : parts) written = written && writeAll(fd.get(), part.data(), part.size());
  // Saved now because close() may overwrite errno.
  const int err = errno;
  std::string why;
  // close() stands first so that it runs even after a failed write, and before the rename.
  if (fd.close() != 0 || !written)
    why = "cannot write " + temp + ": " + std::strerror(written ? errno : err);
  else if (::rename(temp.c_str(), target.c_str()) != 0)
    why = "cannot rename " + temp + ": " + std::strerror(errno);
  // The temporary file is removed after any failure; the old target is still in place.
  if (!why.empty()) ::unlink(temp.c_str());
  return why;
}

namespace {

// Whether a name in the folder is one this cache writes: "<stem>.px", or a temporary one
// "<stem>.px.tmp-<pid>-<n>-<ticks>".
enum class Kind { Other, Picture, Temporary };
Kind kindOf(const std::string& name) {
  // The length test leaves a file named just ".px" out.
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".px") == 0) return Kind::Picture;
  if (name.find(".px.tmp-") != std::string::npos) return Kind::Temporary;
  return Kind::Other;
}

bool startsWithMark(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a pipe that bears such a name. Only the mark is
  // compared, not the layout version, so files of other layouts also count and can be trimmed.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  char mark[4];
  return fd.get() >= 0 && readAll(fd.get(), mark, sizeof mark) && std::memcmp(mark, kMagic, 4) == 0;
}

}  // namespace

// Recounts from the folder itself, which also picks up files written or removed by other runs, and
// replaces the running total in used_.
void RasterDiskCache::keepInBounds() {
  struct File {
    int64_t usedNs;
    uint64_t bytes;
    std::string path;
    Kind kind;
  };
  std::vector<File> files;
  uint64_t total = 0;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the scan just ends.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const Kind kind = kindOf(it->path().filename().string());
    if (kind == Kind::Other) continue;
    struct stat st;
    // lstat: a link is no file of ours, wherever it leads.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int64_t usedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Only this cache's own files count and go: another file of that name is not ours.
    if (kind == Kind::Picture && !startsWithMark(it->path().string())) continue;
    // Temporary files count without a look at their mark, which may not have been written yet.
    files.push_back({usedNs, uint64_t(st.st_size), it->path().string(), kind});
    total += uint64_t(st.st_size);
  }
  counted_ = true;
  used_ = total;
  if (total <= maxBytes_) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.usedNs < b.usedNs; });
  // Going below the limit leaves room, so the next store need not trim again: 64 MB trims to 56
  // MB. Dividing first avoids overflow for a huge limit.
  const uint64_t target = maxBytes_ / 8 * 7;
  // The system clock, because file times are measured on it; a steady clock could not be compared
  // with them.
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  for (const File& f : files) {
    if (used_ <= target) break;
    // Another run may be writing a temporary file now; one left for a minute is a leftover.
    const bool removable = f.kind == Kind::Picture || now - f.usedNs > 60'000'000'000LL;
    // A file that cannot be removed stays in the total, and the next oldest is tried.
    if (removable && ::unlink(f.path.c_str()) == 0) {
      used_ -= f.bytes;
      ++removed_;
    }
  }
}

bool RasterDiskCache::store(std::string_view name, std::string_view svg, int bucketW, int bucketH,
                            SDL_Surface* pixels, Log& log) {
  if (folder_.empty() || !pixels || pixels->w <= 0 || pixels->h <= 0) return false;
  // RGBA32 means the bytes R, G, B, A in memory order on any machine. A converted copy belongs to
  // this function, the caller's surface does not.
  SDL_Surface* rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32
                          ? pixels
                          : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  const size_t rowBytes = size_t(rgba->w) * 4, bytes = rowBytes * size_t(rgba->h);
  std::vector<unsigned char> packed;
  const unsigned char* data = static_cast<const unsigned char*>(rgba->pixels);
  // Surface rows may be padded: at width 3 a row has 12 bytes but the pitch may be 16. Files hold
  // no padding, so the rows are copied together.
  if (size_t(rgba->pitch) != rowBytes) {
    packed.resize(bytes);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(packed.data() + size_t(y) * rowBytes, data + size_t(y) * size_t(rgba->pitch), rowBytes);
    data = packed.data();
  }
  // Zeroed first, so the reserved fields have fixed bytes in the file.
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.layout = kLayoutVersion;
  h.rasteriser = rasteriserVersion();
  h.bucketW = uint32_t(bucketW);
  h.bucketH = uint32_t(bucketH);
  h.width = uint32_t(rgba->w);
  h.height = uint32_t(rgba->h);
  h.svgBytes = svg.size();
  h.svgHash = hash(svg.data(), svg.size());
  h.pixelHash = pixelHash(data, h.width, h.height);
  const std::string target = fileFor(name, bucketW, bucketH);
  struct stat before;
  // Measured before the rename, after which the old file's size is gone; the running total needs
  // it.
  const uint64_t replaced = ::lstat(target.c_str(), &before) == 0 && S_ISREG(before.st_mode) ? uint64_t(before.st_size) : 0;
  const std::string why =
      replace(target,
              {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
               std::string_view(reinterpret_cast<const char*>(data), bytes)});
  // Freed only now, because data may point into this surface until the write is done.
  if (rgba != pixels) SDL_FreeSurface(rgba);
  if (why.empty()) {
    // The minimum keeps the unsigned total from wrapping: with 100 counted and a 150-byte file
    // replaced, it falls to 0 before the new size is added.
    used_ = used_ - std::min(used_, replaced) + sizeof h + bytes;
    // The first store always counts, since used_ starts at 0 and knows nothing of files from
    // earlier runs; later ones scan only past the limit.
    if (!counted_ || used_ > maxBytes_) keepInBounds();
    return true;
  }
  // One line per cache object, however many pictures fail after it.
  if (!failureLogged_)
    log.error("Picture cache " + folder_ + " not written (" + why + "); pictures are rasterised from their SVGs instead");
  failureLogged_ = true;
  return false;
}

}  // namespace eng
