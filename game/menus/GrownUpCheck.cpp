#include "game/menus/GrownUpCheck.h"

#include <algorithm>

namespace rt {

void GrownUpCheck::Describe(eng::ScriptTypeBuilder<GrownUpCheck>& t) {
  t.field("panel", &GrownUpCheck::panel);
  t.field("question", &GrownUpCheck::question);
  t.field("typed", &GrownUpCheck::typed);
  t.field("digits", &GrownUpCheck::digits);
  t.field("closeButton", &GrownUpCheck::closeButton);
  t.method("Digit", &GrownUpCheck::Digit);
  t.method("Close", &GrownUpCheck::Close);
}

const char* GrownUpCheck::numberWord(int n) {
  static const char* words[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
  return n >= 0 && n <= 9 ? words[n] : "?";
}

void GrownUpCheck::Start() {
  // The listeners hold a handle, not this script: a button that outlives the check logs one
  // line instead of calling into a destroyed script.
  const eng::Ref<GrownUpCheck> self(this);
  for (int i = 0; i < digits.count(); ++i) digits[i]->onClick.AddListener([self, i] { self->Digit(i); });
  closeButton->onClick.AddListener([self] { self->Close(); });
}

void GrownUpCheck::Ask(std::function<void()> onPassed) {
  // Two numbers from 2 to 9 whose sum has two digits (10 to 18).
  eng::Random& r = world().random();
  first_ = r.range(2, 10);
  second_ = r.range(std::max(2, 10 - first_), 10);
  entered_.clear();
  // Two lines, so that the longest sum stays clear of the close button in the corner.
  question->text = std::string("FOR GROWN-UPS:\nWHAT IS ") + numberWord(first_) + " PLUS " + numberWord(second_) + "?";
  typed->text.clear();
  panel->SetActive(true);
  onPassed_ = onPassed ? std::move(onPassed) : [] {};
}

void GrownUpCheck::Digit(int d) {
  if (!asking() || d < 0 || d > 9) return;
  entered_ += static_cast<char>('0' + d);
  typed->text = entered_;
  if (static_cast<int>(entered_.size()) < kAnswerDigits) return;
  const bool right = std::stoi(entered_) == answer();
  std::function<void()> action = std::move(onPassed_);
  finish();
  if (right) {
    print("grown-up check passed");
    action();
  } else {
    print("grown-up check failed");
  }
}

void GrownUpCheck::Close() {
  if (!asking()) return;
  finish();
  print("grown-up check closed");
}

void GrownUpCheck::finish() {
  onPassed_ = nullptr;
  entered_.clear();
  panel->SetActive(false);
}

}  // namespace rt
