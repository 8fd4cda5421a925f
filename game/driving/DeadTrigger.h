#pragma once
// On a trigger of the car that must not touch the ground (the roof): touching ground marks
// the run lost and starts the run manager's lost-run sequence; leaving the ground again
// before that sequence ends cancels the loss. A road is many colliders (one a tile, and the
// tiles overlap), so the roof counts as off the ground only once it touches none of them.
#include <vector>

#include "engine/world/world.h"
#include "engine/physics/collider_2d.h"
#include "game/driving/GameManager1.h"

namespace rt {

class DeadTrigger : public eng::Script {
  RT_SCRIPT(DeadTrigger)
 public:
  eng::Ref<GameManager1> manager;  // the run manager, found on start
  bool enter = false;              // touching ground; no step reads it

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // Ground colliders the roof touches now.
  int groundContacts() const { return static_cast<int>(touching.size()); }

  static void Describe(eng::ScriptTypeBuilder<DeadTrigger>& t);

 private:
  std::vector<eng::Ref<eng::Collider2D>> touching;
};

}  // namespace rt
