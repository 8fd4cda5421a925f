/*
 * Checks which audio source each SoundManager operation uses, what it plays there and how loud.
 * Most tests use a fixture that builds one manager in a fresh world and then read the GameWorld's
 * trace, where each operation is a source, an operation name and a clip label. Gains are not part
 * of that trace, so the sound switch test reads the calls recorded by the headless audio backend
 * instead. The last test loads a shipped scene and compares its random praise with the voice line
 * list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/game.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

// Gives each test its own world and manager. The trace is cleared after the build, so the tests
// count only the operations they make themselves.
struct SoundFixture : ::testing::Test {
  GameWorld gw;
  SoundManager* sm = nullptr;
  void SetUp() override {
    gw->build([&] { sm = &addSoundManager(gw.world()); });
    gw.clearTrace();
  }
};

}  // namespace

TEST_F(SoundFixture, EachOperationPlaysOnItsOwnSource) {
  sm->PlayEffect(sm->win);
  sm->PlayEffect2(sm->pothit);
  sm->PlayEffect3(sm->buttonClicked);
  sm->forVoiceOvers(9);
  sm->PlayLoop(sm->riverwater);
  sm->PlayLoop2(sm->bell);
  sm->PlayLoop3(sm->fire);
  sm->StopLoop();
  sm->StopLoop2();
  sm->StopLoop3();
  // The comparison covers order as well as content. A clip from a list is labelled with its index,
  // as in VoiceOvers[9], and a stop is traced with an empty clip.
  const std::vector<SoundOp> expected = {
      {"effectSource", "PlayEffect", "win"},          {"effectSource2", "PlayEffect2", "pothit"},
      {"effectSource3", "PlayEffect3", "buttonClicked"}, {"effectSource4", "forVoiceOvers", "VoiceOvers[9]"},
      {"loopSource", "PlayLoop", "riverwater"},       {"loopSource2", "PlayLoop2", "bell"},
      {"loopSource3", "PlayLoop3", "fire"},           {"loopSource", "StopLoop", ""},
      {"loopSource2", "StopLoop2", ""},               {"loopSource3", "StopLoop3", ""},
  };
  EXPECT_EQ(gw.sounds(), expected);
  EXPECT_EQ(sm->effectSource4->isPlaying(), true);
}

TEST_F(SoundFixture, RandomOperationsDrawFromTheirListOnTheirSource) {
  struct Case {
    const char* name;
    const char* source;
    const char* list;
  };
  const Case cases[] = {{"PlayEffectRandom", "effectSource", "cheersVO"},
                        {"PlayRandomVO", "effectSource", "VoiceOvers"},
                        {"PlayRandomSwoop", "effectSource", "swoop"},
                        {"forDinoSound", "effectSource2", "dinoSounds"}};
  for (const Case& c : cases) {
    // Each case starts from an empty trace; operations left from the case before would fail the
    // name check below.
    gw.clearTrace();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(sm->callMethod(c.name));
    for (const SoundOp& s : gw.sounds()) {
      EXPECT_EQ(s.source, c.source);
      EXPECT_EQ(s.op, c.name);
      // rfind with position 0 tests only the start of the label. The bracket is part of the
      // prefix, so a list whose name merely begins the same way does not match.
      EXPECT_EQ(s.clip.rfind(std::string(c.list) + "[", 0), 0u) << s.clip;
      seen.insert(s.clip);
    }
    // A pick made once and then reused would leave a single label in the set.
    EXPECT_GE(seen.size(), 3u) << c.name << " draws anew each call";
  }
}

TEST_F(SoundFixture, TheSameSeedDrawsTheSameSequence) {
  // Each call builds a separate world from the seed and returns its 20 clip labels, so the two
  // runs with seed 7 share no generator state. The fixture's own manager takes no part.
  auto draws = [](uint64_t seed) {
    GameWorld w(seed);
    SoundManager* s = nullptr;
    w->build([&] { s = &addSoundManager(w.world()); });
    for (int i = 0; i < 20; ++i) s->PlayRandomVO();
    std::vector<std::string> out;
    for (const SoundOp& op : w.sounds()) out.push_back(op.clip);
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

TEST_F(SoundFixture, OneShotsOverlapAndLoopsReplace) {
  sm->PlayEffect(sm->win);
  sm->PlayEffect(sm->yay);
  EXPECT_TRUE(sm->effectSource->isPlaying());

  sm->PlayLoop(sm->riverwater);
  sm->PlayLoop(sm->boatengine);
  EXPECT_EQ(sm->loopSource->clip, sm->boatengine) << "only the second loop sounds";
  EXPECT_TRUE(sm->loopSource->isPlaying());

  sm->PlayLoop3(sm->fire);
  sm->PlayLoop2(sm->bell);
  // Stopping also empties the source's clip. Loops 1 and 3 are both running by now, so a stop that
  // reached too far would show on either of them.
  sm->StopLoop2();
  EXPECT_FALSE(sm->loopSource2->isPlaying());
  EXPECT_EQ(sm->loopSource2->clip, nullptr);
  EXPECT_TRUE(sm->loopSource->isPlaying()) << "StopLoop2 leaves the other loops";
  EXPECT_TRUE(sm->loopSource3->isPlaying());
}

TEST_F(SoundFixture, EmptySlotsAndIndicesOutsideTheListPlayNothing) {
  sm->win = nullptr;
  sm->cheersVO.clear();
  sm->PlayEffect(sm->win);
  sm->PlayEffectRandom();
  sm->forVoiceOvers(35);
  sm->forVoiceOvers(-1);
  // `praise` holds indices into VoiceOvers, and PlayRandomVO draws one of those, so a bad entry
  // has to be caught at the lookup.
  sm->praise = {35};  // a praise entry outside the list
  sm->PlayRandomVO();
  sm->praise.clear();  // no praise lines
  sm->PlayRandomVO();
  EXPECT_FALSE(sm->effectSource->isPlaying());
  EXPECT_FALSE(sm->effectSource4->isPlaying());
  // Six operations: PlayEffect, PlayEffectRandom, forVoiceOvers twice and PlayRandomVO twice.
  EXPECT_EQ(gw.sounds().size(), 6u) << "each is still traced";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(SoundFixture, TheLastSoundManagerCreatedIsTheInstance) {
  EXPECT_EQ(SoundManager::instance.get(), sm);
  SoundManager* second = nullptr;
  gw->build([&] { second = &addSoundManager(gw.world()); });
  EXPECT_EQ(SoundManager::instance.get(), second);
}

TEST_F(SoundFixture, SlotsAreRegisteredInDeclaredOrder) {
  std::vector<std::string> names;
  for (const auto& f : SoundManager::StaticType().fields()) names.push_back(f.name);
  // Seven sources, 72 clip slots and the praise list make 80 fields. Slots start at index 7, so t1
  // is slot 0 and swoop, slot 71, is the last. Checking positions as well as the total catches a
  // slot moved or inserted in the middle.
  ASSERT_EQ(names.size(), 7u + 72u + 1u);
  EXPECT_EQ(names[0], "effectSource");
  EXPECT_EQ(names[6], "loopSource3");
  EXPECT_EQ(names[7], "t1");
  EXPECT_EQ(names[7 + 18], "dinoSounds");
  EXPECT_EQ(names[7 + 45], "VoiceOvers");
  EXPECT_EQ(names[7 + 71], "swoop");
  EXPECT_EQ(names.back(), "praise") << "the praise lines after the slots";
}

TEST_F(SoundFixture, AMissingSourceIsOneLogLine) {
  gw->destroy(sm->effectSource3->gameObject());
  gw.frames(1);
  // The call has to come from a script's Update for the log line to name Caller.Update. One frame
  // runs it once, hence exactly one error.
  struct Caller : eng::Script {
    RT_SCRIPT(Caller)
   public:
    void Update() override { SoundManager::instance->PlayEffect3(SoundManager::instance->buttonClicked); }
  };
  gw->createObject("caller").AddComponent<Caller>();
  gw.frames(1);
  EXPECT_EQ(gw->log().errorCount(), 1);
  EXPECT_TRUE(gw->log().containsPart("Caller.Update"));
}

namespace {

// One stored state of the sound settings and the gains expected from it. An empty `slider` means
// that the slider has not been moved in this launch.
struct SwitchCase {
  const char* what;
  bool firstStartDone;
  int volume;                  // the stored sound switch
  std::optional<float> slider; // the effects slider in this launch
  float main, other;           // the gain of every play on the main three and on the other four
};

}  // namespace

TEST(SoundSwitch, AppliesToEverySourceFromTheManagersCreation) {
  // A stored 0 means off only once the first start is done: the fresh install row also has 0 yet
  // plays at full gain. A slider at 3 gives 0.3 on the main three sources and leaves the rest at
  // 1, and with the switch off it changes nothing.
  const SwitchCase cases[] = {
      {"fresh install", false, 0, std::nullopt, 1, 1},
      {"on", true, 1, std::nullopt, 1, 1},
      {"off", true, 0, std::nullopt, 0, 0},
      {"on, slider moved", true, 1, 3.0f, 0.3f, 1},
      {"off, slider moved", true, 0, 3.0f, 0, 0},
  };
  const std::set<std::string> mainSources = {"effectSource", "effectSource2", "loopSource"};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld gw;  // a scene without a settings panel: only the sound manager sets the levels
    // The switch and slider are set before the manager is built, since the gains must be right
    // from its creation. The new world in each round keeps one case's settings out of the next.
    if (c.firstStartDone) gw->prefs().SetInt(keys::IsFirstTime, 1);
    gw->prefs().SetInt(keys::Volume, c.volume);
    GameManager::Instance().soundSlider = c.slider;
    SoundManager* sm = nullptr;
    gw->build([&] { sm = &addSoundManager(gw.world()); });
    auto& audio = dynamic_cast<eng::HeadlessAudio&>(gw->audio());
    audio.clearCalls();

    sm->PlayEffect(sm->win);
    sm->PlayEffect2(sm->pothit);
    sm->PlayEffect3(sm->buttonClicked);
    sm->forVoiceOvers(3);
    sm->PlayEffectRandom();
    sm->PlayRandomVO();
    sm->PlayRandomSwoop();
    sm->forDinoSound();
    sm->PlayLoop(sm->riverwater);
    sm->PlayLoop2(sm->bell);
    sm->PlayLoop3(sm->fire);
    std::set<std::string> sources;
    for (const eng::HeadlessAudio::Call& call : audio.calls()) {
      sources.insert(call.source);
      // Every recorded call is checked, so one play at the wrong gain fails the case even if later
      // ones are right.
      EXPECT_FLOAT_EQ(call.volume, mainSources.count(call.source) ? c.main : c.other)
          << call.source << " " << call.op << " " << call.clip;
    }
    // Four effect sources and three loop sources. A source that made no call would otherwise pass
    // the gain check unnoticed.
    EXPECT_EQ(sources.size(), 7u) << "every source played";
  }
}

// The shipped sound manager's random praise, 200 seeded draws: only the lines the voice
// lines call praise, every one of them in turn, never a mission's own line (the bank's
// "Robbers at the bank!", a fire line).
TEST(ShippedPraise, TwoHundredDrawsGiveOnlyPraiseLines) {
  std::ifstream in(rt::assetDir() + "/sounds/voice_lines.json");
  const nlohmann::json lines = nlohmann::json::parse(in);
  // Builds the expected labels in the form the trace uses, from the entries whose `when` text
  // starts with "praise".
  std::set<std::string> praise;
  for (const nlohmann::json& l : lines.at("lists").at("VoiceOvers"))
    if (l.at("when").get<std::string>().rfind("praise", 0) == 0)
      praise.insert("VoiceOvers[" + std::to_string(l.at("index").get<int>()) + "]");
  // Stops the test early if the list yields too few praise lines to make the comparison worth
  // anything.
  ASSERT_GE(praise.size(), 5u);
  // The fixed seed makes the draws repeatable, so whether every line comes up does not vary from
  // run to run.
  GameWorld gw(17);
  ASSERT_TRUE(gw->loadSceneNow("PoliceChase"));
  gw.clearTrace();
  for (int i = 0; i < 200; ++i) SoundManager::instance->PlayRandomVO();
  std::set<std::string> seen;
  int draws = 0;
  for (const SoundOp& s : gw.sounds()) {
    // The loaded scene may trace operations of its own; only the praise draws count.
    if (s.op != "PlayRandomVO") continue;
    ++draws;
    EXPECT_TRUE(praise.count(s.clip)) << s.clip << " is not a praise line";
    seen.insert(s.clip);
  }
  EXPECT_EQ(draws, 200);
  EXPECT_EQ(seen, praise) << "each praise line comes up";
}
