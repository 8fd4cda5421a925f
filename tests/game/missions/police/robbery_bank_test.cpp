// The bank robbery on small scenes built in code: the opening that picks the set, the
// robbery's timeline inside the bank, the coin shower, the break-out outside and the
// letterbox of 4:3 screens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/PrefKeys.h"
#include "game/missions/police/CoinsGenerator.h"
#include "game/missions/police/MoveCoins.h"
#include "game/missions/police/RobberyCutSceneHandler.h"
#include "game/missions/police/forCutScene.h"
#include "game/missions/police/forDinoMove.h"
#include "game/missions/police/forDinoRobbery.h"
#include "game/missions/police/safe.h"
#include "tests/game/missions/police/robbery_fixture.h"

using namespace rt;
using test::kFrame;
using test::RobberyWorld;

namespace {

constexpr int kBankVoice = 7;

// The coin shower: the vault's birth point, the coin template and where the coins fly.
void buildShower(eng::World& w, CoinsGenerator*& gen) {
  eng::GameObject& vault = w.createObject("Vault");
  vault.transform.setLocalPosition({100, 0, 0});
  eng::GameObject& spout = w.createObject("Spout", &vault);
  spout.transform.setLocalPosition({1, 2, 0});
  eng::GameObject& coin = test::hiddenObject(w, "Coin");
  coin.transform.setLocalEulerAngles({0, 0, 40});
  coin.AddComponent<MoveCoins>();
  eng::GameObject& sack = w.createObject("Sack");
  sack.transform.setLocalPosition({11, 2, 0});
  gen = &w.createObject("Generator").AddComponent<CoinsGenerator>();
  gen->parent = spout.ref();
  gen->coin = coin.ref();
  gen->endingPosition = sack.ref();
}

// The bank scene: the opening, the set inside the bank with its robber and the shower.
void buildBank(eng::World& w) {
  addMainCamera(w);
  SoundManager& sm = addSoundManager(w);
  (void)sm;
  eng::GameObject& bank = test::hiddenObject(w, "Bank");
  eng::GameObject& jew = test::hiddenObject(w, "Jew");
  eng::GameObject& glass = test::hiddenObject(w, "Glass");
  forCutScene& opening = w.createObject("Opening").AddComponent<forCutScene>();
  opening.bank = bank.ref();
  opening.jew = jew.ref();
  opening.glass = glass.ref();
  opening.x = kBankVoice;

  CoinsGenerator* gen = nullptr;
  buildShower(w, gen);
  eng::GameObject& inside = w.createObject("Inside", &bank);
  eng::GameObject& outside = test::hiddenObject(w, "Outside", &bank);
  (void)outside;
  forDinoRobbery& r = inside.AddComponent<forDinoRobbery>();
  r.locker = test::animated(w, "Locker", &inside, false).ref();
  r.smokeparticle = test::hiddenObject(w, "VaultSmoke", &inside).ref();
  eng::GameObject& robber = test::animated(w, "Robber", &inside, true, {"dinoAnimation1", "dinoAnimation2"});
  r.dino = robber.ref();
  r.bg = test::backdrop(w, "Backdrop", &inside).ref();
  r.moneyBundle = w.createObject("Money", &robber).ref();
  r.firstscene = inside.ref();
  r.bankscene = outside.ref();
  r.legs = test::animated(w, "Legs", &robber, true).ref();
  r.arms = test::animated(w, "Arms", &robber, true).ref();
  r.light1 = test::animated(w, "Light1", &inside, false).ref();
  r.light2 = test::animated(w, "Light2", &inside, false).ref();
  r.dino1 = w.createObject("Lookout1").ref();
  r.dino2 = w.createObject("Lookout2").ref();
  r.openMouth = test::hiddenObject(w, "MouthOpen", &robber).ref();
  r.closemouth = w.createObject("MouthShut", &robber).ref();
}

struct BankRobbery : ::testing::Test, RobberyWorld {};

}  // namespace

TEST_F(BankRobbery, TheMissionFlagsPickTheSet) {
  struct Case {
    bool forBank, forJew;
    bool bank, jewellery;
  };
  for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true},
                        Case{false, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "forBank " << c.forBank << " forJew " << c.forJew);
    RobberyWorld m;
    m.gm.forBank = c.forBank;
    m.gm.forJew = c.forJew;
    m.open(buildBank);
    m.gw.seconds(7);
    EXPECT_EQ(m.shown("Bank"), c.bank);
    EXPECT_EQ(m.shown("Jew"), c.jewellery);
    EXPECT_EQ(m.shown("Glass"), c.jewellery);
    EXPECT_EQ(m.soundTimes("VoiceOvers[7]").size(), c.bank ? 1u : 0u);
  }
}

TEST_F(BankRobbery, TheRobberyRunsOnItsTimeline) {
  const double t0 = open(buildBank);
  eng::Animator& robber = *object("Robber").GetComponent<eng::Animator>();
  const eng::SpriteRenderer& bg = *object("Backdrop").GetComponent<eng::SpriteRenderer>();
  struct Step {
    const char* what;
    double at;
    std::function<bool()> happened;
  };
  const Step steps[] = {
      {"the robber stands still", 2, [&] { return !animating("Legs") && !animating("Arms"); }},
      {"the vault opens", 2.2,
       [&] {
         return animating("Locker") && shown("VaultSmoke") && animating("Light1") && animating("Light2") &&
                shown("MouthOpen") && !shown("MouthShut");
       }},
      {"the first coin", 2.5 + 0.125, [&] { return gw->findAny("Coin(Clone)") != nullptr; }},
      {"the robber walks off", 5,
       [&] { return !shown("Money") && robber.isInState("dinoAnimation2") && animating("Legs") && animating("Arms"); }},
      {"the fade begins", 6.5, [&] { return bg.color.r < 1; }},
      {"black", 7.5, [&] { return bg.color.r == 0 && bg.color.a == 1; }},
      {"the outside set", 8.5,
       [&] { return !shown("Inside") && shown("Outside") && !shown("Lookout1") && !shown("Lookout2"); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const double at = when(s.happened, 9) - t0;
    EXPECT_NEAR(at, s.at, 2 * kFrame);
  }
  const std::vector<double> voice = soundTimes("VoiceOvers[7]");
  ASSERT_EQ(voice.size(), 1u);
  EXPECT_NEAR(voice[0] - t0, 6, 2 * kFrame);
}

// Twenty coins, one every 0.125 s; each born at the spout's local position as a world
// point, upright, under the spout; each lies still for 2 s and flies 0.3 s at 2 units a
// second (0.6 units) and is gone, whether or not it got there; the template stays.
TEST_F(BankRobbery, TheCoinShower) {
  CoinsGenerator* gen = nullptr;
  open([&](eng::World& w) { buildShower(w, gen); });
  gw->prefs().SetInt(keys::TotalCoinsEarned, 37);
  gw.frames(1);
  ASSERT_EQ(CoinsGenerator::instance.get(), gen);
  const double t0 = now();
  gen->Add();
  EXPECT_EQ(gen->totalNumOfCoins, 37);
  std::vector<eng::Ref<eng::GameObject>> coins;
  std::vector<double> born;
  auto collect = [&] {
    for (eng::Transform* c : object("Spout").transform.children()) {
      eng::Ref<eng::GameObject> r = c->gameObject().ref();
      if (std::find(coins.begin(), coins.end(), r) == coins.end()) {
        coins.push_back(r);
        born.push_back(now() - t0);
        EXPECT_NEAR(glm::distance(c->position(), eng::vec3(1, 2, 0)), 0, 1e-5f);
        EXPECT_NEAR(c->eulerAngles().z, 0, 1e-3f);
        EXPECT_TRUE(c->gameObject().activeSelf());
      }
    }
  };
  eng::vec3 lastStill{0.0f}, lastSeen{0.0f};
  double stillUntil = -1, goneAt = -1;
  while (now() - t0 < 5) {
    gw.frames(1);
    collect();
    if (coins.empty()) continue;
    if (eng::GameObject* first = coins[0].get()) {
      const eng::vec3 p = first->transform.position();
      if (!first->GetComponent<MoveCoins>()->flying()) {
        lastStill = p;
        stillUntil = now() - t0;
      }
      lastSeen = p;
    } else if (goneAt < 0) {
      goneAt = now() - t0;
    }
  }
  ASSERT_EQ(coins.size(), 20u);
  for (size_t i = 0; i < born.size(); ++i) EXPECT_NEAR(born[i], 0.125 * (i + 1), 1.5 * kFrame) << "coin " << i;
  EXPECT_EQ(gen->tempCoins, coins.back());
  EXPECT_NEAR(stillUntil - born[0], 2, 2 * kFrame);
  EXPECT_NEAR(glm::distance(lastStill, eng::vec3(1, 2, 0)), 0, 1e-5f);
  EXPECT_NEAR(goneAt - born[0], 2.3, 2 * kFrame);
  EXPECT_NEAR(lastSeen.x - 1, 0.6, 2 * 2 * kFrame);
  EXPECT_NEAR(lastSeen.y, 2, 1e-5f);
  for (const auto& c : coins) EXPECT_FALSE(c) << "every coin is gone";
  EXPECT_TRUE(gen->coin) << "the template stays";
  EXPECT_FALSE(gen->coin->activeSelf());
}

TEST_F(BankRobbery, ACoinThatReachesItsTargetStopsThereAndIsStillDestroyed) {
  CoinsGenerator* gen = nullptr;
  open([&](eng::World& w) { buildShower(w, gen); });
  object("Sack").transform.setPosition({1.2f, 2, 0});
  gw.frames(1);
  gen->Add();
  gw.seconds(0.13);
  ASSERT_EQ(object("Spout").transform.children().size(), 1u);
  eng::Ref<eng::GameObject> coin = object("Spout").transform.children()[0]->gameObject().ref();
  gw.seconds(2.25);
  ASSERT_TRUE(coin);
  EXPECT_NEAR(coin->transform.position().x, 1.2f, 1e-5f);
  gw.seconds(0.1);
  EXPECT_FALSE(coin);
}

namespace {

// Outside the bank: the wall with its burst, the police car with its wheels, the buttons.
void addBreakOut(eng::World& w) {
  forDinoMove& m = w.createObject("BreakOut").AddComponent<forDinoMove>();
  m.wall = w.createObject("Wall").ref();
  m.fire = test::hiddenObject(w, "Fire").ref();
  m.smoke = test::hiddenObject(w, "Smoke").ref();
  m.whitesmoke = test::hiddenObject(w, "WhiteSmoke").ref();
  m.whitesmoke2 = test::hiddenObject(w, "WhiteSmoke2").ref();
  eng::GameObject& car = w.createObject("PoliceCar");
  car.transform.setLocalPosition({-12, -8, 0});
  m.policeCar = car.ref();
  m.tyre1 = test::animated(w, "Tyre1", &car, true).ref();
  m.tyre2 = test::animated(w, "Tyre2", &car, true).ref();
  m.brake = test::hiddenObject(w, "Brake").ref();
  m.race = test::hiddenObject(w, "Race").ref();
}

void buildBreakOut(eng::World& w) {
  addMainCamera(w).transform().setLocalPosition({0, 0, -10});
  addSoundManager(w);
  addBreakOut(w);
}

}  // namespace

// The camera zooms to 2 and slides linearly onto the wall in 0.5 s; the wall bursts 1.2 s
// in, smoke follows 1 s later and white smoke 2.5 s later.
TEST_F(BankRobbery, TheBreakOutZoomsInAndTheWallBursts) {
  const double t0 = open(buildBreakOut);
  gw.frames(1);
  EXPECT_FLOAT_EQ(camera().orthographicSize, 2);
  EXPECT_TRUE(gm.CutScene);
  const eng::vec3 from{0, 0, -10}, to = forDinoMove::kCameraAt;
  gw.seconds(0.25 - (now() - t0));
  const eng::vec3 half = camera().transform().position();
  const float progress = (half.x - from.x) / (to.x - from.x);
  EXPECT_NEAR(progress, 0.5f, 0.05f) << "linear";
  EXPECT_NEAR((half.y - from.y) / (to.y - from.y), progress, 1e-4f);
  gw.seconds(0.3);
  EXPECT_NEAR(glm::distance(camera().transform().position(), to), 0, 1e-4f);
  struct Step {
    const char* what;
    double at;
    std::function<bool()> happened;
  };
  const Step steps[] = {
      {"the wall bursts", 1.2, [&] { return !shown("Wall") && shown("Fire") && !shown("Smoke"); }},
      {"smoke", 2.2, [&] { return shown("Smoke") && !shown("WhiteSmoke"); }},
      {"white smoke", 3.7, [&] { return shown("WhiteSmoke") && shown("WhiteSmoke2"); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_NEAR(when(s.happened, 4) - t0, s.at, 2 * kFrame);
  }
}

// Without the scene's cue the cut scene holds (the backgrounds stay still); the cue drives
// the car linearly to x 3 in 1.5 s, and only then the cut scene ends, the wheels stop and
// the buttons show.
TEST_F(BankRobbery, TheCutSceneHoldsUntilThePoliceCarHasDrivenIn) {
  open(buildBreakOut);
  gw.seconds(6);
  EXPECT_TRUE(gm.CutScene);
  EXPECT_FALSE(shown("Race"));
  object("BreakOut").GetComponent<forDinoMove>()->policeCarIn();
  const double t0 = now();
  gw.seconds(0.75);
  EXPECT_NEAR(object("PoliceCar").transform.position().x, -12 + 15 * (now() - t0) / 1.5, 0.05f);
  EXPECT_TRUE(gm.CutScene);
  EXPECT_TRUE(animating("Tyre1"));
  EXPECT_FALSE(shown("Brake"));
  const double done = when([&] { return !gm.CutScene; }, 2) - t0;
  EXPECT_NEAR(done, 1.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(object("PoliceCar").transform.position().x, 3);
  EXPECT_FLOAT_EQ(object("PoliceCar").transform.position().y, -8);
  EXPECT_FALSE(animating("Tyre1"));
  EXPECT_FALSE(animating("Tyre2"));
  EXPECT_TRUE(shown("Brake"));
  EXPECT_TRUE(shown("Race"));
}

// Only screens strictly between 1.3 and 1.4 wide per high get the band of a 1.55 screen.
TEST(BankLetterbox, OnlyScreensOfAboutFourToThreeGetABand) {
  struct Case {
    const char* what;
    eng::vec2 screen;
    eng::Rect viewport;
  };
  const eng::Rect given{0.1f, 0.05f, 0.8f, 0.9f};
  const Case cases[] = {
      {"4:3", {1024, 768}, {0, 0.0699f, 1, 0.8602f}},
      {"16:9", {1920, 1080}, given},
      {"3:2", {1440, 960}, given},
      {"exactly 1.3", {1300, 1000}, given},
      {"exactly 1.4", {1400, 1000}, given},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RobberyWorld m;
    m.gw->setScreenSize(c.screen);
    m.open([&](eng::World& w) {
      eng::Camera& cam = addMainCamera(w);
      cam.rect = given;
      cam.gameObject().AddComponent<safe>();
    });
    m.gw.frames(1);
    const eng::Rect r = m.camera().rect;
    EXPECT_NEAR(r.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(r.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(r.width, c.viewport.width, 1e-4f);
    EXPECT_NEAR(r.height, c.viewport.height, 1e-4f);
  }
}

// The robbery scene leaves by a cut-scene handler's load, which kills no tweens: the coin
// shower and the flying coins, the robbery's delayed calls and voice-over still to come and
// the police car's drive-in all die with the scene (the drive-in's end, which would clear
// the cut-scene flag, never runs in the next one).
TEST_F(BankRobbery, NothingOfTheCutSceneRunsOnAfterItLoadsTheNextScene) {
  std::vector<eng::SceneEntry> list = test::listWith({scene::JailScene.index}, [](eng::World& w) { addMainCamera(w); });
  for (eng::SceneEntry& e : list)
    if (e.index == scene::PoliceChase.index)
      e.build = [](eng::World& w) {
        buildBank(w);
        addBreakOut(w);
        w.createObject("BankManager").AddComponent<RobberyCutSceneHandler>();
      };
  gw->setBuildList(list);
  ASSERT_TRUE(gw->loadSceneNow(scene::PoliceChase.index));
  gw.seconds(3);
  object("BreakOut").GetComponent<forDinoMove>()->policeCarIn();
  gw.frames(1);
  ASSERT_NE(gw->findAny("Coin(Clone)"), nullptr);
  ASSERT_GT(gw->tweens().activeCount(), 0u);
  ASSERT_GT(gw->scheduler().pendingCalls(), 0u);
  ASSERT_GT(gw->scheduler().runningRoutines(), 0u);
  object("BankManager").GetComponent<RobberyCutSceneHandler>()->LoadNextLevel(std::string(scene::JailScene.name));
  gw.frames(1);
  ASSERT_EQ(gw->activeScene().index, scene::JailScene.index);
  gw.clearTrace();
  const int errors = gw->log().errorCount();
  gw.seconds(8);
  EXPECT_EQ(gw.eventCount("sound"), 0u);
  EXPECT_TRUE(gm.CutScene);
  EXPECT_EQ(gw->log().errorCount(), errors);
  EXPECT_EQ(gw->tweens().activeCount(), 0u);
  EXPECT_EQ(gw->scheduler().pendingCalls(), 0u);
  EXPECT_EQ(gw->scheduler().runningRoutines(), 0u);
  EXPECT_EQ(gw->findAny("Coin(Clone)"), nullptr);
}
