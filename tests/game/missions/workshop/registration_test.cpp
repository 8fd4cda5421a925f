// Scene files name the workshop's drag scripts and the tutorial hands, their fields (in
// declared order) and the methods that bindings and delayed calls call.
#include <gtest/gtest.h>

#include "game/registry.h"
#include "tests/support/registration_check.h"

TEST(WorkshopDragScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  rt::test::expectRegistered({
      {"MoveThingsNew",
       {"enabled", "BringItOnFront", "Shadows", "pos", "refSize", "other", "p", "childIndex", "ToColideWith",
        "activeAfter"},
       {}},
      {"GameManagerNew",
       {"enabled", "AssemblyComplete", "CParticle", "off", "car", "tiref", "tireb", "soapC", "water", "soap", "pipe",
        "dirt", "par", "cars"},
       {"CompleteAsembly", "CompleteSoap", "ShowerComplete", "LoadGamePlay", "LoadMainMenu"}},
      {"waterCol", {"enabled"}, {}},
      {"MoveThings",
       {"enabled", "BringItOnFront", "Shadows", "Parent", "pos", "SavePosRealtiveParent", "PopBG", "indication",
        "picked"},
       {"StartIndication"}},
      {"Indications", {"enabled", "Indication", "still", "targets", "pos"}, {"indi"}},
      {"IndicationsGrid", {"enabled", "index", "Indication", "still", "targets", "pos"}, {"indi"}},
  });
}
