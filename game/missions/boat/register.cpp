// The boat missions: the boat's steering and the camera shake they share, the pony rescue
// and the river clean-up.
#include "game/missions/boat/assembleCome.h"
#include "game/missions/boat/boatCollision.h"
#include "game/missions/boat/boatController.h"
#include "game/missions/boat/boatMove.h"
#include "game/missions/boat/box.h"
#include "game/missions/boat/cameraShake.h"
#include "game/missions/boat/fishControl.h"
#include "game/missions/boat/fishMoveSad.h"
#include "game/missions/boat/garbagePicker.h"
#include "game/missions/boat/trashDrags.h"
#include "game/room.h"

RT_ROOM(missions_boat){
    .scripts =
        [](eng::ScriptRegistry& r) {
          // the steering
          r.add<boatController>();
          r.add<cameraShake>();
          // the pony rescue
          r.add<boatMove>();
          r.add<boatCollision>();
          r.add<box>();
          // the river clean-up
          r.add<fishMoveSad>();
          r.add<fishControl>();
          r.add<garbagePicker>();
          r.add<trashDrags>();
          r.add<assembleCome>();
        },
};
