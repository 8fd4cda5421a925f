// Scene files name the scenery and pause scripts, their fields (in declared order) and the
// methods that bindings call.
#include <gtest/gtest.h>

#include "game/registry.h"

namespace {

struct Registered {
  const char* script;
  std::vector<std::string> slots;  // "enabled", then the fields
  std::vector<std::string> methods;
};

}  // namespace

TEST(SceneryScripts, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  const Registered table[] = {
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
  };
  const eng::ScriptRegistry& r = rt::scriptRegistry();
  for (const Registered& e : table) {
    SCOPED_TRACE(e.script);
    const eng::ComponentKind* k = r.kind(e.script);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->slotNames(), e.slots);
    std::vector<std::string> methods;
    for (const eng::MethodInfo& m : k->script->methods()) methods.push_back(m.name);
    EXPECT_EQ(methods, e.methods);
  }
}
