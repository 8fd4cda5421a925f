/*
 * Hands each call straight to the function it stands for, so results and errno reach the caller
 * untouched; the no-replace rename goes through compat.
 */
#include "engine/platform/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/std_compat.h"

namespace eng {

// The leading :: matters: inside the class a plain open would find this method and call itself.
int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::read(int fd, void* buf, size_t count) { return ::read(fd, buf, count); }
ssize_t FileCalls::write(int fd, const void* buf, size_t count) { return ::write(fd, buf, count); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::renameNoReplace(const char* from, const char* to) {
  return compat::renameNoReplace(from, to);
}
int FileCalls::unlink(const char* path) { return ::unlink(path); }
int FileCalls::flock(int fd, int operation) { return ::flock(fd, operation); }

FileCalls& FileCalls::system() {
  // Built on first use and shared by every caller.
  static FileCalls calls;
  return calls;
}

}  // namespace eng
