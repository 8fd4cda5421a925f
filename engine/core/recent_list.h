#pragma once
// A record that keeps its most recent entries, for the lists a long run would otherwise grow
// without end (the log's lines, the headless sound calls, the advert calls). It holds at
// most 2 x keep entries: when full, the oldest `keep` go at once, so adding stays cheap and
// the newest `keep` are always there. dropped() counts what went; a caller that must still
// know about dropped entries (a total by kind) folds them in through the callback.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class RecentList {
 public:
  explicit RecentList(size_t keep) : keep_(keep > 0 ? keep : 1) {}

  void push_back(T item, const std::function<void(const T&)>& onDrop = {}) {
    if (items_.size() >= 2 * keep_) {
      const auto end = items_.begin() + static_cast<std::ptrdiff_t>(keep_);
      if (onDrop)
        for (auto it = items_.begin(); it != end; ++it) onDrop(*it);
      items_.erase(items_.begin(), end);
      dropped_ += keep_;
    }
    items_.push_back(std::move(item));
  }

  // The kept entries, oldest first.
  const std::vector<T>& items() const { return items_; }
  size_t dropped() const { return dropped_; }
  size_t keep() const { return keep_; }
  // Forgets everything, the count of dropped entries too.
  void clear() {
    items_.clear();
    dropped_ = 0;
  }

 private:
  size_t keep_;
  size_t dropped_ = 0;
  std::vector<T> items_;
};

}  // namespace eng
