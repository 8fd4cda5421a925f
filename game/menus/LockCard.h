#pragma once
// A lock card: the picture that tells a child that a vehicle or a mission is still locked.
// It pops up when shown, goes by itself after `showSeconds` or at a tap on it, and there is
// never more than one: showing a card closes any other card of the scene. Showing the card
// that is up again starts its wait over (ShowOn).
//
// The menus show and hide their lock panels by switching them on and off; a card does its
// part when it is switched on (OnEnable), so a panel without this script still works.
#include "engine/world/world.h"

namespace rt {

class LockCard : public eng::Script {
  RT_SCRIPT(LockCard)
 public:
  float showSeconds = 2.5f;  // game time

  void OnEnable() override;
  void OnDisable() override;

  void Show();   // shows the card, or starts its wait over when it is up
  void Close();  // the card's own tap and the end of its wait

  // Shows `panel`: through its card when it has one, else by switching it on.
  static void ShowOn(eng::GameObject& panel);

  static void Describe(eng::ScriptTypeBuilder<LockCard>& t);

 private:
  void popUp();
};

}  // namespace rt
