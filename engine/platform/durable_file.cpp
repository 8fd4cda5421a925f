#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace eng::durable {

namespace fs = std::filesystem;

namespace {

std::string failure(std::string_view what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// Closes a descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result: a delayed write error can surface here.
  int close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

int syncFolder(const std::string& dir) {
  Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.get() < 0) return errno;
  if (::fsync(d.get()) != 0 && errno != EINVAL) return errno;  // some file systems cannot sync folders
  return 0;
}

std::optional<std::string> ensureFolder(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return std::nullopt;
  // Remember the deepest existing ancestor so that the new entry in it can be synced.
  fs::path existing = fs::path(dir).parent_path();
  while (!existing.empty() && !fs::exists(existing, ec)) existing = existing.parent_path();
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the folder " + dir + ": " + ec.message();
  for (fs::path p = fs::path(dir); !p.empty() && p != existing; p = p.parent_path())
    syncFolder(p.parent_path().empty() ? "." : p.parent_path().string());
  return std::nullopt;
}

}  // namespace

std::string temporaryName(const std::string& name) { return name + ".tmp"; }

std::optional<std::string> replaceFile(const std::string& dir, const std::string& name, std::string_view data) {
  if (auto err = ensureFolder(dir)) return err;
  const std::string target = (fs::path(dir) / name).string();
  const std::string temp = (fs::path(dir) / temporaryName(name)).string();

  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return failure("cannot create", temp, errno);
  auto abandon = [&](std::string message) {
    ::unlink(temp.c_str());
    return message;
  };
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(failure("cannot write", temp, errno));
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return abandon(failure("cannot flush", temp, errno));
  if (fd.close() != 0) return abandon(failure("cannot close", temp, errno));
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return abandon(failure("cannot rename " + temp + " to", target, errno));
  if (int err = syncFolder(dir)) return failure("cannot flush the folder", dir, err);
  return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // no such file
    throw std::runtime_error(failure("cannot open", path, errno));
  }
  std::string out;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(failure("cannot read", path, errno));
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

std::optional<std::string> moveAside(const std::string& path, std::string& error) {
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = path + ".bad-" + std::to_string(n);
    // Never replace an earlier copy: the rename itself refuses an existing name.
    int r = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot refuse by itself; look first (a single writer owns the folder).
      struct stat st;
      if (::lstat(candidate.c_str(), &st) == 0) continue;
      r = ::rename(path.c_str(), candidate.c_str());
    }
    if (r == 0) {
      const fs::path folder = fs::path(path).parent_path();
      syncFolder(folder.empty() ? "." : folder.string());
      return candidate;
    }
    if (errno == EEXIST) continue;
    error = failure("cannot rename", path, errno);
    return std::nullopt;
  }
  error = "no free name to move " + path + " aside";
  return std::nullopt;
}

}  // namespace eng::durable
