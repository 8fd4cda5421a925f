/*
 * Builds the one-line text of a SceneError and the spelling hint that messages can append. The
 * constructor joins its parts through compose, which leaves out an empty object or field;
 * didYouMean scores each known name with distance and offers the nearest if it is near enough.
 */
#include "engine/assets/scene_error.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::string compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& reason) {
  std::string s = file;
  if (!object.empty()) s += ": object \"" + object + "\"";
  if (!field.empty()) s += (object.empty() ? ": " : ", ") + field;
  return s + ": " + reason;
}

// Edit distance, ignoring case. Only one row of the table is kept; diag saves the upper-left value
// before it is overwritten.
size_t distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

}  // namespace

// compose reads the parameters in the base initializer, before the members move from them.
SceneError::SceneError(std::string file, std::string object, std::string field, std::string reason)
    : std::runtime_error(compose(file, object, field, reason)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

// On a tie the earlier entry wins. "Camra" has 5 letters, so 5 / 3 = 1 edit is allowed and
// "Camera" is offered; under 3 letters only case may differ.
std::string didYouMean(std::string_view name, const std::vector<std::string>& known) {
  const std::string* best = nullptr;
  size_t bestDistance = 0;
  for (const std::string& k : known) {
    const size_t d = distance(name, k);
    if (!best || d < bestDistance) {
      best = &k;
      bestDistance = d;
    }
  }
  // Close enough to be a slip of the keyboard: at most 2 edits, fewer for short names.
  if (!best || bestDistance > std::min<size_t>(2, name.size() / 3)) return {};
  return " (did you mean \"" + *best + "\"?)";
}

}  // namespace eng
