// The shipped police scene: what the chase and robbery scripts assume of its layout (every
// reference set, every clip they play, the card row, the thieves' stops on level road and
// in a finger's reach), both cut scenes played from the scene's own cues to the hand-over,
// the police car on the driving run's physics (it keeps its wheels on level road whatever
// the pedals do), and the first thief caught by a tap through the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/fx/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/game.h"
#include "game/missions/police/DinoThiefRun.h"
#include "game/missions/police/dinoControl.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

constexpr float kRoadY = -10;

// The chase's card slots, as both police scenes read them.
int cardSlots() {
  std::ifstream in(rt::assetDir() + "/police_cards.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str()).at("cardSlots").get<int>();
}

struct PoliceScene : ::testing::Test {
  test::GameWorld gw;
  void SetUp() override {
    GameManager::Instance().forBank = true;
    GameManager::Instance().forJew = false;
    ASSERT_TRUE(gw->loadSceneNow("PoliceChase"));
    gw.frames(2);
  }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  dinoControl& chase() { return *at("PoliceChase").GetComponent<dinoControl>(); }
  bool played(const std::string& clip) {
    for (const test::SoundOp& s : gw.sounds())
      if (s.clip == clip) return true;
    return false;
  }
};

// Every thief of the road, in the bank's set and in each of the jewellery shop's tracks.
std::vector<DinoThiefRun*> thievesOf(test::GameWorld& gw) {
  std::vector<DinoThiefRun*> out;
  for (eng::Script* s : test::scriptsOf(gw))
    if (auto* t = dynamic_cast<DinoThiefRun*>(s)) out.push_back(t);
  return out;
}

}  // namespace

TEST_F(PoliceScene, EveryReferenceTheRobberiesAndTheChaseFollowIsSetAndEveryClipIsThere) {
  // Fields the scripts set at run time (the coin made last, the coin template's target) or
  // that a handler with only sounds to play has no use for.
  auto skipped = [](const eng::Script& s, const std::string& field) {
    if (field == "tempCoins" || (s.typeName() == "MoveCoins" && field == "target")) return true;
    return s.typeName() == "RobberyCutSceneHandler" && s.gameObject().name != "RoberryManager";
  };
  int scripts = 0;
  for (eng::Script* s : test::scriptsOf(gw)) {
    const std::string type = s->typeName();
    static const std::set<std::string> police = {"dinoControl", "AnimController", "DinoThiefRun", "forCutScene",
                                                 "forDinoRobbery", "CoinsGenerator", "MoveCoins", "forDinoMove",
                                                 "jewelaryRobbery", "RobberyCutSceneHandler"};
    if (!police.count(type)) continue;
    ++scripts;
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      if (skipped(*s, f.name)) continue;
      EXPECT_EQ(test::unsetField(*s, f), "") << s->gameObject().path() << " " << type << "." << f.name;
    }
  }
  EXPECT_GE(scripts, 10);

  SoundManager& sm = *SoundManager::instance;
  for (const eng::ClipRef* c : {&sm.expWall, &sm.thiefjump, &sm.dinocarStart, &sm.fireTruckSelect, &sm.win, &sm.tapDino,
                                &sm.buttonClicked, &sm.ropeSlide, &sm.lockrotate1, &sm.bankAlarm, &sm.lockOpen,
                                &sm.coinDrop, &sm.dinojumpImpact, &sm.glassbreak, &sm.diamondpick, &sm.winLevel})
    EXPECT_TRUE(*c && !(*c)->name.empty()) << "an empty clip slot";
  EXPECT_GT(sm.swoop.count(), 0);
  EXPECT_GT(sm.VoiceOvers.count(), 34) << "the bank's voice-over and the crown's";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(PoliceScene, TheCardRowHasItsHiddenSlotsEachWithAHiddenFace) {
  const dinoControl& c = chase();
  ASSERT_EQ(c.cards.count(), cardSlots());
  for (const eng::Ref<eng::GameObject>& card : c.cards) {
    EXPECT_FALSE(card->activeSelf()) << card->path();
    ASSERT_TRUE(card->GetComponent<eng::Image>()) << card->path();
    ASSERT_GE(card->transform.childCount(), 1);
    EXPECT_FALSE(card->transform.child(0).gameObject().activeSelf()) << "the face shows only once filled";
  }
  EXPECT_TRUE(c.fill) << "the filled card's picture";
  EXPECT_FALSE(c.firework->activeSelf());
}

// Each thief runs along level road (or, once it has jumped, along its wall 2 m up): its stops
// are at its own height, within the road's fences, never over a bump; its tap box is big
// enough for a child's finger.
TEST_F(PoliceScene, TheThievesStopsLieOnLevelRoadAndTheirBoxesFitAFinger) {
  const std::vector<DinoThiefRun*> thieves = thievesOf(gw);
  // One for each card after the first thief's, so that catching every thief fills the row.
  ASSERT_EQ(thieves.size(), static_cast<size_t>(cardSlots() - 1) * 4) << "the bank's thieves and those of three road tracks";
  std::vector<float> bumps;
  for (eng::GameObject* o : gw->allObjects())
    if (o->name == "Bump") bumps.push_back(o->transform.position().x);
  ASSERT_FALSE(bumps.empty());
  const float startFence = at("Road/StartFence").transform.position().x;
  const float endFence = at("Road/EndFence").transform.position().x;
  for (DinoThiefRun* t : thieves) {
    SCOPED_TRACE(t->gameObject().path());
    ASSERT_GE(t->pos.count(), 2);
    EXPECT_GT(t->dinoMove, 0);
    const eng::vec3 dino = t->dino->transform.position();
    for (const eng::Ref<eng::GameObject>& stop : t->pos) {
      const eng::vec3 p = stop->transform.position();
      EXPECT_NEAR(p.y, dino.y, 1e-3f) << "a stop at the thief's own height";
      EXPECT_GT(p.x, startFence + 5);
      EXPECT_LT(p.x, endFence - 5);
      for (float b : bumps) EXPECT_GT(std::abs(p.x - b), 4) << "a stop by a bump at " << b;
    }
    // The feet on the road.
    EXPECT_NEAR(dino.y - 1.01f * t->dino->transform.lossyScale().y, kRoadY, 0.1f);
    // (Hidden with its track until the chase, so its size is read from the box itself.)
    const eng::BoxCollider2D& box = *t->dino->GetComponent<eng::BoxCollider2D>();
    const eng::vec3 scale = t->dino->transform.lossyScale();
    EXPECT_GE(box.size().x * scale.x, 2.0f);
    EXPECT_GE(box.size().y * scale.y, 2.5f);
    EXPECT_TRUE(box.isTrigger()) << "the car drives through thieves";
    EXPECT_EQ(t->carBody.get(), &at("PoliceCar/Car/Body"));
    EXPECT_EQ(t->control.get(), &chase());
  }
}


// The shipped police car moved onto a long level road of its own: every pedal sequence the
// driving run's car is tried with leaves it on its wheels, leaning little.
TEST_F(PoliceScene, NoPedalSequenceTipsThePoliceCarOnLevelRoad) {
  float worstOverall = 0;
  for (const test::Pedals& p : test::tippingPedalSequences()) {
    SCOPED_TRACE(p.what);
    test::GameWorld g;
    ASSERT_TRUE(g->loadSceneNow("PoliceChase"));
    g.frames(1);
    const eng::vec3 shift{0, -200, 0};
    g->build([&] {
      eng::Transform& road = test::addRoad(g.world(), -500, 500).transform;
      road.setLocalPosition(road.localPosition + shift + eng::vec3(0, kRoadY, 0));
    });
    eng::GameObject& holder = *g->findAny("PoliceCar");
    holder.transform.setLocalPosition(holder.transform.localPosition + shift);
    holder.SetActive(true);
    eng::Rigidbody2D& rb = *g->findAny("PoliceCar/Car")->GetComponent<eng::Rigidbody2D>();
    CarInput& in = *g->findAny("CarInput")->GetComponent<CarInput>();
    in.setEnabled(true);
    const test::PedalRun run = test::playPedals(g.world(), rb, in, p, [&](double s) { g.seconds(s); });
    const float worst = run.worstLean, startX = run.startX;
    RecordProperty(std::string("worst_lean_") + p.what, std::to_string(worst));
    worstOverall = std::max(worstOverall, worst);
    EXPECT_LT(worst, 20) << "degrees from upright";
    EXPECT_TRUE(g->findAny("PoliceCar/Car")->GetComponent<CarController>()->grounded());
    EXPECT_NE(rb.position().x, startX) << "it drove";
    EXPECT_LT(rb.position().y, -150) << "on the level road";
  }
  std::cout << "worst lean of the police car over the pedal runs: " << worstOverall << " degrees\n";
}

// The bank, from the scene's own cues: the vault's sounds, the voice-over, the outside set,
// the wall blown open (forCutScene, called by the second alarm light's clip), the thieves'
// getaway running, the police car driven in (policeCarIn) and swapped for the driven car at
// its place, with the first thief shown by the car and the camera following.
TEST_F(PoliceScene, TheBankCutScenePlaysFromItsCuesToTheHandOver) {
  GameManager& gm = GameManager::Instance();
  gw.seconds(9.0);
  EXPECT_TRUE(played("lockOpen"));
  EXPECT_TRUE(played("coinDrop"));
  EXPECT_TRUE(at("BankSet/Outside").activeSelf());
  EXPECT_FALSE(at("BankSet/Hall").activeSelf());
  EXPECT_TRUE(gm.CutScene);
  gw.seconds(1.0);
  EXPECT_TRUE(played("expWall")) << "the wall blows as it opens";
  EXPECT_TRUE(at("BankSet/Outside/BrokenWall").activeSelf());
  EXPECT_FALSE(at("BankSet/Outside/Wall").activeSelf());
  const DinoThiefRun& first = *at("BankSet/Outside/BankTrack/Thief1").GetComponent<DinoThiefRun>();
  EXPECT_TRUE(first.dino->GetComponent<eng::Animator>()->enabled()) << "the getaway runs";
  gw.seconds(4.0);
  int slides = 0;
  for (const test::SoundOp& s : gw.sounds()) slides += s.clip == "ropeSlide";
  EXPECT_EQ(slides, 1) << "the robber's slide down the rope, once";
  EXPECT_FALSE(gm.CutScene) << "the police car drove in";
  EXPECT_FALSE(at("CutSceneCar/Car").activeSelf());
  ASSERT_TRUE(at("PoliceCar").activeSelf());
  EXPECT_NEAR(at("PoliceCar/Car").transform.position().x, -5, 0.3f);
  EXPECT_TRUE(at("FirstThief").activeSelf());
  EXPECT_TRUE(at("CarInput").GetComponent<CarInput>()->enabled());
  // The first thief and its hand are on the screen, clear of the pedals.
  eng::Camera& cam = *gw->mainCamera();
  const eng::vec3 v = cam.WorldToViewportPoint(at("FirstThief").transform.position());
  EXPECT_GT(v.x, 0.1f);
  EXPECT_LT(v.x, 0.8f);
  EXPECT_GT(v.y, 0.3f);
  EXPECT_LT(v.y, 0.9f);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The jewellery shop, from its cues: five glass stages then the crown grab, one road track,
// and the track's getaway cue (AnimController.Complete) handing over to the driven car.
TEST(PoliceJewelScene, TheShopCutScenePlaysFromItsCuesToOneTrackAndTheHandOver) {
  test::GameWorld gw;
  GameManager& gm = GameManager::Instance();
  gm.forBank = false;
  gm.forJew = true;
  ASSERT_TRUE(gw->loadSceneNow("PoliceChase"));
  gw.seconds(4.0);
  int glassBreaks = 0, slides = 0;
  for (const test::SoundOp& s : gw.sounds()) {
    glassBreaks += s.clip == "glassbreak";
    slides += s.clip == "ropeSlide";
  }
  EXPECT_EQ(glassBreaks, 5);
  EXPECT_EQ(slides, 1) << "the thief's slide down the rope, once";
  EXPECT_TRUE(gw->findAny("JewelShop/CutScene/CaseCanvas/Case/Stage0")->activeSelf()) << "the case broken open";
  gw.seconds(9.0);
  int shown = 0;
  for (const char* t : {"TownTrack", "ParkTrack", "HarbourTrack"})
    shown += gw->findAny(std::string("JewelShop/Tracks/") + t)->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(gw->findAny("JewelShop/CutScene")->activeSelf());
  bool crown = false;
  for (const test::SoundOp& s : gw.sounds()) crown = crown || s.clip == "diamondpick";
  EXPECT_TRUE(crown) << "the crown grab";
  EXPECT_TRUE(gw->findAny("PoliceCar")->activeSelf()) << "handed over";
  EXPECT_TRUE(gw->findAny("FirstThief")->activeSelf());
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The first thief, tapped through the pointer where it shows: it fills the first card and
// jumps into the car; a tap beside it does nothing.
TEST_F(PoliceScene, TheFirstThiefIsCaughtByATapOnItThroughThePointer) {
  gw->tweens().killAll();
  chase().forCarMove();
  gw.seconds(1.0);
  eng::GameObject& thief = at("FirstThief");
  ASSERT_TRUE(thief.activeInHierarchy());
  GameManager& gm = GameManager::Instance();
  ASSERT_EQ(gm.Count, 0);
  // The cut scene may already have shown the pedals; the gas's hand still waits, so that the
  // only hand on the screen is the one at the thief.
  at("Canvas/Controls/Gas").SetActive(true);
  gw.frames(1);
  EXPECT_TRUE(at("FirstThiefHand").activeInHierarchy());
  EXPECT_FALSE(at("Canvas/Controls/Gas/GasHand/Hand").activeInHierarchy()) << "one hand at a time";
  const eng::vec2 on = test::screenPointOf(gw.world(), thief);
  test::tap(gw.world(), on + eng::vec2(0, -400));
  EXPECT_EQ(gm.Count, 0) << "a tap below the thief misses";
  test::tap(gw.world(), on);
  EXPECT_EQ(gm.Count, 1);
  EXPECT_EQ(chase().cards[0]->GetComponent<eng::Image>()->sprite, chase().fill);
  gw.seconds(1.0);
  EXPECT_FALSE(thief.activeSelf()) << "in the car";
  EXPECT_EQ(gw->prefs().GetInt(keys::DinoTutorial), 1);
  gw.seconds(0.7);
  EXPECT_TRUE(at("Canvas/Controls/Gas").activeInHierarchy());
  EXPECT_TRUE(at("Canvas/Controls/Distance").activeInHierarchy());
  gw.frames(1);
  EXPECT_TRUE(at("Canvas/Controls/Gas/GasHand/Hand").activeInHierarchy()) << "now the gas is the next step";
}

// In both robberies the cut scene ends by showing the pedals, but they wait with the
// distance bar until the first thief is caught: a child who goes for the big green pedal
// while the thief waits neither sees it nor drives off; after the catch it drives.
TEST(PoliceFirstThiefGate, ThePedalsAndTheBarComeOnlyAfterTheFirstThief) {
  for (const bool bank : {true, false}) {
    SCOPED_TRACE(bank ? "bank" : "jewellery shop");
    test::GameWorld gw;
    GameManager::Instance().forBank = bank;
    GameManager::Instance().forJew = !bank;
    ASSERT_TRUE(gw->loadSceneNow("PoliceChase"));
    auto at = [&](const char* path) -> eng::GameObject& { return *gw->findAny(path); };
    for (int i = 0; i < 40 * 60 && !at("FirstThief").activeInHierarchy(); ++i) gw.frames(1);
    ASSERT_TRUE(at("FirstThief").activeInHierarchy());
    gw.seconds(4);  // the cut scene is over and has shown the pedals
    for (const char* p : {"Canvas/Controls/Gas", "Canvas/Controls/Brake", "Canvas/Controls/Distance"})
      EXPECT_FALSE(at(p).activeInHierarchy()) << p << " shows before the first thief is caught";
    eng::Transform& car = at("PoliceCar/Car").transform;
    const float waiting = car.position().x;
    const eng::vec2 gas{1920 * 0.9f, 1080 * 0.15f};  // where the gas pedal shows once it does
    test::press(gw.world(), gas);
    gw.seconds(2);
    test::release(gw.world(), gas);
    EXPECT_NEAR(car.position().x, waiting, 0.2f) << "the car waits for the first thief";
    ASSERT_TRUE(at("FirstThief").activeInHierarchy());
    gw.tap("FirstThief");
    gw.seconds(1.5);
    for (const char* p : {"Canvas/Controls/Gas", "Canvas/Controls/Brake", "Canvas/Controls/Distance"})
      EXPECT_TRUE(at(p).activeInHierarchy()) << p;
    EXPECT_GT(test::screenPointOf(gw.world(), at("Canvas/Controls/Gas")).x, 1920 * 0.8f);
    test::press(gw.world(), test::screenPointOf(gw.world(), at("Canvas/Controls/Gas")));
    gw.seconds(2);
    EXPECT_GT(car.position().x, waiting + 1) << "now the gas drives";
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
}
