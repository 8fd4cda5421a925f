#pragma once
// Crash-safe replacement of a small file. The new contents go to a temporary file of its own
// in the same folder, which is flushed to the disk, renamed over the old file, and then the
// folder itself is flushed so that the rename is on the disk too. A crash or power cut at
// any point leaves either the old file or the new one, whole.
//
// Every temporary file has a name of its own (`name`.tmp-<pid>-<n>-<random>) and is created
// with O_CREAT | O_EXCL | O_NOFOLLOW: two programs writing the same file at once never share
// a temporary file, and a file or link already at the chosen name (a leftover, or planted
// there) is never opened, followed or truncated; another name is chosen instead.
//
// Every call goes through a FileCalls seam (engine/platform/file_calls.h).
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/file_calls.h"

namespace eng::durable {

// Creates `dir` and its missing parents, flushing each new entry to the disk. Empty on
// success, else what failed.
std::optional<std::string> ensureFolder(const std::string& dir);

// Replaces `dir`/`name` with `data`, creating `dir` (and its parents) when missing.
// Returns an empty optional on success, otherwise what failed ("cannot create ...: No space
// left on device"); on failure the old file is untouched and the temporary file is removed.
std::optional<std::string> replaceFile(const std::string& dir, const std::string& name, std::string_view data,
                                       FileCalls& calls = FileCalls::system());

// Removes what interrupted writes of `dir`/`name` left behind: its temporary files. Only
// for a writer that knows no other writer is at work in the folder (it holds the FolderLock).
// Returns how many were removed.
int removeLeftovers(const std::string& dir, const std::string& name, FileCalls& calls = FileCalls::system());

// Whether `fileName` is one of the temporary files of `name`.
bool isTemporaryOf(const std::string& fileName, const std::string& name);

// The outcome of reading a whole file.
struct ReadResult {
  enum class Status {
    Read,     // `text` holds the whole file
    Absent,   // there is no such file
    Failed,   // it exists (or may exist) but could not be opened or read: `error` says why
    Refused,  // what is there is no file to read: not a regular file (a FIFO, a device, a
              // folder), or longer than the limit; `error` says which, nothing was read
  };
  Status status = Status::Absent;
  std::string text;
  std::string error;
};
// Reads at most `maxBytes`. The open never waits (O_NONBLOCK), so a FIFO with no writer
// does not block; what the open found is looked at before anything is read, so a device
// that never ends (/dev/zero, through a link or not) is refused unread.
ReadResult readFile(const std::string& path, size_t maxBytes, FileCalls& calls = FileCalls::system());

// Renames `path` to the first free `path`.bad-1, .bad-2, ... (never over an earlier one).
// Returns the new path, or an empty optional with `error` set.
std::optional<std::string> moveAside(const std::string& path, std::string& error,
                                     FileCalls& calls = FileCalls::system());

// Keeps `data` (what `path` held) as a new file at the first free `path`.bad-<n>, written
// whole before it takes the name (a temporary file renamed without replacing), so an
// earlier copy is never overwritten. `path` itself is left alone. Returns the copy's path,
// or an empty optional with `error` set.
std::optional<std::string> keepCopy(const std::string& path, std::string_view data, std::string& error,
                                    FileCalls& calls = FileCalls::system());

// An exclusive advisory lock (flock) on a folder, held while the object lives, so that of
// two programs using one data folder only one writes there. The lock is on the folder
// itself: nothing is left behind in it.
class FolderLock {
 public:
  enum class State {
    Held,         // this object holds the lock
    Busy,         // another holder has it
    Unavailable,  // the folder cannot be opened or the file system has no locks: `error()`
  };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting. Releases a lock held before.
  State tryLock(const std::string& dir, FileCalls& calls = FileCalls::system());
  void release();
  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  FileCalls* calls_ = nullptr;
  std::string error_;
};

}  // namespace eng::durable
