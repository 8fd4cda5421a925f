// The fire-truck missions: the house and office fires, the water cannon, the truck's rig
// and its contacts.
#include "game/missions/firetruck/AnimatorController.h"
#include "game/missions/firetruck/Building.h"
#include "game/missions/firetruck/DriveDistance.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/ForParticle.h"
#include "game/missions/firetruck/HintHand.h"
#include "game/missions/firetruck/LadderMast.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "game/missions/firetruck/TruckControl.h"
#include "game/missions/firetruck/TruckParking.h"
#include "game/missions/firetruck/forCollision.h"
#include "game/room.h"

// The callback captures nothing, so what it registers depends only on the registry passed in. A
// new script class of this folder needs its own add here and its include above.
RT_ROOM(missions_firetruck){
    .scripts =
        [](eng::ScriptRegistry& r) {
          // Building is handed the registry and registers through its own function, where the
          // classes below are passed to add as plain types.
          Building::registerDecoder(r);
          r.add<FiretruckStart>();
          r.add<ForParticle>();
          r.add<TruckControl>();
          r.add<AnimatorController>();
          r.add<OnCollisionFire>();
          r.add<forCollision>();
          r.add<TruckParking>();
          r.add<HintHand>();
          r.add<DriveDistance>();
          r.add<LadderMast>();
        },
};
