// The chase's scripts as scene files know them, and what a chase arms on its start.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "tests/game/missions/police/police_fixture.h"
#include "tests/support/registration_check.h"

using namespace rt;
using test::ChaseWorld;

TEST(ChaseScripts, AreKnownByTheirNamesWithTheirFieldsAndMethods) {
  // The odd spellings and mixed case are part of the contract, so copy them exactly from the
  // scripts. AnimController's "d" is the link through which the getaway reaches the chase.
  test::expectRegistered({
      {"dinoControl",
       {"enabled", "canv", "gameObj", "forCarDown", "brake", "distanceSlider", "race", "car", "origCar", "dino",
        "backimage", "handAssistance", "carParticles", "bank", "jew", "tyre1", "tyre2", "policeCar", "Collider",
        "desti", "desti1", "skybox", "check", "bodies", "carBody", "stop", "Run", "End", "cards", "fill", "diff",
        "smoke1", "smoke2", "wall", "position", "firework", "cIndex",
        "controls"},
       {"forCutScene", "dinoMove", "forCarMove", "forCarScene", "forDinoInCarSound", "forRaceOn", "ActiveCards",
        "forDinoCount", "forBack", "forCarDinoOn", "forCatchDinoVoice"}},
      {"AnimController", {"enabled", "thiefs", "d"}, {"run", "Complete"}},
      {"DinoThiefRun",
       {"enabled", "Collided", "moveTO", "speed", "duration", "pos", "diffPos", "dinoMove", "forJump", "count",
        "dinoCatch", "dino", "dinoParent", "carBody", "carParticles", "starParticles", "carPos", "forCarDown",
        "control"},
       {"ChangePos", "forDinoStatic", "forDinoReset", "forDinoJump", "forbitDelay", "forDinooff",
        "forStopParticles"}},
  });
}

// What an earlier chase left (a caught first thief, a count, the flags) is put back.
TEST(ChaseStart, ArmsTheChaseAndPicksTheBodyBySelectedCar) {
  // One round for each of the fixture's two bodies, each in its own world: selected 1 must give
  // car_body_1.
  for (int selected : {0, 1}) {
    SCOPED_TRACE(selected);
    ChaseWorld w;
    // The leftovers go in before open(), which loads the scene and runs the one frame in which the
    // chase resets them.
    w.gw->prefs().SetInt(keys::SelectedCar, selected);
    w.gw->prefs().SetInt(keys::DinoTutorial, 1);
    w.gw->prefs().SetInt(keys::firstKick, 5);
    w.gm.Count = 7;
    w.gm.stopCar = true;
    w.gm.indiControl = true;
    w.open();
    EXPECT_EQ(w.chase().carBody->sprite, w.chase().bodies[selected]);
    EXPECT_EQ(w.pref(keys::DinoTutorial), 0);
    EXPECT_EQ(w.pref(keys::firstKick), 0);
    // A missing key also reads as 0, so this shows that the zero was really stored.
    EXPECT_TRUE(w.gw->prefs().HasKey(keys::firstKick));
    // Catches count up from here: the first makes Count 1 and fills slot 0, so a leftover 7 would
    // spoil the card row.
    EXPECT_EQ(w.gm.Count, 0);
    EXPECT_FALSE(w.gm.stopCar);
    EXPECT_FALSE(w.gm.indiControl);
    // Stops the test here when no sky was set, since the next line dereferences the optional.
    ASSERT_TRUE(w.gw->renderSettings().skybox.has_value());
    const std::string sky = w.gw->renderSettings().skybox->name;
    // Either sky passes, so the test doesn't depend on which one is picked.
    EXPECT_TRUE(sky == "sky_day" || sky == "sky_dusk") << sky;
    // No card has slid in yet, as forCutScene was not called; after the full row of three the
    // index is 3.
    EXPECT_EQ(w.chase().cardIndex(), 0);
  }
}
