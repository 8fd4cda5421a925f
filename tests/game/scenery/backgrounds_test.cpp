// The background chooser: the set that game state `BG` names, one of its two variants at
// random, rain on every third set-up since launch.
#include <gtest/gtest.h>

#include <set>

#include "game/core/GameManager.h"
#include "game/scenery/ForBgs.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

struct Backgrounds {
  ForBgs* chooser = nullptr;
  std::vector<eng::GameObject*> sets;  // each with children "Day" and "Night"
  eng::GameObject* rain = nullptr;

  explicit Backgrounds(eng::World& w) {
    w.build([&] {
      for (const char* name : {"Town", "Beach"}) {
        eng::GameObject& set = w.createObject(name);
        w.createObject("Day", &set);
        w.createObject("Night", &set);
        for (eng::Transform* c : set.transform.children()) c->gameObject().SetActive(false);
        set.SetActive(false);
        sets.push_back(&set);
      }
      rain = &w.createObject("Rain");
      rain->SetActive(false);
      eng::GameObject& full = w.createObject("FullBg");
      chooser = &w.createObject("Chooser").AddComponent<ForBgs>();
      for (eng::GameObject* s : sets) chooser->Bgs.push_back(s->ref());
      chooser->Rain = rain->ref();
      chooser->FullBg = full.ref();
    });
  }
  // Which children of set i are active, as "Day", "Night" or both.
  std::vector<std::string> shown(int i) const {
    std::vector<std::string> out;
    for (eng::Transform* c : sets[i]->transform.children())
      if (c->gameObject().activeSelf()) out.push_back(c->gameObject().name);
    return out;
  }
};

}  // namespace

TEST(ForBgs, ShowsTheSetNamedByBGWithOneOfItsTwoVariants) {
  for (int bg : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "BG " << bg);
    GameWorld gw;
    GameManager::Instance().BG = bg;
    Backgrounds b(gw.world());
    b.chooser->ForBackgrounds();
    EXPECT_TRUE(b.sets[bg]->activeSelf());
    EXPECT_FALSE(b.sets[1 - bg]->activeSelf());
    EXPECT_EQ(b.shown(bg).size(), 1u);
    EXPECT_TRUE(b.shown(1 - bg).empty());
  }
}

TEST(ForBgs, EitherVariantComesUp) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 24 && seen.size() < 2; ++seed) {
    GameWorld gw(seed);
    Backgrounds b(gw.world());
    b.chooser->ForBackgrounds();
    ASSERT_EQ(b.shown(0).size(), 1u);
    seen.insert(b.shown(0)[0]);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Day", "Night"}));
}

TEST(ForBgs, RainComesOnEveryThirdSetUpAcrossScenes) {
  GameWorld gw;
  std::vector<int> rainyCalls;
  for (int call = 1; call <= 7; ++call) {
    // A fresh scene each time: the count lives in game state.
    Backgrounds b(gw.world());
    b.chooser->ForBackgrounds();
    if (b.rain->activeSelf()) rainyCalls.push_back(call);
    for (eng::GameObject* o : gw->roots()) gw->destroy(*o);
    gw.frames(1);
  }
  EXPECT_EQ(rainyCalls, (std::vector<int>{3, 6}));
  EXPECT_EQ(GameManager::Instance().ForRain, 7);
}

TEST(ForBgs, LeavesRainAsTheSceneHasIt) {
  GameWorld gw;
  Backgrounds b(gw.world());
  b.rain->SetActive(true);
  b.chooser->ForBackgrounds();
  EXPECT_TRUE(b.rain->activeSelf()) << "nothing here hides the rain";
}

TEST(ForBgs, ABackgroundIndexOutsideTheListShowsNothing) {
  GameWorld gw;
  GameManager::Instance().BG = 2;
  Backgrounds b(gw.world());
  // The engine turns this into one log line at the binding that called it.
  EXPECT_THROW(b.chooser->ForBackgrounds(), eng::IndexOutOfRange);
  EXPECT_FALSE(b.sets[0]->activeSelf());
  EXPECT_FALSE(b.sets[1]->activeSelf());
  EXPECT_EQ(GameManager::Instance().ForRain, 0) << "the step stopped at the missing set";
}
