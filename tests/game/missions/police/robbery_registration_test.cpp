// Scene files and animation events reach the robbery scripts by these names: their fields in
// declared order and every method the scene's animations and delayed calls call.
#include <gtest/gtest.h>

#include "tests/support/registration_check.h"

// Hands the shared registration check one table with a row per robbery script: the registered
// name, its field names in order, then the method names that are called by string. No scene is
// opened and no script runs here, so a row covers names and order, not behaviour.
TEST(RobberyScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  // "enabled" leads every row, even for safe, which lists no other field. Spelling and case are
  // part of each name: "openMouth" sits beside "closemouth", "forCrack2" beside "forcrack3", and
  // the field "LastFade" is distinct from the method "LastFadeA". Tidying one in the script alone
  // breaks the match with this table and with the scene data that uses it. The six forDinoRobbery
  // methods are also the steps robbery_steps_test looks for in the log.
  rt::test::expectRegistered({
      {"forCutScene", {"enabled", "bank", "jew", "glass", "x"}, {"bankRobbery"}},
      {"forDinoRobbery",
       {"enabled", "locker", "smokeparticle", "dino", "bg", "moneyBundle", "firstscene", "bankscene", "legs", "arms",
        "light1", "light2", "dino1", "dino2", "openMouth", "closemouth"},
       {"forLocker", "forMoney", "foroutgoing", "forBG", "forscene", "forLegsAnimation"}},
      {"CoinsGenerator",
       {"enabled", "startingPosition", "endingPosition", "parent", "coin", "speed", "randomDifference",
        "waitInGenerate", "tempCoins", "totalNumOfCoins"},
       {"Add"}},
      {"MoveCoins", {"enabled", "speed", "target", "startMove"}, {}},
      {"forDinoMove",
       {"enabled", "dino1", "wall", "legs", "bag", "fire", "smoke", "whitesmoke", "whitesmoke2", "wallBlast",
        "moneyParticles", "policeCar", "DinoThief", "brake", "race", "tyre1", "tyre2"},
       {"workingStart", "forsmoke", "forwhitesmoke", "policeCarIn"}},
      {"safe", {"enabled"}, {}},
      {"jewelaryRobbery",
       {"enabled", "dino", "stand", "collapseParticles", "crack1", "crack2", "crack3", "legs", "crown", "face", "neck",
        "pieceComplete", "piecePart1", "piecePart2", "hitParticles", "hypnotise", "bg", "cutScene", "Clouds", "throtle",
        "brake", "tracks"},
       {"dinocollapse", "forCollapseParticles", "toStopLegsAnimation", "forDinowalk", "forCrack2", "forcrack3",
        "forCrown", "forEnd", "forpieceBroken"}},
      {"RobberyCutSceneHandler",
       {"enabled", "smokeBomb", "glass", "FadeForSmoke", "fadeAfterThief", "LastFade", "shake", "Glass", "crown",
        "particle", "orgCrown", "emergencyLight", "dino", "receptionast", "ropeSlider"},
       {"ropeSliding", "StartStory", "SetDinoOff", "SpreadSmoke", "BringActualTheif", "forLock1", "forStopLock",
        "forLockOpen", "forCoinMoney", "fordinoJumpImpact", "forStopJump", "LastFadeA", "ShakeScreen", "ShatterGlass",
        "LoadNextLevel", "forGaib"}},
  });
}
