/*
 * Turns each event into one JSON line, built in the reused buf_, then copies it to memory, writes
 * it to the file descriptor, or both. A failed write closes the descriptor, after which events are
 * still built only while capturing is on. The clock must be set before an event, since the line
 * takes its time from it.
 */
#include "engine/core/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/std_compat.h"

namespace eng {

Trace::~Trace() {
  if (fd_ >= 0) ::close(fd_);
}

bool Trace::open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  writeError_.clear();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void Trace::writeLine() {
  size_t done = 0;
  // write() may accept only part of the line, so the loop resumes at `done`; a signal that
  // interrupts it before any byte is written just causes a retry.
  while (done < buf_.size()) {
    const ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      writeError_ = n < 0 ? std::strerror(errno) : "nothing could be written";
      // One failure is enough to know the trace is incomplete; stop trying.
      ::close(fd_);
      fd_ = -1;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void Trace::appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged instead of comparing as
  // negative and being escaped as control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          out += u;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void Trace::appendNumber(std::string& out, double v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char b[32];
  auto r = compat::toChars(b, b + sizeof b, v);
  out.append(b, r.ptr);
}

void Trace::event(std::string_view ev, std::initializer_list<TraceField> fields) {
  if (!active()) return;
  buf_.clear();
  char t[32];
  std::snprintf(t, sizeof t, "{\"t\":%.3f,\"ev\":", clock_);
  buf_ += t;
  appendQuoted(buf_, ev);
  for (const auto& f : fields) {
    buf_ += ',';
    appendQuoted(buf_, f.key);
    buf_ += ':';
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string_view>)
            appendQuoted(buf_, v);
          else if constexpr (std::is_same_v<V, bool>)
            buf_ += v ? "true" : "false";
          else if constexpr (std::is_same_v<V, int64_t>)
            buf_ += std::to_string(v);
          else
            appendNumber(buf_, v);
        },
        f.value);
  }
  buf_ += '}';
  // Copied before the newline is added, so captured lines are bare objects, kept even if the write
  // then fails.
  if (capture_) lines_.push_back(buf_);
  if (fd_ >= 0) {
    buf_ += '\n';
    writeLine();
  }
}

}  // namespace eng
