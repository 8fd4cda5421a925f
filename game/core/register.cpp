// Core services: the game state, the persistent singletons, the sound manager and the tutorial
// hands. GameManager is not a script; it lives in this room's launch and mission hooks.
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/core/Indications.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/SoundManager.h"
#include "game/room.h"

RT_ROOM(core){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<SoundManager>();
          r.add<DontDestroy>();
          r.add<BgSoundController>();
          r.add<Indications>();
          r.add<IndicationsGrid>();
        },
    .newLaunch =
        [] {
          GameManager::ResetForNewRun();
          SoundManager::instance.reset();
          DontDestroy::instance.reset();
          BgSoundController::instance.reset();
          IndicationsGrid::instance.reset();
        },
    .newMission = [] { GameManager::Instance().ForNewMission(); },
};
