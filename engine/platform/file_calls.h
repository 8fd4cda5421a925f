#pragma once
// The system calls that the durable files make (engine/platform/durable_file.h), behind one
// seam. The game uses FileCalls::system(), which makes the calls themselves; a test gives a
// subclass that fails any of them with the errno it wants (EIO on a read, EMFILE on an
// open, a full disk on a write), which no ordinary file can be made to do, or acts between
// two calls as another program would. Every call returns what the system call returns and
// sets errno the same way.
#include <sys/types.h>

#include <cstddef>

namespace eng {

class FileCalls {
 public:
  virtual ~FileCalls() = default;

  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buf, size_t count);
  virtual ssize_t write(int fd, const void* buf, size_t count);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  // Renames only when `to` does not exist (fails with EEXIST otherwise). Where the file
  // system cannot refuse by itself it fails with EINVAL or ENOSYS.
  virtual int renameNoReplace(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int flock(int fd, int operation);

  // The calls themselves.
  static FileCalls& system();
};

}  // namespace eng
