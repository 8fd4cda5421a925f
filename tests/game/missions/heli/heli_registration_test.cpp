// The helicopter scripts as scene files know them: their fields in declared order and the
// methods that buttons, animation events and delayed calls reach by name.
#include <gtest/gtest.h>

#include "tests/support/registration_check.h"

namespace {

// Scene files and delayed calls hold these names as text, so the compiler can't notice when one
// goes stale. Renaming a field or method in a script means changing its string here and in the
// scenes that use it.
TEST(HeliRegistration, ScriptsFieldsAndMethodsByName) {
  // Each entry gives the script's name, then its fields, then its methods. Spelling and case
  // count: HeliController has "Heli" where HeliMain has "heli", and forStopwater stands under two
  // scripts, so a name means something only together with its script.
  rt::test::expectRegistered({
      {"HeliController",
       {"enabled", "Heli", "fan", "speed", "forlt", "fort", "forup", "fordown", "IsUp", "IsMove", "camera", "ispressing",
        "scroll"},
       {"OnDown", "OnUp1", "OnUp2"}},
      {"HeliMain",
       {"enabled", "HouseScene", "truck", "fighter", "HouseInside", "bgback", "IsHouse", "parti", "RoofTop", "TakingOff",
        "Landing", "heli", "helicopter", "wing1", "wing2", "Dino1", "heli2", "helicopter2", "wing11", "wing22", "Dino2",
        "controls", "helli", "bg", "buildings", "blackImage", "particles", "set", "houseFire", "skybox", "pos", "flyHand"},
       {"Landingdo", "forVoices", "forStopwater", "forHelliHouse", "forHelliSaveMan", "forLoad1", "forLoad2",
        "forBack"}},
      {"onHeliCollison",
       {"enabled", "backImage", "house", "control", "heli", "bg", "building", "fireHelli", "heliDoor", "waterPar",
        "fire1", "fire2", "tap", "manSaved", "blackImage", "landing", "houseOnfire", "manSave", "heliReach", "ladder",
        "papu", "refer"},
       {"forMoveHelli", "saveManButton", "forHouse", "forSaveMan", "forhelireach", "forheliDoorOpen", "forFire1",
        "forFire2", "forStopwater", "forOnwater", "afterTaskCompletion", "forsaveLoad"}},
  });
}

}  // namespace
