// The police missions: the bank and jewellery robberies, the chase with its thieves, and
// the jail's reward cards.
#include "game/missions/police/AnimController.h"
#include "game/missions/police/CoinsGenerator.h"
#include "game/missions/police/DinoThiefRun.h"
#include "game/missions/police/JailBack.h"
#include "game/missions/police/JailProgress.h"
#include "game/missions/police/MoveCoins.h"
#include "game/missions/police/RobberyCutSceneHandler.h"
#include "game/missions/police/dinoControl.h"
#include "game/missions/police/forCutScene.h"
#include "game/missions/police/forDinoMove.h"
#include "game/missions/police/forDinoRobbery.h"
#include "game/missions/police/forEconomy.h"
#include "game/missions/police/jewelaryRobbery.h"
#include "game/missions/police/safe.h"
#include "game/room.h"

RT_ROOM(missions_police){
    .scripts =
        [](eng::ScriptRegistry& r) {
          // the chase
          r.add<dinoControl>();
          r.add<AnimController>();
          r.add<DinoThiefRun>();
          // the robbery cut scenes
          r.add<forCutScene>();
          r.add<forDinoRobbery>();
          r.add<CoinsGenerator>();
          r.add<MoveCoins>();
          r.add<forDinoMove>();
          r.add<safe>();
          r.add<jewelaryRobbery>();
          r.add<RobberyCutSceneHandler>();
          // the jail
          r.add<forEconomy>();
          r.add<JailProgress>();
          r.add<JailBack>();
        },
    .newLaunch =
        [] {
          CoinsGenerator::instance.reset();
          RobberyCutSceneHandler::ResetStages();
        },
};
