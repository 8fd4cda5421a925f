/*
 * Encodes a surface to PNG through a hand-made SDL stream that fills a string, then writes that
 * string to disk with plain POSIX calls. Encoding comes first, so a picture that cannot be encoded
 * leaves an existing file at the path untouched.
 */
#include "engine/backend/sdl/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// An SDL stream that writes into a growing string.
struct MemoryOut {
  std::string bytes;
  size_t at = 0;
};

MemoryOut& out(SDL_RWops* rw) { return *static_cast<MemoryOut*>(rw->hidden.unknown.data1); }

Sint64 memSize(SDL_RWops* rw) { return static_cast<Sint64>(out(rw).bytes.size()); }

Sint64 memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryOut& m = out(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                                          : static_cast<Sint64>(m.bytes.size());
  // Moving past the end is allowed; memWrite() fills the gap with zeros when it grows the string.
  const Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start");
  m.at = static_cast<size_t>(to);
  return to;
}

size_t memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t memWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemoryOut& m = out(rw);
  const size_t n = size * count;
  if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
  std::memcpy(m.bytes.data() + m.at, data, n);
  m.at += n;
  // SDL expects the number of objects written, not bytes.
  return count;
}

int memClose(SDL_RWops*) { return 0; }

// Returns an empty string on success, otherwise the reason.
std::string writeAll(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the data, so the loop goes on from what is done; EINTR just
    // means trying again.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing could be written";
      ::close(fd);
      return why;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "cannot write \"" + path + "\" (no picture)";
    return false;
  }
  MemoryOut png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = "cannot write \"" + path + "\" (" + SDL_GetError() + ")";
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = memSize;
  rw->seek = memSeek;
  rw->read = memRead;
  rw->write = memWrite;
  rw->close = memClose;
  rw->hidden.unknown.data1 = &png;
  // The 0 leaves the stream open for SDL_FreeRW() below; the bytes live in png, on this stack
  // frame.
  const int encoded = IMG_SavePNG_RW(surface, rw, 0);
  SDL_FreeRW(rw);
  if (encoded != 0 || png.bytes.empty()) {
    error = "cannot write \"" + path + "\" (the picture cannot be encoded: " + IMG_GetError() + ")";
    return false;
  }
  if (const std::string why = writeAll(path, png.bytes); !why.empty()) {
    error = "cannot write \"" + path + "\" (" + why + ")";
    return false;
  }
  return true;
}

}  // namespace eng
