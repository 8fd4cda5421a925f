#pragma once
// The coin shower of the bank vault: each Add() makes 20 copies of the coin template, one
// every `waitInGenerate` seconds, under `parent`, each flying to `endingPosition` on its own
// (MoveCoins). The last generator started is `instance`.
#include "engine/world/world.h"

namespace rt {

class CoinsGenerator : public eng::Script {
  RT_SCRIPT(CoinsGenerator)
 public:
  static inline eng::Ref<CoinsGenerator> instance;

  eng::vec3 startingPosition{0.0f};         // kept for the scene; not used
  eng::Ref<eng::GameObject> endingPosition;  // where every coin flies to
  eng::Ref<eng::GameObject> parent;          // parent of the new coins; its local position is their birth point
  eng::Ref<eng::GameObject> coin;            // the coin template (hidden), carrying MoveCoins
  float speed = 5;                           // kept for the scene; not used
  float randomDifference = 5;                // kept for the scene; not used
  float waitInGenerate = 0.125f;             // seconds between two coins
  eng::Ref<eng::GameObject> tempCoins;       // the coin made last
  int totalNumOfCoins = 0;                   // "TotalCoinsEarned" when the shower started

  static constexpr int kCoinsPerShower = 20;

  void Start() override;
  // Starts a shower.
  void Add();

  static void Describe(eng::ScriptTypeBuilder<CoinsGenerator>& t);

 private:
  // One shower, a coin at a time.
  eng::Routine InstentiateCoins();
};

}  // namespace rt
