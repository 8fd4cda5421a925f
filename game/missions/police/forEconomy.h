#pragma once
// The reward of a chase, in the jail: badges fly in by the number of thieves caught (game
// state `Count`), the cage shows, then one card turns over for each caught thief, the win
// sound and the celebration play, and 4 s later the car wash opens.
//
// Timeline with n = Count: the first card turns 2 s after the start, each takes 0.3 s; the
// win comes at 2 + 0.3 n s and the wash at 6 + 0.3 n s. The badges run alongside: one
// badge for 0 to 5 caught, two for 6 to 10, three for 11 or more, each flight 1 s.
#include <functional>

#include "engine/world/world.h"

namespace rt {

class forEconomy : public eng::Script {
  RT_SCRIPT(forEconomy)
 public:
  // The cards in order; child 0 is the face (hidden at first), child 1 the back.
  eng::List<eng::Ref<eng::GameObject>> cards;
  // The badges, hidden and away from their spot at first; up to three are used.
  eng::List<eng::Ref<eng::GameObject>> badges;
  eng::Ref<eng::GameObject> cage;  // hidden at first
  eng::Ref<eng::GameObject> par;   // the celebration, hidden at first

  void Start() override;
  // Turns the next caught thief's card, or, when every one is turned, plays the win.
  void TurnCards();
  void MoveToMM();  // leaves for the car wash

  static void Describe(eng::ScriptTypeBuilder<forEconomy>& t);

 private:
  // Shows badge `i` and flies it to its spot over 1 s; `then` runs when it lands.
  void flyBadge(int i, std::function<void()> then);

  int index = 0;  // the next card to turn
};

}  // namespace rt
