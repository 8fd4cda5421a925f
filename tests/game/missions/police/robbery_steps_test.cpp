// The bank robbery's steps stand on their own: one that finds its objects missing is one log
// line naming it, and the robbery goes on with the next at its time.
#include <gtest/gtest.h>

#include "game/missions/police/forDinoRobbery.h"
#include "tests/game/missions/police/robbery_fixture.h"

using namespace rt;
using test::RobberyWorld;

TEST(BankRobberySteps, AStepWithNothingToWorkOnIsOneLineAndTheNextStillRuns) {
  RobberyWorld m;
  m.open([](eng::World& w) {
    addMainCamera(w);
    addSoundManager(w);
    w.createObject("Inside").AddComponent<forDinoRobbery>();  // with none of its objects
  });
  const int errors = m.gw->log().errorCount();
  m.gw.seconds(9);
  EXPECT_EQ(m.gw->log().errorCount() - errors, 6);
  for (const char* step : {"forLegsAnimation", "forLocker", "forMoney", "foroutgoing", "forBG", "forscene"}) {
    const std::string who = std::string("forDinoRobbery.") + step;
    int lines = 0;
    for (const eng::Log::Line& l : m.gw->log().lines()) lines += l.error && l.text.find(who) != std::string::npos;
    EXPECT_EQ(lines, 1) << who;
  }
}
