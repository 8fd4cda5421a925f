/*
 * Runs the settings panel from a first start to a restart and checks the stored switches, the
 * sound levels, the pictures on the buttons, the pause, the advert requests and the navigation
 * buttons. The fixture opens a scene on a prepared preference store, and the tests then tap
 * buttons or move sliders and read the result from the audio sources, the preferences, the
 * GameManager and the trace. Switches live in the preferences and outlast a launch, while slider
 * levels last only for the launch. Tests about restarts therefore run several worlds in turn on
 * one data folder, and the earlier world must end before the next one begins. The last groups load
 * the shipped settings file, damaged copies of a good one, and the shipped menu scenes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/game.h"
#include "game/settings.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/menus/settings_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

// Opening and closing the panel click through the second effect source, the switches through the
// first, so a swapped source shows up in the comparison.
const SoundOp kPanelClick{"effectSource2", "PlayEffect2", "buttonClick"};
const SoundOp kSwitchClick{"effectSource", "PlayEffect", "buttonClick"};

struct Settings : ::testing::Test {
  GameWorld gw;

  // Opens the fixture as scene `index` on a device whose first start is done (unless told):
  // that start wrote the three switches on, and a test may have switched some off since.
  void open(int index = 6, bool firstStartDone = true) {
    // Only absent keys are written, so a switch that a test stored as 0 before calling open()
    // stays off.
    if (firstStartDone) {
      gw->prefs().SetInt(keys::IsFirstTime, 1);
      for (const char* k : {keys::Volume, keys::Music, keys::vibration})
        if (!gw->prefs().HasKey(k)) gw->prefs().SetInt(k, 1);
    }
    gw->setBuildList(rt::test::settingsScenes());
    ASSERT_TRUE(gw->loadSceneNow(index));
    gw.frames(1);
    // Drops the preference writes made above and whatever the scene's start recorded, so the trace
    // begins with the test's own actions.
    gw.clearTrace();
  }
  SettingPopup& popup() { return *gw->findObjectOfType<SettingPopup>(); }
  SoundManager& sm() { return *SoundManager::instance; }
  eng::GameObject& object(const char* path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  eng::GameObject& panel() { return object("Canvas/SettingsPanel"); }
  // Effects, effects 2, loop, music: the four levels the panel sets.
  std::vector<float> mainLevels() {
    // The order matters: expected lists throughout the tests are written as effects, effects 2,
    // loop, music.
    return {sm().effectSource->volume, sm().effectSource2->volume, sm().loopSource->volume, popup().music().volume};
  }
  // The sources the panel never touches.
  std::vector<float> otherLevels() {
    return {sm().effectSource3->volume, sm().effectSource4->volume, sm().loopSource2->volume,
            sm().loopSource3->volume};
  }
  // Key and value pairs in the order they were recorded, which lets a test check the sequence of
  // writes as well as their content.
  std::vector<std::pair<std::string, int>> prefWrites() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& j : gw.events("pref")) out.emplace_back(j.at("key"), j.at("value"));
    return out;
  }
  int interstitialRequests() {
    int n = 0;
    for (const auto& op : gw.adOps()) n += op == "ShowInterstitial1";
    return n;
  }
  // Gives the picture on the button's own Image component. The reference belongs to that component
  // and should not be kept past a scene change.
  const eng::SpriteRef& spriteOf(const char* button) {
    return object(button).GetComponent<eng::Image>()->sprite;
  }
};

}  // namespace

TEST_F(Settings, FirstStartWritesTheSwitchesOnceAndStartsWithSoundOn) {
  open(6, /*firstStartDone=*/false);
  // open() cleared the trace after the first frame; read what the start did from the store.
  EXPECT_EQ(gw->prefs().GetInt(keys::IsFirstTime), 1);
  for (const char* k : {keys::Music, keys::Volume, keys::vibration}) EXPECT_EQ(gw->prefs().GetInt(k), 1) << k;
  EXPECT_EQ(popup().soundV, 5);
  EXPECT_EQ(popup().musicV, 5);
  // The second effect source starts at full level while the others start at half; a press of the
  // switch or a move of the slider later brings it to the same level as the first.
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f}));
  EXPECT_TRUE(gw->log().contains("0.5")) << "the music volume as a debug line";

  // A second scene of the same run finds the first start done: no writes.
  gw->loadScene(6);
  // Two frames give the requested scene time to load and to start before the trace is read.
  gw.frames(2);
  EXPECT_TRUE(prefWrites().empty());
  EXPECT_EQ(popup().soundV, 0) << "only the first start sets the slider values";
}

TEST_F(Settings, FirstStartWritesTheFourKeysInOrder) {
  // open() is not used here: it clears the trace after the first frame, and the writes to be
  // checked happen during that frame.
  gw->setBuildList(rt::test::settingsScenes());
  gw->loadSceneNow(6);
  gw.frames(1);
  EXPECT_EQ(prefWrites(), (std::vector<std::pair<std::string, int>>{
                              {"IsFirstTime", 1}, {"Music", 1}, {"Volume", 1}, {"vibration", 1}}));
}

namespace {

struct StoredSwitches {
  int volume, music, vibration;
};

}  // namespace

TEST_F(Settings, EveryStartAppliesTheStoredSwitchesToTheLevelsAndThePictures) {
  const StoredSwitches cases[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}};
  for (const StoredSwitches& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Volume " << c.volume << " Music " << c.music << " vibration "
                                      << c.vibration);
    GameWorld fresh;  // each from a new launch
    std::swap(gw, fresh);
    // Stored before open(), which fills in only absent keys, so the scene starts on exactly these
    // values.
    gw->prefs().SetInt(keys::Volume, c.volume);
    gw->prefs().SetInt(keys::Music, c.music);
    gw->prefs().SetInt(keys::vibration, c.vibration);
    open();
    // Expected levels per switch: Volume governs both effect sources and the loop, with 1.0 for
    // the second effect source, and Music governs the music alone.
    const float e = c.volume ? 0.5f : 0, e2 = c.volume ? 1.0f : 0, m = c.music ? 0.5f : 0;
    EXPECT_EQ(mainLevels(), (std::vector<float>{e, e2, e, m}));
    const float o = c.volume ? 1.0f : 0;
    EXPECT_EQ(otherLevels(), (std::vector<float>{o, o, o, o})) << "voices, PlayEffect3 and loops 2 and 3";
    EXPECT_EQ(spriteOf("VolumeButton")->name, c.volume ? "volume_on" : "volume_off");
    EXPECT_EQ(spriteOf("MusicButton")->name, c.music ? "music_on" : "music_off");
    EXPECT_EQ(spriteOf("VibrationButton")->name, c.vibration ? "vibration_on" : "vibration_off");
  }
}

TEST_F(Settings, TheFirstPressAfterAStartWithSoundOffSwitchesItOnAudibly) {
  gw->prefs().SetInt(keys::Volume, 0);
  gw->prefs().SetInt(keys::Music, 0);
  open();
  // Shows the panel directly instead of tapping the settings button, which would pause the game
  // and silence the main sources itself.
  panel().SetActive(true);
  gw.tap("VolumeButton");
  EXPECT_EQ(gw->prefs().GetInt(keys::Volume), 1);
  EXPECT_EQ(spriteOf("VolumeButton")->name, "volume_on");
  // The start left this source at 0, so the press has to take its level from somewhere other than
  // the source: the slider's 5, which makes 0.5.
  EXPECT_FLOAT_EQ(sm().effectSource->volume, 0.5f);
  EXPECT_FLOAT_EQ(sm().effectSource2->volume, 0.5f);
  EXPECT_EQ(otherLevels(), (std::vector<float>{1, 1, 1, 1}));
  gw.tap("MusicButton");
  EXPECT_EQ(gw->prefs().GetInt(keys::Music), 1);
  EXPECT_FLOAT_EQ(popup().music().volume, 0.5f);
}

namespace {

// Switches every setting off on the open panel and closes it.
void switchAllOff(GameWorld& gw) {
  // Each press flips its switch, so the three must be on when this is called.
  gw.tap("SettingsButton");
  gw.tap("VolumeButton");
  gw.tap("MusicButton");
  gw.tap("VibrationButton");
  gw.tap("CloseButton");
}

}  // namespace

TEST_F(Settings, SwitchedOffStaysOffAcrossASceneChangeAndARestart) {
  rt::test::TempFolder data;
  // Run after closing the panel, after a scene change and after a restart; the label tells which
  // of the three failed.
  auto expectAllOff = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(mainLevels(), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(otherLevels(), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(spriteOf("VolumeButton")->name, "volume_off");
    EXPECT_EQ(spriteOf("MusicButton")->name, "music_off");
    EXPECT_EQ(spriteOf("VibrationButton")->name, "vibration_off");
  };
  {
    // The world gets a random seed and the folder that holds its preferences, so a later world on
    // the same folder reads what this one stored.
    GameWorld first(1, data.path());
    std::swap(gw, first);
    open(6, /*firstStartDone=*/false);
    switchAllOff(gw);
    expectAllOff("after the panel closes");
    // A scene change builds a new panel and starts it again, which must read the stored switches
    // and not bring the sound back.
    gw->loadScene(0);
    gw.frames(2);
    ASSERT_EQ(gw->activeScene().index, 0);
    expectAllOff("on the next screen");
    std::swap(gw, first);  // the launch ends with this block and frees the data folder
  }
  {
    GameWorld restarted(1, data.path());  // a new launch on the same preference store
    std::swap(gw, restarted);
    ASSERT_FALSE(gw->prefs().lockedOut()) << "the earlier launch has ended and left the folder free";
    open(6, /*firstStartDone=*/false);    // the store already holds the first start
    EXPECT_EQ(popup().soundV, 0) << "the first start was the earlier launch's";
    expectAllOff("after a restart");
  }
}

TEST_F(Settings, ASliderMovedWhileItsSwitchIsOffIsHeardOnlyOnceTheSwitchIsOn) {
  open();
  gw.tap("SettingsButton");
  gw.tap("MusicButton");  // off
  // Moving the slider still records a level, 10 tenths or 1.0, though the source stays at 0. The
  // next press of the switch uses it.
  object("Canvas/SettingsPanel/MusicSlider").GetComponent<eng::Slider>()->setValue(10);
  EXPECT_FLOAT_EQ(popup().music().volume, 0) << "the slider does not bring the music back";
  gw.tap("MusicButton");  // on: at the slider's level
  EXPECT_FLOAT_EQ(popup().music().volume, 1.0f);

  gw.tap("VolumeButton");  // off
  object("Canvas/SettingsPanel/EffectsSlider").GetComponent<eng::Slider>()->setValue(8);
  // The effects level is now remembered as 0.8 but not heard; the 1.0 at the end is the music set
  // earlier.
  EXPECT_EQ(mainLevels(), (std::vector<float>{0, 0, 0, 1.0f}));
  EXPECT_EQ(otherLevels(), (std::vector<float>{0, 0, 0, 0}));
  gw.tap("VolumeButton");  // on
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.8f, 0.8f, 0, 1.0f})) << "the loop waits for the panel to close";
  EXPECT_EQ(otherLevels(), (std::vector<float>{1, 1, 1, 1}));
  gw.tap("CloseButton");
  // Closing brings the loop up to the slider's 0.8 as well, and not to the 0.5 it had at the
  // start.
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
}

TEST_F(Settings, SliderLevelsLastForTheLaunchAndEndWithIt) {
  rt::test::TempFolder data;
  auto slider = [&](const char* name) -> eng::Slider& {
    return *object((std::string("Canvas/SettingsPanel/") + name).c_str()).GetComponent<eng::Slider>();
  };
  {
    GameWorld launch(1, data.path());
    std::swap(gw, launch);
    open();
    gw.tap("SettingsButton");
    slider("EffectsSlider").setValue(7.5f);
    slider("MusicSlider").setValue(3);
    gw.tap("CloseButton");
    // Scene 0 comes first, so that scene 6 is loaded anew and cannot pass on objects left from
    // before.
    for (int scene : {0, 6}) {
      gw->loadScene(scene);
      gw.frames(2);
      ASSERT_EQ(gw->activeScene().index, scene);
      EXPECT_EQ(mainLevels(), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.3f})) << "scene " << scene;
      // Checked apart from the sources, because the new scene builds new sliders: the remembered
      // level must be written back to them too.
      EXPECT_EQ(slider("EffectsSlider").value(), 7.5f) << "the slider shows the level";
      EXPECT_EQ(slider("MusicSlider").value(), 3.0f);
    }
    gw.tap("SettingsButton");
    gw.tap("MusicButton");  // off, then a scene change: off wins over the slider
    gw.tap("CloseButton");
    gw->loadScene(0);
    gw.frames(2);
    EXPECT_EQ(mainLevels(), (std::vector<float>{0.75f, 0.75f, 0.75f, 0}));
    std::swap(gw, launch);  // the launch ends with this block and frees the data folder
  }
  GameWorld next(1, data.path());  // the next launch starts from the switched-on levels
  std::swap(gw, next);
  ASSERT_FALSE(gw->prefs().lockedOut()) << "the earlier launch has ended and left the folder free";
  // The earlier launch stored the music as off. It is switched on again so that the expected list
  // shows the starting level and not a silent source.
  gw->prefs().SetInt(keys::Music, 1);
  open();
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f}));
  // Back at 5, not 7.5: the slider position is not kept in the preferences.
  EXPECT_EQ(slider("EffectsSlider").value(), 5.0f);
}

TEST_F(Settings, TheTitlePlaysItsMusicAndOtherScenesARandomTune) {
  open(0);
  EXPECT_EQ(popup().music().clip->name, "titleMusic");
  EXPECT_TRUE(popup().music().isPlaying());

  std::set<std::string> tunes;
  // The seed fixes the random draw of a world, so twelve seeds give the same twelve tunes on each
  // run and the test cannot fail by chance.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    GameWorld g(seed);
    g->setBuildList(rt::test::settingsScenes());
    g->loadSceneNow(6);
    g.frames(1);
    // Looked up in the local world; popup() would return the one in the fixture's world.
    const eng::AudioSource& music = g->findObjectOfType<SettingPopup>()->music();
    ASSERT_TRUE(music.isPlaying());
    tunes.insert(music.clip->name);
  }
  EXPECT_GE(tunes.size(), 2u) << "the tune is drawn per scene start";
  for (const auto& t : tunes) EXPECT_TRUE(t == "tune0" || t == "tune1" || t == "tune2") << t;
}

TEST_F(Settings, OpeningPausesSilencesTheMainSourcesAndIgnoresASecondOpen) {
  open();
  gw.tap("SettingsButton");
  GameManager& gm = GameManager::Instance();
  EXPECT_TRUE(panel().activeSelf());
  // Opening raises the three flags together, and closing must lower them again.
  EXPECT_TRUE(gm.ForUI && gm.ForPause && gm.ForEscape);
  EXPECT_EQ(gw->time().timeScale(), 0.0f);
  EXPECT_EQ(mainLevels(), (std::vector<float>{0, 0, 0, 0.5f})) << "the music plays on";
  EXPECT_EQ(otherLevels(), (std::vector<float>{1, 1, 1, 1})) << "voice-overs, PlayEffect3 and loops 2 and 3";
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{kPanelClick}));
  EXPECT_EQ(gm.manageAds, 1);

  // With the panel already up, a second opening must neither count towards the adverts nor click,
  // or the even and odd rhythm of the adverts would shift.
  gw.tap("SettingsButton");
  EXPECT_EQ(gm.manageAds, 1);
  EXPECT_EQ(gw.sounds().size(), 1u);
}

TEST_F(Settings, ClosingRestoresTimeAndTheLevelsOfTheSoundSwitch) {
  for (int stored : {1, 0}) {
    open();
    // Changed after the scene has started with sound on, so closing has to read the stored switch;
    // restoring the levels from before the opening would fail the round with 0.
    gw->prefs().SetInt(keys::Volume, stored);
    gw.tap("SettingsButton");
    gw.tap("CloseButton");
    GameManager& gm = GameManager::Instance();
    const float on = stored == 1 ? 0.5f : 0.0f;
    EXPECT_EQ(mainLevels(), (std::vector<float>{on, on, on, 0.5f})) << "Volume " << stored;
    EXPECT_FALSE(gm.ForUI || gm.ForPause || gm.ForEscape);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(gw->time().timeScale(), 1.0f);
    EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{kPanelClick, kPanelClick}));
  }
}

namespace {

// One press of a switch: the stored value before it, and the value, levels, picture and vibration
// expected after it.
struct SwitchCase {
  const char* button;
  const char* key;
  int stored, written;
  std::vector<float> levels;  // effects, effects 2, loop, music after the press (from 0.9 each)
  const char* sprite;         // the button's picture after
  int vibrations;
};

}  // namespace

TEST_F(Settings, SwitchesFlipTheirKeyLevelsAndPictures) {
  const float k = 0.9f;  // a level no switch sets, so untouched sources show
  // Switching the sound off silences the loop too, but switching it on leaves the loop at 0.9,
  // since it comes back when the panel closes. Only switching vibration on makes the device
  // vibrate.
  const SwitchCase cases[] = {
      {"VolumeButton", keys::Volume, 1, 0, {0, 0, 0, k}, "volume_off", 0},
      {"VolumeButton", keys::Volume, 0, 1, {0.5f, 0.5f, k, k}, "volume_on", 0},
      {"MusicButton", keys::Music, 1, 0, {k, k, k, 0}, "music_off", 0},
      {"MusicButton", keys::Music, 0, 1, {k, k, k, 0.5f}, "music_on", 0},
      {"VibrationButton", keys::vibration, 1, 0, {k, k, k, k}, "vibration_off", 0},
      {"VibrationButton", keys::vibration, 0, 1, {k, k, k, k}, "vibration_on", 1},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.stored));
    open();
    // Written after the start, so the press has to flip the stored value and not one remembered
    // from the start.
    gw->prefs().SetInt(c.key, c.stored);
    panel().SetActive(true);
    // The pictures are cleared so that the one found afterwards can only have been set by the
    // press.
    object("Canvas/SettingsPanel/VolumeButton").GetComponent<eng::Image>()->sprite = nullptr;
    object("Canvas/SettingsPanel/MusicButton").GetComponent<eng::Image>()->sprite = nullptr;
    object("Canvas/SettingsPanel/VibrationButton").GetComponent<eng::Image>()->sprite = nullptr;
    sm().effectSource->volume = sm().effectSource2->volume = sm().loopSource->volume = k;
    popup().music().volume = k;
    // Anything the preparation recorded goes, so the single preference write expected below is the
    // one from the press.
    gw.clearTrace();

    gw.tap(c.button);
    EXPECT_EQ(prefWrites(), (std::vector<std::pair<std::string, int>>{{c.key, c.written}}));
    EXPECT_EQ(mainLevels(), c.levels);
    const eng::SpriteRef& shown = spriteOf(c.button);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, c.sprite);
    EXPECT_EQ(gw.vibrations(), c.vibrations);
    EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{kSwitchClick}));
  }
}

TEST_F(Settings, SlidersSetTheirSourcesToATenthOfTheirValue) {
  open();
  panel().SetActive(true);
  object("Canvas/SettingsPanel/EffectsSlider").GetComponent<eng::Slider>()->setValue(7.5f);
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.5f}));
  // The whole-number field drops the fraction, 7.5 to 7, while the sources keep it as 0.75. Levels
  // must therefore not be worked out from soundV.
  EXPECT_EQ(popup().soundV, 7);
  object("Canvas/SettingsPanel/MusicSlider").GetComponent<eng::Slider>()->setValue(3.2f);
  EXPECT_EQ(mainLevels(), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.32f}));
  // The same cut for the music: 3.2 is stored as 3, and the level stays 0.32.
  EXPECT_EQ(popup().musicV, 3);
  EXPECT_EQ(otherLevels(), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(Settings, InterstitialsComeOnEvenCountsOfOpeningsAndRetriesNotOnHome) {
  open();
  // step (a button), then how many interstitials were asked for in all
  const std::pair<const char*, int> steps[] = {
      {"SettingsButton", 0},  // 1
      {"CloseButton", 0},
      {"HomeBtn", 0},         // 2: counted, never shown, even on an even count
      {"SettingsButton", 0},  // 3
      {"CloseButton", 0},
      {"SettingsButton", 1},  // 4
      {"CloseButton", 1},
      {"HomeBtn", 1},         // 5
      {"SettingsButton", 2},  // 6: the first opening after a Home press that made the count odd
      {"re", 2},              // 7
      {"re", 3},              // 8
      {"ModeSelection", 4},   // not counted, always shown
  };
  // The requests add up over the whole run, as the trace is not cleared between steps, and the
  // counter carries over the scene changes.
  for (const auto& [button, requests] : steps) {
    gw.tap(button);
    gw.frames(1);  // a scene that the step loaded starts
    EXPECT_EQ(interstitialRequests(), requests) << "after " << button;
  }
  // Four openings, two Home presses and two retries make 8; ModeSelection asks for an advert
  // without adding to the count.
  EXPECT_EQ(GameManager::Instance().manageAds, 8);
}

TEST_F(Settings, WithoutAnAdManagerTheOpeningStillPauses) {
  open();
  // Without the ad manager, an opening that is due an advert has nobody to ask. It must still
  // pause and count, and log no error.
  gw->destroyImmediate(object("AdManager"));
  gw.tap("SettingsButton");
  gw.tap("CloseButton");
  gw.tap("SettingsButton");  // the even opening
  EXPECT_EQ(gw->time().timeScale(), 0.0f);
  EXPECT_EQ(GameManager::Instance().manageAds, 2);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

namespace {

// What one navigation button does to the shared GameManager state, the time scale, the sound and
// the scene.
struct NavCase {
  const char* button;
  int loadingAfter;     // -1: left as it was (5)
  const char* scene;    // the scene it leads to
  float delay;          // game seconds before the load
  bool resetsTime;      // sets the time scale to 1
  const char* click;    // the click's source, or nullptr
  bool clearsTutorial;
  int manageAds;        // after the press (from 0)
};

// One row for each name in kNavigation; a button added to the bar is covered only once it has a
// row here.
const NavCase kNav[] = {
    {"HomeBtn", 0, "MainMenu", 0, true, "effectSource2", true, 1},
    {"final_home_btn", 0, "MainMenu", 0, true, "effectSource2", true, 1},
    {"SelectionScene", 2, "VehicleSelection", 0.25f, false, "effectSource", true, 0},
    {"ModeSelection", 0, "ModeSelection", 0, true, "effectSource2", true, 0},
    {"nextforload", -1, "MissionSelection", 0.15f, false, nullptr, false, 0},
    {"ForBack", 1, "VehicleSelection", 0.15f, false, "effectSource2", false, 0},
    {"ForMode", -1, "ModeSelection", 0, false, nullptr, false, 0},
    {"next", -1, "VehicleSelection", 0, false, "effectSource", false, 0},
    {"re", -1, "FireTruck", 0, true, nullptr, false, 1},
};

}  // namespace

TEST_F(Settings, NavigationButtonsClearThePauseAndLeadToTheirScenes) {
  for (const NavCase& c : kNav) {
    SCOPED_TRACE(c.button);
    GameWorld fresh;  // each press from a new launch
    std::swap(gw, fresh);
    open();
    GameManager& gm = GameManager::Instance();
    // The four flags are raised beforehand, so that a button that fails to lower one of them is
    // noticed.
    gm.ForUI = gm.ForPause = gm.ForEscape = gm.ForTutorial = true;
    // No row writes 5, so finding it afterwards means that the button left the field alone.
    gm.loading = 5;
    // Half speed, neither paused nor normal, tells apart buttons that reset the scale from those
    // that keep it, and game time from real time.
    const float scale = 0.5f;
    gw->time().setTimeScale(scale);
    // A tween on the persistent ad manager's object would outlive the scene: every button kills it.
    // (The scene it leads to may start tweens of its own, so this one is watched by itself.)
    const eng::Tween stray = eng::DOMoveX(object("AdManager").transform, 50, 30);
    ASSERT_TRUE(stray.IsActive());

    gw.tap(c.button);
    EXPECT_FALSE(stray.IsActive());
    EXPECT_FALSE(gm.ForUI || gm.ForPause || gm.ForEscape);
    EXPECT_EQ(gm.ForTutorial, !c.clearsTutorial);
    EXPECT_EQ(gm.loading, c.loadingAfter < 0 ? 5 : c.loadingAfter);
    // Home, the final home button and the retry each count once, starting from 0 in the new world.
    EXPECT_EQ(gm.manageAds, c.manageAds);
    // A button that loads at once has its scene loaded by now, and no scene inherits a pause.
    EXPECT_EQ(gw->time().timeScale(), c.resetsTime || c.delay == 0 ? 1.0f : scale);
    if (c.delay > 0) {
      // At half speed a delay of 0.25 takes 0.5 real seconds. The scene must still be there after
      // 0.45 and be gone after 0.55.
      gw.seconds(c.delay / scale - 0.05);  // the wait is in game time
      EXPECT_EQ(gw->activeScene().name, "FireTruck");
      gw.seconds(0.1);
    }
    EXPECT_EQ(gw->activeScene().name, c.scene);
    EXPECT_EQ(gw->time().timeScale(), 1.0f) << "the new scene runs";
    // The first load is the one in open(). A third would mean that the press had started two.
    EXPECT_EQ(gw->sceneLoadCount(), 2) << "one load, at once or after the wait";
    std::vector<SoundOp> expected;
    // The operation follows from the source: effectSource belongs to PlayEffect, and the other
    // source in the table to PlayEffect2.
    if (c.click) expected.push_back({c.click, c.click == std::string("effectSource") ? "PlayEffect" : "PlayEffect2",
                                     "buttonClick"});
    // What the press played; the scene it leads to may play its own sounds once it starts.
    std::vector<SoundOp> played;
    for (const std::string& line : gw->trace().lines()) {
      const auto j = nlohmann::json::parse(line);
      // open() cleared the trace, so the first scene entry is the load this press caused, and
      // sounds after it belong to the new scene.
      if (j.at("ev") == "scene") break;
      if (j.at("ev") == "sound") played.push_back({j.at("source"), j.at("op"), j.value("clip", std::string())});
    }
    EXPECT_EQ(played, expected);
  }
}

TEST_F(Settings, DelayedButtonsPressedWhilePausedWaitForTimeToRun) {
  for (const char* button : {"ForBack", "nextforload", "SelectionScene"}) {
    SCOPED_TRACE(button);
    GameWorld fresh;
    std::swap(gw, fresh);
    open();
    GameManager::Instance().loading = 5;
    gw.tap("SettingsButton");
    gw.tap(button);
    // Three seconds is far longer than the longest delay, but at time scale 0 no game time passes,
    // so the load must not happen.
    gw.seconds(3);
    EXPECT_EQ(gw->activeScene().name, "FireTruck");
    gw->time().setTimeScale(1);  // the pause is lifted (the panel's close or a loading scene)
    // Enough for the longest of the three delays, 0.25 seconds, now that game time runs at full
    // speed.
    gw.seconds(0.3);
    EXPECT_NE(gw->activeScene().name, "FireTruck");
  }
  // ForMode loads at once without touching the time scale; the new scene starts unpaused all
  // the same, as every scene does.
  open();
  gw.tap("SettingsButton");
  gw.tap("ForMode");
  EXPECT_EQ(gw->activeScene().name, "ModeSelection");
  EXPECT_EQ(gw->time().timeScale(), 1.0f);
}

TEST_F(Settings, NextActiveSwapsTheSettingsButtonForTheNextButton) {
  open();
  // Called by name because the fixture binds no button to this method.
  popup().callMethod("next_active");
  EXPECT_FALSE(object("Canvas/SettingsButton").activeSelf());
  EXPECT_TRUE(object("Canvas/NextButton").activeSelf());
  // The fixture binds this button to next, so the tap also shows that the revealed button works
  // and is not merely visible.
  gw.tap("NextButton");
  EXPECT_EQ(gw->activeScene().name, "VehicleSelection");
}

// ---------------------------------------------------------------- the settings file

TEST(SettingsFile, TheShippedFileHoldsTheStoreFormPagesSampleUnitsAndTheCheck) {
  // Reads the shipped file itself, so an edit that breaks it or points test mode at other units
  // fails here.
  const GameSettings s = loadSettings(rt::assetDir() + "/settings.json");
  EXPECT_EQ(storePageOf(s, s.packageIdentifier),
            "https://play.google.com/store/apps/details?id=" + s.packageIdentifier);
  EXPECT_NE(s.moreGamesPage.find("/store/apps/developer?id="), std::string::npos) << s.moreGamesPage;
  EXPECT_TRUE(s.privacyPolicyPage.starts_with("https://")) << s.privacyPolicyPage;
  // The ad network's published sample units: test mode must never serve a real ad.
  const std::string samplePublisher = "ca-app-pub-3940256099942544/";
  EXPECT_TRUE(s.testBannerUnit.starts_with(samplePublisher)) << s.testBannerUnit;
  EXPECT_TRUE(s.testInterstitialUnit.starts_with(samplePublisher)) << s.testInterstitialUnit;
  EXPECT_NE(s.testBannerUnit, s.testInterstitialUnit);
  EXPECT_TRUE(s.grownUpCheck) << "on unless a release switches it off";
}

TEST(SettingsFile, ABadFileIsRefusedNamingTheFileAndTheField) {
  // A complete and valid file. Each edited case below differs from it in one place, so the message
  // can be tied to that one fault.
  const std::string good = R"({"packageIdentifier": "a.b", "storeDetailsPage": "https://s.test/?id={package}",
    "moreGamesPage": "https://m.test", "privacyPolicyPage": "https://p.test",
    "adTestUnits": {"banner": "b", "interstitial": "i"}, "grownUpCheck": false})";
  // {file text, what the error must say}; with(from, to) edits the good file.
  auto with = [&](const std::string& from, const std::string& to) {
    // If the text to replace is absent, find gives npos and replace throws std::out_of_range, so a
    // case that no longer matches the good file fails instead of testing nothing.
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"{ not json", "is not valid JSON"},
      {"[1, 2]", "must hold one JSON object"},
      {with("\"packageIdentifier\": \"a.b\",", ""), "\"packageIdentifier\" is missing"},
      {with("\"a.b\"", "5"), "\"packageIdentifier\" must be a string"},
      {with("\"a.b\"", "\"\""), "\"packageIdentifier\" must not be empty"},
      {with("?id={package}", "?id=x"), "\"storeDetailsPage\" must hold the marker {package} exactly once"},
      {with("?id={package}", "?id={package}&p={package}"), "\"storeDetailsPage\" must hold the marker"},
      {with("\"https://m.test\"", "null"), "\"moreGamesPage\" must be a string"},
      {with("{\"banner\": \"b\", \"interstitial\": \"i\"}", "\"b\""), "\"adTestUnits\" must be an object"},
      {with("\"banner\": \"b\", ", ""), "\"adTestUnits.banner\" is missing"},
      {with("\"interstitial\": \"i\"", "\"interstitial\": 3"), "\"adTestUnits.interstitial\" must be a string"},
      {with("false}", "\"no\"}"), "\"grownUpCheck\" must be true or false"},
  };
  rt::test::TempFolder dir;
  const std::string path = dir / "settings.json";
  rt::test::writeText(path, good);
  // The unedited file must load first; otherwise the refusals below could come from a fault in the
  // base text. False is also the opposite of the shipped value, so it was really read.
  EXPECT_FALSE(loadSettings(path).grownUpCheck);
  for (const auto& [text, message] : cases) {
    rt::test::writeText(path, text);
    try {
      loadSettings(path);
      // Reached only when loading did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // The message has to open with the full path, then name the field, so that the person
      // editing the file can find the place.
      EXPECT_TRUE(what.starts_with(path + ": ")) << what;
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
  EXPECT_THROW(loadSettings(dir / "absent.json"), std::runtime_error);
}

TEST(SettingsFile, TheStorePageCarriesThePackageEncoded) {
  GameSettings s;
  s.storeDetailsPage = "https://s.test/details?id={package}&hl=en";
  EXPECT_EQ(storePageOf(s, "com.maker.game_2"), "https://s.test/details?id=com.maker.game_2&hl=en");
  // Within the identifier, space, &, =, / and # become %20, %26, %3D, %2F and %23, so they cannot
  // end the id or add a parameter. The &hl=en of the pattern itself stays as it is, and so do the
  // dots and the underscore above.
  EXPECT_EQ(storePageOf(s, "a b&c=d/#"), "https://s.test/details?id=a%20b%26c%3Dd%2F%23&hl=en");
}

// ---------------------------------------------------------------- the shipped panel

TEST(ShippedSettingsPanel, ShowsEachSwitchAsStoredInEveryMenu) {
  for (const char* scene : {"MainMenu", "VehicleSelection", "MissionSelection"}) {
    SCOPED_TRACE(scene);
    GameWorld gw;
    // The preferences are written before the load, with the first start marked as done, so the
    // scene must show them and not overwrite them with the switched-on values.
    gw->prefs().SetInt(keys::IsFirstTime, 1);
    gw->prefs().SetInt(keys::Volume, 0);
    gw->prefs().SetInt(keys::Music, 1);
    gw->prefs().SetInt(keys::vibration, 0);
    ASSERT_TRUE(gw->loadSceneNow(scene));
    gw.frames(1);
    const SettingPopup& sp = *gw->findObjectOfType<SettingPopup>();
    // Follows the button's targetGraphic to the picture, not the Image on the button object as
    // spriteOf does, so it also holds where the two are different objects.
    auto picture = [](const eng::Ref<eng::Button>& b) {
      return eng::ref_cast<eng::Image>(b->targetGraphic)->sprite->name;
    };
    EXPECT_EQ(picture(sp.VolumeButton), "toggle_sound_off");
    EXPECT_EQ(picture(sp.MusicButton), "toggle_music_on");
    EXPECT_EQ(picture(sp.VibrationButton), "toggle_vibration_off");
    EXPECT_EQ(sp.music().volume, 0.5f);
    const SoundManager& sm = *SoundManager::instance;
    // With Volume off every effect and loop source has to be silent, including those that the
    // panel's slider never moves. The music above stays at 0.5 because it has its own switch.
    for (const eng::Ref<eng::AudioSource>* s : {&sm.effectSource, &sm.effectSource2, &sm.effectSource3, &sm.effectSource4,
                                                &sm.loopSource, &sm.loopSource2, &sm.loopSource3})
      EXPECT_EQ((*s)->volume, 0.0f) << (*s)->gameObject().name;
  }
}
