#pragma once
// Crash-safe replacement of a small file. The new contents go to a temporary file in the
// same folder, which is flushed to the disk, renamed over the old file, and then the folder
// itself is flushed so that the rename is on the disk too. A crash or power cut at any
// point leaves either the old file or the new one, whole.
#include <optional>
#include <string>
#include <string_view>

namespace eng::durable {

// Replaces `dir`/`name` with `data`, creating `dir` (and its parents) when missing.
// Returns an empty optional on success, otherwise what failed ("cannot create ...: No space
// left on device"); on failure the old file is untouched and the temporary file is removed.
std::optional<std::string> replaceFile(const std::string& dir, const std::string& name, std::string_view data);

// The name of the temporary file that replaceFile writes beside `name`. A leftover of an
// interrupted write is never read; the next write replaces it.
std::string temporaryName(const std::string& name);

// Reads a whole file. Empty optional when it does not exist; throws std::runtime_error
// when it exists but cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Renames `path` to the first free `path`.bad-1, .bad-2, ... (never over an earlier one).
// Returns the new path, or an empty optional with `error` set.
std::optional<std::string> moveAside(const std::string& path, std::string& error);

}  // namespace eng::durable
