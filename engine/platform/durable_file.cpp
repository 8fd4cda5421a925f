/*
 * Replaces, reads, cleans up and sets aside small files, and locks their folder. A write makes the
 * folder, fills a fresh temporary file, flushes and closes it, renames it over the target and then
 * flushes the folder, each step relying on the one before. A writer takes the folder lock first
 * and may then clear leftovers, which are recognised by the same prefix that new temporary files
 * get. Descriptors are closed on early returns by a small guard, and failures come back as text
 * that names the step and the path.
 */
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

std::optional<std::string> replaceFile(const std::string& dir, const std::string& name, std::string_view data,
                                       FileCalls& calls) {
  if (auto err = ensureFolder(dir)) return err;
  const std::string target = (fs::path(dir) / name).string();

  std::string temp;
  int fdNumber = -1;
  // A taken name shows up as EEXIST or ELOOP and the next round draws a new one. Another error,
  // such as a full disk or a missing permission, would meet the next name too, so it ends the
  // write at once.
  for (int attempt = 0; attempt < kNameAttempts && fdNumber < 0; ++attempt) {
    temp = (fs::path(dir) / freshTemporaryName(name)).string();
    fdNumber = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fdNumber < 0 && errno != EEXIST && errno != ELOOP) return failure("cannot create", temp, errno);
  }
  if (fdNumber < 0) return "cannot create a temporary file beside " + target + ": every name tried was taken";
  Fd fd(calls, fdNumber);
  // The message is an argument, so it has been built from errno before unlink can change it. The
  // descriptor may still be open here; Fd closes it on return.
  auto abandon = [&](std::string message) {
    calls.unlink(temp.c_str());
    return message;
  };
  size_t done = 0;
  // A write may take less than it was given: of 10000 bytes the first call may take 4096, and the
  // next starts there with 5904 left. Empty data skips the loop and leaves an empty file.
  while (done < data.size()) {
    const ssize_t n = calls.write(fd.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return abandon(failure("cannot write", temp, errno));
    }
    done += static_cast<size_t>(n);
  }
  // Must come before the rename: otherwise the new name could reach the disk ahead of the data,
  // and a power cut would leave an empty or partial file under the target name.
  if (calls.fsync(fd.get()) != 0) return abandon(failure("cannot flush", temp, errno));
  if (fd.close() != 0) return abandon(failure("cannot close", temp, errno));
  if (calls.rename(temp.c_str(), target.c_str()) != 0)
    return abandon(failure("cannot rename " + temp + " to", target, errno));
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

ReadResult readFile(const std::string& path, FileCalls& calls) {
  ReadResult r;
  Fd fd(calls, calls.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) {
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either. The
    // status is left at its default, Absent.
    if (errno == ENOENT || errno == ENOTDIR) return r;  // no such file
    r.status = ReadResult::Status::Failed;
    r.error = failure("cannot open", path, errno);
    return r;
  }
  char buf[8192];
  for (;;) {
    const ssize_t n = calls.read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadResult::Status::Failed;
      r.error = failure("cannot read", path, errno);
      // Drops the part already read, so that a caller cannot take half a file for a whole one.
      r.text.clear();
      return r;
    }
    if (n == 0) break;
    r.text.append(buf, static_cast<size_t>(n));
  }
  r.status = ReadResult::Status::Read;
  return r;
}

std::optional<std::string> moveAside(const std::string& path, std::string& error, FileCalls& calls) {
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = path + ".bad-" + std::to_string(n);
    // Never replace an earlier copy: the rename itself refuses an existing name.
    int r = calls.renameNoReplace(path.c_str(), candidate.c_str());
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot refuse by itself; look first (the lock holder owns the folder).
      struct stat st;
      // lstat looks at the entry itself, so even a link that points nowhere counts as a taken
      // name.
      if (::lstat(candidate.c_str(), &st) == 0) continue;
      r = calls.rename(path.c_str(), candidate.c_str());
    }
    if (r == 0) {
      const fs::path folder = fs::path(path).parent_path();
      syncFolder(folder.empty() ? "." : folder.string(), calls);
      return candidate;
    }
    // The name is taken, so the next number is tried: with .bad-1 and .bad-2 present the file
    // becomes .bad-3.
    if (errno == EEXIST) continue;
    error = failure("cannot rename", path, errno);
    return std::nullopt;
  }
  error = "no free name to move " + path + " aside";
  return std::nullopt;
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
