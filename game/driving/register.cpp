// The driving run: car physics and input, the run manager, road props, pickups and pause.
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/driving/CarLook.h"
#include "game/driving/CarrierUnload.h"
#include "game/driving/DeadTrigger.h"
#include "game/driving/FinishTrigger.h"
#include "game/driving/GameManager1.h"
#include "game/driving/Pause.h"
#include "game/driving/ScoreItem.h"
#include "game/driving/StartPoint.h"
#include "game/driving/ToInteract.h"
#include "game/driving/drumInteract.h"
#include "game/driving/potInteract.h"
#include "game/driving/stopCar.h"
#include "game/room.h"

// The scene loader in game.cpp is built from the script registry. RoadProp is absent because its
// playHit is pure virtual; the three props derived from it are added instead.
RT_ROOM(driving){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<CarController>();
          r.add<CarInput>();
          r.add<GameManager1>();
          r.add<ToInteract>();
          r.add<drumInteract>();
          r.add<potInteract>();
          r.add<StartPoint>();
          r.add<FinishTrigger>();
          r.add<stopCar>();
          // Binds the names to the enum values behind ScoreItem's `type` field. ScoreItem tests
          // only for Coin, so a further value added here would give fuel until its trigger handler
          // tells them apart.
          r.addEnum<ScoreType>({{"Coin", ScoreType::Coin}, {"Fuel", ScoreType::Fuel}});
          r.add<ScoreItem>();
          r.add<DeadTrigger>();
          r.add<Pause>();
          r.add<CarLook>();
          r.add<CarrierUnload>();
        },
};
