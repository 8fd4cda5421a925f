#pragma once
// The jail's back button: to mission selection through the loading scene, as the chase's
// back button goes. Nothing of the jail runs on: its tweens are killed and the reward's
// delayed calls cancelled, so a card turn, the win or the way to the car wash due in the same
// frame cannot follow the press or send the child elsewhere.
#include "engine/world/world.h"
#include "game/missions/police/forEconomy.h"

namespace rt {

class JailBack : public eng::Script {
  RT_SCRIPT(JailBack)
 public:
  eng::Ref<forEconomy> economy;  // the jail's reward

  void forBack();  // the back button

  static void Describe(eng::ScriptTypeBuilder<JailBack>& t);
};

}  // namespace rt
