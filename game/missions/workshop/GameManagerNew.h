#pragma once
// The scene manager of the workshop's drag scenes: the assembly (placements counted in
// `AssemblyComplete`; past 5 the vehicle is shown whole, drives off and "GamePlay" loads 4 s
// later) and the car wash (the soap step counts down `soapC`, the shower step `water`; then
// the pump leaves, the car's tweens play and "MainMenu" loads 4 s later). One per scene,
// reachable through `instance`.
#include "engine/world/world.h"
#include "engine/render/sprite.h"

namespace rt {

class GameManagerNew : public eng::Script {
  RT_SCRIPT(GameManagerNew)
 public:
  static inline eng::Ref<GameManagerNew> instance;

  int AssemblyComplete = 5;                     // the assembly completes above 5
  eng::Ref<eng::GameObject> CParticle;          // shown when the assembly completes
  eng::List<eng::Ref<eng::GameObject>> off;     // hidden when the assembly completes
  eng::Ref<eng::GameObject> car;                // the vehicle picture, with its configured tweens
  eng::Ref<eng::GameObject> tiref, tireb;       // the tyres, with their configured tweens
  int soapC = 17;                               // soap spots still to foam
  int water = 17;                               // foam spots still to wash
  eng::Ref<eng::GameObject> soap;               // the soap item
  eng::Ref<eng::GameObject> pipe;               // the water pump item
  eng::Ref<eng::GameObject> dirt;               // the car's dirt, gone after the soap step
  eng::List<eng::Ref<eng::GameObject>> par;     // effects when the shower step completes
  eng::List<eng::SpriteRef> cars;               // car pictures, by "SelectedCar" (0 or not)

  static constexpr float kLoadDelay = 4;

  void Start() override;
  void CompleteAsembly();
  void CompleteSoap();
  void ShowerComplete();
  void LoadGamePlay();
  void LoadMainMenu();

  static void Describe(eng::ScriptTypeBuilder<GameManagerNew>& t);

 private:
  void playCarTweens();
};

}  // namespace rt
