// Scene files name the scenery scripts that no shipped scene uses yet, their fields (in
// declared order) and the methods that bindings call (the scripts of shipped scenes are
// checked by loading those scenes: tests/game/scenes/shipped_files_test.cpp).
#include <gtest/gtest.h>

#include "game/registry.h"
#include "tests/support/registration_check.h"

TEST(SceneryScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  rt::test::expectRegistered({
      {"scrollMain", {"enabled", "scrollSpeed", "rand", "offset"}, {}},
      {"LineController", {"enabled", "lr", "points", "points2", "set"}, {}},
      {"ForBgs", {"enabled", "Bgs", "Rain", "FullBg"}, {"ForBackgrounds"}},
      {"Movement", {"enabled"}, {}},
      {"SafeAreaDetection", {"enabled", "_safeArea"}, {}},
  });
}
