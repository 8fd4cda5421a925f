#pragma once
// The grown-up check in front of every store or web page: a sum written in words ("FOR
// GROWN-UPS:" over "WHAT IS SEVEN PLUS FIVE?") whose two-digit answer is typed on a pad of the digits 0-9. A reading
// adult solves it in a moment; a small child who cannot read the words, or add them, has
// about one chance in a hundred of typing the answer by luck. The second digit decides:
// the right answer runs the waiting action, a wrong one (or the close button) drops it.
//
// The scene gives the check its panel (hidden until asked), the question and typed-answer
// texts, the ten digit buttons (entry i types i) and a close button; the check wires the
// buttons itself when it starts.
#include <functional>
#include <string>

#include "engine/world/world.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/text.h"

namespace rt {

class GrownUpCheck : public eng::Script {
  RT_SCRIPT(GrownUpCheck)
 public:
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::Text> question;
  eng::Ref<eng::Text> typed;
  eng::List<eng::Ref<eng::Button>> digits;  // ten buttons: entry i types the digit i
  eng::Ref<eng::Button> closeButton;

  void Start() override;

  // Shows a new question; onPassed runs once if the right answer is typed. Asking again
  // while a question is up replaces the question and the action.
  void Ask(std::function<void()> onPassed);
  void Digit(int d);
  void Close();

  bool asking() const { return static_cast<bool>(onPassed_); }
  int answer() const { return first_ + second_; }

  // "TWO" .. "NINE" for 2..9.
  static const char* numberWord(int n);

  static void Describe(eng::ScriptTypeBuilder<GrownUpCheck>& t);

 private:
  static constexpr int kAnswerDigits = 2;
  void finish();

  std::function<void()> onPassed_;
  int first_ = 0, second_ = 0;
  std::string entered_;
};

}  // namespace rt
