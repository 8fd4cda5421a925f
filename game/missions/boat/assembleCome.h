#pragma once
// The sorting tray, on the main camera: six slots left to right holding the first pieces of
// the queue. Each sorted piece leaves the queue and the pieces behind it move up a slot, the
// next waiting piece coming into the sixth (it waits hidden until then). The sixteenth sorted
// piece unlocks the helicopter and, 3 s later, the loading scene opens the vehicle
// selection.
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"

namespace rt {

class trashDrags;

class assembleCome : public eng::Script {
  RT_SCRIPT(assembleCome)
 public:
  int current = 0;                                    // the piece shown on start
  eng::List<eng::Ref<eng::GameObject>> items;         // the queue, in tray order
  eng::List<eng::Ref<eng::GameObject>> positions;     // the six slots, left to right
  int counter = 0;                                    // pieces sorted
  int target = 0;                                     // pieces in the scene
  eng::Ref<trashDrags> trash;                         // its collid is the shared sorted count
  eng::List<eng::Ref<eng::ParticleSystem>> levelEnd;  // bursts at the level end
  eng::Ref<eng::GameObject> hand;                     // tutorial hand, hidden at the end

  static constexpr int kSlots = 6;
  static constexpr int kAllSorted = 16;

  void Start() override;
  void placing(int index);  // the piece at `index` was sorted
  void forBack();           // the back button

  void forLoadScene();
  void OnCompletion();
  void LoadScene();

  static void Describe(eng::ScriptTypeBuilder<assembleCome>& t);
};

}  // namespace rt
