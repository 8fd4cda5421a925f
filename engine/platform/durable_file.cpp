#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng::durable {

namespace fs = std::filesystem;

namespace {

// How many names a write tries before it gives up (each taken name costs one).
constexpr int kNameAttempts = 64;

std::string failure(std::string_view what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// Closes a descriptor on every way out.
class Fd {
 public:
  Fd(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  // A negative number means the open failed or close() has already run, so there is nothing to
  // close.
  ~Fd() {
    if (fd_ >= 0) calls_.close(fd_);
  }
  // A copy would close the same number twice, and by then the number could belong to another open
  // file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result: a delayed write error can surface here.
  int close() {
    const int r = calls_.close(fd_);
    // Forgotten whatever the result: Linux frees the descriptor even when close reports an error,
    // so the destructor must not close it again.
    fd_ = -1;
    return r;
  }

 private:
  FileCalls& calls_;
  int fd_;
};

int syncFolder(const std::string& dir, FileCalls& calls) {
  Fd d(calls, calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (d.get() < 0) return errno;
  // The return value is copied from errno before d is destroyed, so the close in its destructor
  // cannot disturb it.
  if (calls.fsync(d.get()) != 0 && errno != EINVAL) return errno;  // some file systems cannot sync folders
  return 0;
}

std::string temporaryPrefix(const std::string& name) { return name + ".tmp"; }

// A name no other write of this program uses, and that another program is unlikely to.
std::string freshTemporaryName(const std::string& name) {
  // The process id keeps running programs apart, the counter keeps the calls and threads of one
  // program apart, and the low 24 bits of the clock help when a process id is reused. Process 412
  // on its fourth call gets a name ending in ".tmp-412-3-" and six hex digits.
  static std::atomic<unsigned> counter{0};
  const unsigned n = counter++;
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "-%ld-%u-%06llx", static_cast<long>(::getpid()), n, ticks & 0xffffffULL);
  return temporaryPrefix(name) + suffix;
}

}  // namespace

std::optional<std::string> ensureFolder(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return std::nullopt;
  // Remember the deepest existing ancestor so that the new entry in it can be synced.
  fs::path existing = fs::path(dir).parent_path();
  while (!existing.empty() && !fs::exists(existing, ec)) existing = existing.parent_path();
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the folder " + dir + ": " + ec.message();
  // A new folder is an entry in its parent, so the parent is what gets flushed. For a/b/c where
  // only a exists, this flushes a/b, then a, and stops on reaching a.
  for (fs::path p = fs::path(dir); !p.empty() && p != existing; p = p.parent_path())
    syncFolder(p.parent_path().empty() ? "." : p.parent_path().string(), FileCalls::system());
  return std::nullopt;
}

bool isTemporaryOf(const std::string& fileName, const std::string& name) {
  const std::string prefix = temporaryPrefix(name);
  // A file name shorter than the prefix compares unequal here, so the index below stays in range.
  // For "save", "save.tmp-9-0-00ab12" matches and "save.tmpx" does not.
  if (fileName.compare(0, prefix.size(), prefix) != 0) return false;
  // The bare prefix is what earlier versions of the game left behind.
  return fileName.size() == prefix.size() || fileName[prefix.size()] == '-';
}

namespace {

// Writes `data` to a fresh temporary file beside `dir`/`name`, flushed and closed. The
// temporary file's path, or what failed (nothing is left behind then).
bool writeTemporary(const std::string& dir, const std::string& name, std::string_view data, FileCalls& calls,
                    std::string& temp, std::string& error) {
  const std::string target = (fs::path(dir) / name).string();
  int fdNumber = -1;
  for (int attempt = 0; attempt < kNameAttempts && fdNumber < 0; ++attempt) {
    temp = (fs::path(dir) / freshTemporaryName(name)).string();
    fdNumber = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fdNumber < 0 && errno != EEXIST && errno != ELOOP) {
      error = failure("cannot create", temp, errno);
      return false;
    }
  }
  if (fdNumber < 0) {
    error = "cannot create a temporary file beside " + target + ": every name tried was taken";
    return false;
  }
  Fd fd(calls, fdNumber);
  auto abandon = [&](std::string message) {
    calls.unlink(temp.c_str());
    error = std::move(message);
    return false;
  };
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = calls.write(fd.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(failure("cannot write", temp, errno));
    }
    done += static_cast<size_t>(n);
  }
  if (calls.fsync(fd.get()) != 0) return abandon(failure("cannot flush", temp, errno));
  if (fd.close() != 0) return abandon(failure("cannot close", temp, errno));
  return true;
}

// Renames `from` to the first free `base`.bad-<n>, never over an existing name.
std::optional<std::string> renameToFreeBadName(const std::string& from, const std::string& base, std::string& error,
                                               FileCalls& calls) {
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = base + ".bad-" + std::to_string(n);
    // Never replace an earlier copy: the rename itself refuses an existing name.
    int r = calls.renameNoReplace(from.c_str(), candidate.c_str());
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot refuse by itself; look first (the lock holder owns the folder).
      struct stat st;
      if (::lstat(candidate.c_str(), &st) == 0) continue;
      r = calls.rename(from.c_str(), candidate.c_str());
    }
    if (r == 0) {
      const fs::path folder = fs::path(base).parent_path();
      syncFolder(folder.empty() ? "." : folder.string(), calls);
      return candidate;
    }
    if (errno == EEXIST) continue;
    error = failure("cannot rename", from, errno);
    return std::nullopt;
  }
  error = "no free name to move " + from + " aside";
  return std::nullopt;
}

// What kind of thing a mode says is there, for a line about it.
std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& dir, const std::string& name, std::string_view data,
                                       FileCalls& calls) {
  if (auto err = ensureFolder(dir)) return err;
  const std::string target = (fs::path(dir) / name).string();
  std::string temp, error;
  if (!writeTemporary(dir, name, data, calls, temp, error)) return error;
  if (calls.rename(temp.c_str(), target.c_str()) != 0) {
    error = failure("cannot rename " + temp + " to", target, errno);
    calls.unlink(temp.c_str());
    return error;
  }
  if (int err = syncFolder(dir, calls)) return failure("cannot flush the folder", dir, err);
  return std::nullopt;
}

int removeLeftovers(const std::string& dir, const std::string& name, FileCalls& calls) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!isTemporaryOf(file, name) || it->is_directory(ec)) continue;
    // unlink removes a link itself, never what it points to.
    if (calls.unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

ReadResult readFile(const std::string& path, size_t maxBytes, FileCalls& calls) {
  ReadResult r;
  Fd fd(calls, calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;  // no such file
    r.status = ReadResult::Status::Failed;
    r.error = failure("cannot open", path, errno);
    return r;
  }
  auto refuse = [&](std::string why) {
    r.status = ReadResult::Status::Refused;
    r.error = std::move(why);
    return r;
  };
  const std::string limit = std::to_string(maxBytes) + " bytes";
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    r.status = ReadResult::Status::Failed;
    r.error = failure("cannot look at", path, errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) return refuse("it is " + kindOf(st.st_mode) + ", not a regular file");
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return refuse("it is longer than " + limit);
  char buf[8192];
  for (;;) {
    const ssize_t n = calls.read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadResult::Status::Failed;
      r.error = failure("cannot read", path, errno);
      r.text.clear();
      return r;
    }
    if (n == 0) break;
    r.text.append(buf, static_cast<size_t>(n));
    if (r.text.size() > maxBytes) {  // it grew while it was read
      r.text.clear();
      return refuse("it is longer than " + limit);
    }
  }
  r.status = ReadResult::Status::Read;
  return r;
}

std::optional<std::string> moveAside(const std::string& path, std::string& error, FileCalls& calls) {
  return renameToFreeBadName(path, path, error, calls);
}

std::optional<std::string> keepCopy(const std::string& path, std::string_view data, std::string& error,
                                    FileCalls& calls) {
  const fs::path p(path);
  const std::string dir = p.parent_path().empty() ? "." : p.parent_path().string();
  std::string temp;
  if (!writeTemporary(dir, p.filename().string(), data, calls, temp, error)) return std::nullopt;
  auto copy = renameToFreeBadName(temp, path, error, calls);
  if (!copy) calls.unlink(temp.c_str());
  return copy;
}

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
  if (fd_ >= 0) calls_->close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

FolderLock::State FolderLock::tryLock(const std::string& dir, FileCalls& calls) {
  release();
  error_.clear();
  // Kept for release(), which closes through the same seam, so the FileCalls object must outlive a
  // held lock.
  calls_ = &calls;
  // An flock belongs to the open file, not to the process. O_CLOEXEC keeps a program started from
  // this one from inheriting the descriptor and holding the lock after release().
  const int fd = calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error_ = failure("cannot open the folder", dir, errno);
    return State::Unavailable;
  }
  if (calls.flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return State::Held;
  }
  // Saved first because close may overwrite errno, which tells a busy lock from one that cannot be
  // had.
  const int err = errno;
  calls.close(fd);
  if (err == EWOULDBLOCK) return State::Busy;
  error_ = failure("cannot lock the folder", dir, err);
  return State::Unavailable;
}

}  // namespace eng::durable
