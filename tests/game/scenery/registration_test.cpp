// Scene files name the scenery and pause scripts, their fields (in declared order) and the
// methods that bindings call.
#include <gtest/gtest.h>

#include "game/registry.h"
#include "tests/support/registration_check.h"

// A row holds a script's name, its field names and its bound method names. "enabled" leads every
// row, ahead of the script's own fields, and an empty last pair of braces means that no methods
// are expected; only ForBgs and Pause list some. Adding, renaming or reordering a field in one of
// these scripts means changing its row as well.
TEST(SceneryScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  rt::test::expectRegistered({
      {"ScrollBackGround", {"enabled", "scrollSpeed", "rand", "mover", "offset"}, {}},
      {"scrollMain", {"enabled", "scrollSpeed", "rand", "offset"}, {}},
      {"Clouds", {"enabled", "cloud"}, {}},
      {"LineController", {"enabled", "lr", "points", "points2", "set"}, {}},
      {"RopeBridge",
       {"enabled", "StartPoint", "EndPoint", "lineRenderer", "ropeSegments", "ropeSegLen", "segmentLength", "lineWidth"},
       {}},
      {"ForBgs", {"enabled", "Bgs", "Rain", "FullBg"}, {"ForBackgrounds"}},
      {"Movement", {"enabled"}, {}},
      {"ToDestroy", {"enabled"}, {}},
      {"SmoothFollow2D", {"enabled", "velocity", "target", "startDelay", "targetTag", "position"}, {}},
      {"SafeAreaDetection", {"enabled", "_safeArea"}, {}},
      {"SafeAreaPanel", {"enabled", "_rectTransform"}, {}},
      {"Pause", {"enabled", "PauseMen", "menuLevelName", "loadingText"}, {"Pausing", "Resume", "Retry", "Exit"}},
  });
}
