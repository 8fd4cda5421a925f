#pragma once
// The preference store: integers and strings by key, kept in <dataDir>/prefs.json, one
// JSON object of key to integer or string.
//
// Every write is on disk before it returns: the whole store goes to a temporary file of its
// own beside prefs.json, which is flushed, renamed over the old file, and the folder flushed
// (engine/platform/durable_file.h), so an interrupted write leaves the old or the new file
// whole. A write that fails (disk full, read-only folder) logs one line, keeps the value in
// memory and is retried by the next write; the store goes on working from memory.
//
// One copy of the game writes a data folder at a time: the store locks the folder (when it
// exists, at once; else at the first write, which makes it). A second copy started on the
// same folder reads the store, says in one log line that another copy is running and that
// it plays on without saving, and keeps its writes in memory; a child can still play, and
// the first copy's file is never overwritten by the second. Should the first copy stop, the
// next write of the second takes the lock, reads the file again and saves it merged with
// its own writes.
//
// A file that is not a store (not JSON, not an object; not a regular file, such as a FIFO
// or a link to a device; longer than kMaxFileBytes) is renamed to prefs.json.bad-<n>, unread
// when it is not a regular file, with one log line saying so and where it went, and the
// store starts empty. A store with values that are neither an integer in int range nor a
// string keeps its other keys: one log line names what was left out, the file as it was is
// copied to prefs.json.bad-<n> (never over an earlier one), and prefs.json is written again
// with the good keys (when the copy could not be made, it stays until the next write).
// A file that cannot be opened or read (too many open files, an I/O error, no permission)
// is not bad: it is kept as it is, one log line says so, the game plays on with what memory
// holds, and the next write reads the file again first and saves the stored keys merged with
// the new writes; while it still cannot be read nothing is written, so a write never
// replaces stored keys with an empty store. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/durable_file.h"
#include "engine/platform/file_calls.h"

namespace eng {

class Log;
class Trace;

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  static constexpr const char* kFileName = "prefs.json";
  // A store holds a few dozen keys; a longer file is not one (and is not read into memory).
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  // dataDir empty: kept in memory only (tests). The folder is created on the first write.
  // `calls` is the file-system seam (tests make reads or writes fail through it).
  Prefs(std::string dataDir, Log& log, Trace& trace, FileCalls& calls = FileCalls::system());
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // An absent key, or a key holding a string, reads defaultValue.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // An absent key, or a key holding an integer, reads defaultValue.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // Each write replaces the key's value (of either kind), is on disk before it returns and
  // traces {"ev":"pref","key":...,"value":...}.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  // "" when memory only.
  const std::string& filePath() const { return path_; }
  // True while memory holds writes that are not on disk (a failed write, a file that could
  // not be read, another copy holding the folder).
  bool unsaved() const { return unsaved_; }
  // True while another copy of the game holds the data folder.
  bool lockedOut() const { return lock_ == LockState::Busy; }

  // The store as the file holds it (pretty-printed JSON object, keys sorted).
  std::string serialise() const;

 private:
  enum class LockState { NotTried, Held, Busy, Unavailable };
  using Values = std::map<std::string, Value, std::less<>>;

  void load();
  void set(std::string_view key, Value v);
  void persist();
  // Takes the folder lock when it is not held yet; false while another copy holds it.
  bool takeLock();
  // Reads the file again and merges it under the writes made since memory last matched it.
  // False when it still cannot be read.
  bool catchUp();
  // Moves a bad file aside with one log line ending in `then` (what the store does now).
  void moveAside(const std::string& reason, const std::string& then);
  // Copies the file as it was read beside it, with one log line naming the values left out
  // of it (`kept` keys were taken). False when no copy could be made.
  bool keepBadFile(const std::string& text, const std::vector<std::string>& dropped, size_t kept);

  std::string dir_, path_;
  Log& log_;
  Trace& trace_;
  FileCalls& calls_;
  durable::FolderLock folderLock_;
  LockState lock_ = LockState::NotTried;
  Values values_;
  // Whether memory is known to hold the file's keys; until it is, the writes made meanwhile
  // are kept in `sinceRead_` too, to go over the file's keys once it is read.
  bool caughtUp_ = true;
  Values sinceRead_;
  bool unsaved_ = false;
  bool toldFailure_ = false;
};

}  // namespace eng
