// Scene files name the workshop scripts that no shipped scene uses yet, their fields (in
// declared order) and the methods that bindings and delayed calls call (the scripts of
// shipped scenes are checked by loading those scenes: tests/game/scenes/shipped_files_test.cpp).
#include <gtest/gtest.h>

#include "game/registry.h"
#include "tests/support/registration_check.h"

TEST(WorkshopDragScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  rt::test::expectRegistered({
      {"MoveThings",
       {"enabled", "BringItOnFront", "Shadows", "Parent", "pos", "SavePosRealtiveParent", "PopBG", "indication",
        "picked"},
       {"StartIndication"}},
      {"Indications", {"enabled", "Indication", "still", "targets", "pos"}, {"indi"}},
  });
}
