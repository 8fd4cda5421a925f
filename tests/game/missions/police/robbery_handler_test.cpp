// The robbery's cut-scene event handlers on a small shop built in code: the operations the
// scene's animations call, the story starter's name rule, the glass hits with the screen
// shake, and the crown grab once the glass is gone.
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/missions/police/RobberyCutSceneHandler.h"
#include "tests/game/missions/police/robbery_fixture.h"

using namespace rt;
using test::kFrame;
using test::RobberyWorld;
using test::SoundOp;
using Handler = RobberyCutSceneHandler;

namespace {

constexpr int kStages = 5;
const eng::vec3 kGrabberAt{-3, 0, 0};
const eng::vec3 kScreenAt{0, 0, 5};

// Walks on the trigger "move".
eng::AnimatorControllerRef grabberController() {
  auto c = std::const_pointer_cast<eng::AnimatorController>(test::swayController({"idle", "walk"}));
  c->parameters.push_back({"move", eng::ParameterType::Trigger});
  c->transitions.push_back({"idle", "walk", {{"move", eng::ConditionMode::If}}});
  return c;
}

eng::TweenAnimation& configuredTween(eng::GameObject& o, eng::TweenAnimation::Kind kind, eng::vec3 end) {
  eng::TweenAnimation& t = o.AddComponent<eng::TweenAnimation>();
  t.kind = kind;
  t.endValue = end;
  t.duration = 0.5f;
  t.autoPlay = false;
  return t;
}

// One handler on `name` with every field set to the shop's shared objects.
Handler& addHandler(eng::World& w, const std::string& name, eng::vec3 at) {
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(at);
  o.AddComponent<eng::Animator>().setController(grabberController());
  configuredTween(o, eng::TweenAnimation::Kind::LocalMove, at + eng::vec3(0, 3, 0));
  Handler& h = o.AddComponent<Handler>();
  auto named = [&](const std::string& n) { return eng::Ref<eng::GameObject>(w.findAny(n)); };
  h.smokeBomb = {named("Bomb0"), named("Bomb1")};
  for (int s = 0; s < kStages; ++s) h.glass.push_back(named("Stage" + std::to_string(s)));
  h.FadeForSmoke = named("SmokeFade");
  h.fadeAfterThief = named("ThiefFade");
  h.LastFade = named("LastFade");
  h.shake = named("Screen");
  h.Glass = named("GlassCase");
  h.crown = named("FlyingCrown");
  h.particle = named("Splinters");
  h.orgCrown = named("HeldCrown");
  h.emergencyLight = named("Alarm");
  h.dino = named("Decoy");
  h.receptionast = named("Receptionist");
  return h;
}

// The shop's objects, then the story starter and the figure that grabs the crown.
void buildShop(eng::World& w) {
  eng::Camera& cam = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  addImage(w, canvas, "GlassCase", "glass_case", {0, 0}, {300, 300});
  for (const char* n : {"Bomb0", "Bomb1", "SmokeFade", "ThiefFade", "LastFade", "HeldCrown", "Stage0", "Stage1",
                        "Stage2", "Stage3", "Stage4"})
    test::hiddenObject(w, n);
  eng::GameObject& screen = w.createObject("Screen");
  screen.transform.setLocalPosition(kScreenAt);
  configuredTween(screen, eng::TweenAnimation::Kind::ShakePosition, {0.3f, 0.3f, 0});
  eng::GameObject& splinters = w.createObject("Splinters");
  splinters.AddComponent<eng::ParticleSystem>().main.playOnAwake = false;
  eng::GameObject& crown = w.createObject("FlyingCrown");
  crown.transform.setLocalPosition({2, 1, 0});
  crown.transform.setLocalScale(eng::vec3(0.3f));
  test::animated(w, "Alarm", nullptr, false);
  w.createObject("Decoy");
  w.createObject("Receptionist");
  addHandler(w, "RoberryManager", {0, -2, 0});
  addHandler(w, "Grabber", kGrabberAt);
}

struct ShopWorld : RobberyWorld {
  Handler& handler(const std::string& name) { return *object(name).GetComponent<Handler>(); }
  bool has(const SoundOp& op) {
    const auto ops = gw.sounds();
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  }
  int stagesShown() {
    int n = 0;
    for (int s = 0; s < kStages; ++s) n += shown("Stage" + std::to_string(s));
    return n;
  }
};

struct CutSceneHandler : ::testing::Test, ShopWorld {};

}  // namespace

// Each operation the scene's animations call, by its name.
TEST_F(CutSceneHandler, TheAnimationsOperationsByName) {
  struct Case {
    const char* op;
    std::vector<SoundOp> sounds;
    std::vector<const char*> shownAfter, hiddenAfter;
  };
  const Case cases[] = {
      {"ropeSliding", {{"effectSource", "PlayEffect", "ropeSlide"}}, {}, {}},
      {"StartStory", {}, {"Bomb0", "Bomb1"}, {}},
      {"SetDinoOff", {}, {}, {"Decoy"}},
      {"SpreadSmoke", {}, {"SmokeFade"}, {"Bomb0", "Bomb1"}},
      {"BringActualTheif", {}, {"ThiefFade"}, {}},
      {"forLock1", {{"loopSource", "PlayLoop", "lockrotate1"}, {"effectSource", "PlayEffect", "bankAlarm"}}, {}, {}},
      {"forStopLock", {{"loopSource", "StopLoop", ""}}, {}, {}},
      {"forLockOpen", {{"effectSource", "PlayEffect", "lockOpen"}}, {}, {}},
      {"forCoinMoney", {{"effectSource2", "PlayEffect2", "coinDrop"}}, {}, {}},
      {"fordinoJumpImpact", {{"effectSource", "PlayEffect", "dinojumpImpact"}}, {}, {}},
      {"forStopJump", {{"loopSource", "StopLoop", ""}}, {}, {}},
      {"LastFadeA", {}, {"LastFade"}, {}},
      {"forGaib", {}, {}, {"Receptionist"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ShopWorld m;
    m.open(buildShop);
    m.gw.frames(1);
    if (std::string(c.op) == "SpreadSmoke") m.handler("Grabber").StartStory();
    m.gw.clearTrace();
    ASSERT_TRUE(m.handler("Grabber").callMethod(c.op));
    for (const SoundOp& s : c.sounds) EXPECT_TRUE(m.has(s)) << s;
    EXPECT_EQ(m.gw.sounds().size(), c.sounds.size());
    for (const char* n : c.shownAfter) EXPECT_TRUE(m.shown(n)) << n;
    for (const char* n : c.hiddenAfter) EXPECT_FALSE(m.shown(n)) << n;
  }
}

TEST_F(CutSceneHandler, TheLockOpensAndTheCoinsDropHalfASecondLater) {
  open(buildShop);
  gw.frames(1);
  const double t0 = now();
  handler("Grabber").forLockOpen();
  gw.seconds(1);
  const std::vector<double> coins = soundTimes("coinDrop");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_NEAR(coins[0] - t0, 0.5, 2 * kFrame);
}

// Every handler plays the rope slide 1.4 s after it starts; only the one named exactly
// "RoberryManager" starts the smoke-bomb story, 4 s after each time it is enabled.
TEST_F(CutSceneHandler, OnlyTheRoberryManagerStartsTheStory) {
  struct Case {
    const char* name;
    bool story;
  };
  for (const Case& c : {Case{"RoberryManager", true}, Case{"RobberyManager", false}, Case{"roberrymanager", false},
                        Case{"RoberryManager ", false}}) {
    SCOPED_TRACE(c.name);
    ShopWorld m;
    const double t0 = m.open([&](eng::World& w) {
      buildShop(w);
      w.findAny("RoberryManager")->name = "Helper";  // the shop's own starter is renamed away
      addHandler(w, c.name, {0, 2, 0});
    });
    const double story = m.when([&] { return m.shown("Bomb0") && m.shown("Bomb1"); }, 6);
    if (c.story)
      EXPECT_NEAR(story - t0, 4, 2 * kFrame);
    else
      EXPECT_EQ(story, -1);
  }
  // Enabled again, the starter starts the story again.
  ShopWorld m;
  m.open(buildShop);
  m.gw.seconds(4.2);
  m.handler("Grabber").SpreadSmoke();
  eng::GameObject& starter = m.object("RoberryManager");
  starter.SetActive(false);
  starter.SetActive(true);
  const double again = m.now();
  EXPECT_NEAR(m.when([&] { return m.shown("Bomb0"); }, 5) - again, 4, 2 * kFrame);
}

// Of the shop's handlers only the one marked as the thief on the rope plays the rope slide,
// once, 1.4 s after it starts.
TEST_F(CutSceneHandler, OnlyTheThiefOnTheRopePlaysTheRopeSlide) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "the rope thief marked" : "none marked");
    ShopWorld m;
    const double t0 = m.open([&](eng::World& w) {
      buildShop(w);
      w.findAny("Grabber")->GetComponent<Handler>()->ropeSlider = marked;
    });
    m.gw.seconds(3);
    const std::vector<double> slides = m.soundTimes("ropeSlide");
    ASSERT_EQ(slides.size(), marked ? 1u : 0u);
    if (marked) EXPECT_NEAR(slides[0] - t0, 1.4, 2 * kFrame);
  }
}

// A hit: the splinters burst again, the screen shakes from its place, the intact case goes
// and the next stage shows, with the impact and the glass sounds.
TEST_F(CutSceneHandler, AHitShakesTheScreenAndBreaksTheGlassAStage) {
  open(buildShop);
  gw.frames(1);
  gw.clearTrace();
  handler("Grabber").ShakeScreen();
  eng::GameObject& splinters = object("Splinters");
  EXPECT_TRUE(splinters.activeSelf());
  EXPECT_TRUE(splinters.GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(object("GlassCase").GetComponent<eng::Image>()->enabled());
  EXPECT_TRUE(shown("Stage4"));
  EXPECT_EQ(stagesShown(), 1);
  EXPECT_EQ(Handler::i, 3);
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource", "PlayEffect", "dinojumpImpact"},
                                               {"effectSource2", "PlayEffect2", "glassbreak"}}));
  eng::TweenAnimation& shake = *object("Screen").GetComponent<eng::TweenAnimation>();
  EXPECT_TRUE(shake.tween().IsActive());
  gw.seconds(0.2);
  EXPECT_GT(glm::distance(object("Screen").transform.localPosition, kScreenAt), 1e-3f) << "shaking";
  // A second hit mid-shake starts the shake again from the screen's place.
  handler("Grabber").ShakeScreen();
  EXPECT_EQ(object("Screen").transform.localPosition, kScreenAt);
  gw.seconds(0.6);
  EXPECT_EQ(object("Screen").transform.localPosition, kScreenAt);
  EXPECT_TRUE(shown("Stage3"));
}

// The five stages show from the last element down to the first, whichever handler the hit
// comes to (the count is shared); the sixth call is the grab by the handler it comes to.
TEST_F(CutSceneHandler, FiveStagesThenTheGrab) {
  open(buildShop);
  gw.frames(1);
  for (int hit = 0; hit < kStages; ++hit) {
    handler(hit % 2 ? "RoberryManager" : "Grabber").ShatterGlass();
    EXPECT_TRUE(shown("Stage" + std::to_string(kStages - 1 - hit))) << "hit " << hit;
    EXPECT_EQ(stagesShown(), hit + 1);
  }
  EXPECT_LT(Handler::i, 0);
  EXPECT_FALSE(object("Grabber").GetComponent<eng::Animator>()->triggerSet("move"));
  handler("Grabber").ShatterGlass();
  EXPECT_EQ(stagesShown(), kStages);
  gw.frames(1);
  EXPECT_TRUE(object("Grabber").GetComponent<eng::Animator>()->isInState("walk"));
  EXPECT_FALSE(object("RoberryManager").GetComponent<eng::Animator>()->isInState("walk"));
}

// The grab: a 3 s slide to local x 10; then the figure's animator stops, the crown grows to
// full size in 0.4 s while the figure hops in place for 1 s; the grown crown snaps into
// the figure's hands with the jump sound; on landing the pick sound, voice-over 1, the
// alarm, the figure's animation and its configured tween, and the held crown in place of
// the flying one.
TEST_F(CutSceneHandler, TheCrownGrabChain) {
  open(buildShop);
  gw.frames(1);
  for (int hit = 0; hit < kStages; ++hit) handler("Grabber").ShatterGlass();
  gw.clearTrace();
  const double t0 = now();
  handler("Grabber").ShatterGlass();
  eng::GameObject& grabber = object("Grabber");
  eng::GameObject& crown = object("FlyingCrown");
  eng::Animator& anim = *grabber.GetComponent<eng::Animator>();
  const double slid = when([&] { return !anim.enabled(); }, 4) - t0;
  EXPECT_NEAR(slid, 3, 2 * kFrame);
  EXPECT_FLOAT_EQ(grabber.transform.localPosition.x, 10);
  const eng::vec3 hopFrom = grabber.transform.position();
  EXPECT_NE(crown.transform.parent(), &grabber.transform);
  gw.seconds(0.2);
  EXPECT_GT(crown.transform.localScale.x, 0.3f);
  EXPECT_GT(grabber.transform.position().y, hopFrom.y + 0.5f) << "hopping";
  const double grown = when([&] { return crown.transform.parent() == &grabber.transform; }, 1) - t0;
  EXPECT_NEAR(grown - slid, 0.4, 2 * kFrame);
  EXPECT_FLOAT_EQ(crown.transform.localScale.x, 1);
  EXPECT_EQ(soundTimes("thiefjump").size(), 1u);
  EXPECT_TRUE(has({"effectSource2", "PlayEffect2", "thiefjump"}));
  gw.frames(2);
  // It went to where the hopping figure was when it snapped, a frame's hop from its centre.
  EXPECT_NEAR(glm::length(crown.transform.localPosition), 0, 0.1f) << "in the figure's hands";
  EXPECT_TRUE(shown("FlyingCrown"));
  EXPECT_FALSE(anim.enabled());
  const double landed = when([&] { return shown("HeldCrown"); }, 1) - t0;
  EXPECT_NEAR(landed - slid, 1, 2 * kFrame);
  EXPECT_NEAR(glm::distance(grabber.transform.position(), hopFrom), 0, 1e-4f) << "landed where it hopped";
  EXPECT_FALSE(shown("FlyingCrown"));
  EXPECT_TRUE(anim.enabled());
  EXPECT_TRUE(animating("Alarm"));
  EXPECT_TRUE(grabber.GetComponent<eng::TweenAnimation>()->tween().IsActive());
  EXPECT_TRUE(has({"effectSource3", "PlayEffect3", "diamondpick"}));
  EXPECT_TRUE(has({"effectSource4", "forVoiceOvers", "VoiceOvers[1]"}));
  EXPECT_FALSE(object("RoberryManager").GetComponent<eng::TweenAnimation>()->tween().IsActive());
}

// The scene's animations reach the handler through their events, with an argument where
// the operation takes one.
TEST_F(CutSceneHandler, AnimationEventsCallTheOperations) {
  open([](eng::World& w) {
    buildShop(w);
    auto c = std::make_shared<eng::AnimatorController>();
    eng::AnimatorState s;
    s.name = "story";
    s.clip.loop = false;
    s.clip.events = {{0.2f, "forGaib", {}}, {0.5f, "LoadNextLevel", std::string(scene::JailScene.name)}};
    c->states.push_back(s);
    w.findAny("Grabber")->GetComponent<eng::Animator>()->setController(c);
  });
  gw.seconds(0.3);
  EXPECT_FALSE(shown("Receptionist"));
  gw.seconds(0.3);
  EXPECT_EQ(gw->activeScene().index, scene::JailScene.index);
}

namespace {

// A scene between two missions.
void buildElsewhere(eng::World& w) { addMainCamera(w); }

struct TwoMissions : ::testing::Test, ShopWorld {
  TwoMissions() {
    // The shop as the robbery scene; the jail stands for the rest of the road.
    std::vector<eng::SceneEntry> list = test::listWith({scene::JailScene.index}, buildElsewhere);
    for (eng::SceneEntry& e : list)
      if (e.index == scene::PoliceChase.index) e.build = buildShop;
    gw->setBuildList(list);
  }
  void play() {
    ASSERT_TRUE(gw->loadSceneNow(scene::PoliceChase.index));
    gw.frames(1);
  }
  bool grabbing() { return object("Grabber").GetComponent<eng::Animator>()->isInState("walk"); }
};

}  // namespace

// Each jewellery cut scene breaks the glass in five stages before the grab, also the second
// one of a launch; the handlers of one scene share the count.
TEST_F(TwoMissions, TheSecondMissionBreaksTheGlassAgain) {
  for (int mission = 0; mission < 2; ++mission) {
    SCOPED_TRACE(mission ? "the second mission" : "the first mission");
    play();
    for (int hit = 0; hit < kStages; ++hit) {
      handler(hit % 2 ? "RoberryManager" : "Grabber").ShakeScreen();
      EXPECT_TRUE(shown("Stage" + std::to_string(kStages - 1 - hit))) << "hit " << hit;
      gw.frames(1);
      EXPECT_FALSE(grabbing()) << "hit " << hit;
    }
    EXPECT_EQ(stagesShown(), kStages);
    handler("Grabber").ShakeScreen();
    gw.frames(1);
    EXPECT_TRUE(grabbing());
    handler("Grabber").LoadNextLevel(std::string(scene::JailScene.name));
    gw.frames(1);
    ASSERT_EQ(gw->activeScene().index, scene::JailScene.index);
  }
}

// A handler that first wakes in the middle of the scene (its set shown late) goes on with
// the scene's count.
TEST_F(TwoMissions, AHandlerThatWakesLateKeepsTheScenesCount) {
  play();
  handler("Grabber").ShatterGlass();
  handler("Grabber").ShatterGlass();
  gw->build([&] {
    eng::GameObject& set = test::hiddenObject(gw.world(), "LateSet");
    addHandler(gw.world(), "Late", {0, 4, 0}).transform().setParent(&set.transform, true);
  });
  object("LateSet").SetActive(true);
  handler("Late").ShatterGlass();
  EXPECT_TRUE(shown("Stage2"));
  EXPECT_EQ(Handler::i, 1);
}

// The scene's own way out loads without killing tweens: the grab chain in the middle of its
// tweens, the story's delayed call and the rope slides still to come all die with the scene.
TEST_F(TwoMissions, NothingOfTheCutSceneRunsOnAfterItLoadsTheNextScene) {
  play();
  for (int hit = 0; hit <= kStages; ++hit) handler("Grabber").ShakeScreen();
  gw.seconds(3.2);  // slid in; the crown grows and the figure hops
  ASSERT_TRUE(gw->tweens().activeCount() > 0);
  ASSERT_TRUE(gw->scheduler().pendingCalls() > 0);
  handler("Grabber").LoadNextLevel(std::string(scene::JailScene.name));
  gw.frames(1);
  ASSERT_EQ(gw->activeScene().index, scene::JailScene.index);
  gw.clearTrace();
  const int errors = gw->log().errorCount();
  gw.seconds(6);
  EXPECT_EQ(gw.eventCount("sound"), 0u);
  EXPECT_EQ(gw->log().errorCount(), errors);
  EXPECT_EQ(gw->tweens().activeCount(), 0u);
  EXPECT_EQ(gw->scheduler().pendingCalls(), 0u);
  EXPECT_EQ(gw->scheduler().runningRoutines(), 0u);
}
