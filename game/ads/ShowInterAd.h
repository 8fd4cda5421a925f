#pragma once
// A small scene script that asks for an interstitial one second after it starts (unless its
// scene is game play), and whose animation event hides its parent and shows other objects.
#include "engine/world/world.h"

namespace rt {

class ShowInterAd : public eng::Script {
  RT_SCRIPT(ShowInterAd)
 public:
  bool IsGamePlay = false;                // true: no interstitial
  eng::List<eng::Ref<eng::GameObject>> on;  // shown by EndAnim

  void Start() override;
  void ShowInterstitial();
  void EndAnim();

  static void Describe(eng::ScriptTypeBuilder<ShowInterAd>& t);
};

}  // namespace rt
