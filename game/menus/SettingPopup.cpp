/*
 * Applies sound, music and vibration settings to a scene, runs its pausing settings panel and
 * carries out its navigation buttons. Awake finds the music player, and Start picks a clip, fills
 * in first-launch defaults, sets the levels and then plays. The switches live in the stored
 * preferences, whereas slider positions, pause flags and the ad counter live in GameManager and so
 * are shared with other scripts. Most navigation methods kill the tweens and clear the pause flags
 * before they ask for a scene, some of them through a short delayed call.
 */
#include "game/menus/SettingPopup.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

// SelectionScene, nextforload and ForBack pass "waitingforSound" or "waitingforSound2" to Invoke
// as strings, so renaming either method means changing those strings too.
void SettingPopup::Describe(eng::ScriptTypeBuilder<SettingPopup>& t) {
  t.field("Bg1", &SettingPopup::Bg1);
  t.field("gameplay", &SettingPopup::gameplay);
  t.field("buildIndex", &SettingPopup::buildIndex);
  t.field("SettingPanelPopup", &SettingPopup::SettingPanelPopup);
  t.field("set_btn_main", &SettingPopup::set_btn_main);
  t.field("next_btn", &SettingPopup::next_btn);
  t.field("MusicButton", &SettingPopup::MusicButton);
  t.field("MusicOn", &SettingPopup::MusicOn);
  t.field("MusicOff", &SettingPopup::MusicOff);
  t.field("VolumeButton", &SettingPopup::VolumeButton);
  t.field("ForVolume", &SettingPopup::ForVolume);
  t.field("VolumeOn", &SettingPopup::VolumeOn);
  t.field("VolumeOff", &SettingPopup::VolumeOff);
  t.field("VibrationButton", &SettingPopup::VibrationButton);
  t.field("VibrationOn", &SettingPopup::VibrationOn);
  t.field("VibrationOff", &SettingPopup::VibrationOff);
  t.field("ForBgs", &SettingPopup::ForBgs);
  t.field("soundV", &SettingPopup::soundV);
  t.field("musicV", &SettingPopup::musicV);
  t.field("BGSound", &SettingPopup::BGSound);
  t.field("Rateus", &SettingPopup::Rateus);
  t.method("settingPanelOpen", &SettingPopup::settingPanelOpen);
  t.method("settingPanelClose", &SettingPopup::settingPanelClose);
  t.method("VolumeBtn", &SettingPopup::VolumeBtn);
  t.method("MusicBtn", &SettingPopup::MusicBtn);
  t.method("Vibration_On", &SettingPopup::Vibration_On);
  t.method("OnSliderChangeVolume", &SettingPopup::OnSliderChangeVolume);
  t.method("OnSliderChangeMusic", &SettingPopup::OnSliderChangeMusic);
  t.method("HomeBtn", &SettingPopup::HomeBtn);
  t.method("final_home_btn", &SettingPopup::final_home_btn);
  t.method("SelectionScene", &SettingPopup::SelectionScene);
  t.method("ModeSelection", &SettingPopup::ModeSelection);
  t.method("nextforload", &SettingPopup::nextforload);
  t.method("ForBack", &SettingPopup::ForBack);
  t.method("ForMode", &SettingPopup::ForMode);
  t.method("waitingforSound2", &SettingPopup::waitingforSound2);
  t.method("next", &SettingPopup::next);
  t.method("waitingforSound", &SettingPopup::waitingforSound);
  t.method("re", &SettingPopup::re);
  t.method("next_active", &SettingPopup::next_active);
}

// Needs the reference that Awake looks up, and an AudioSource on that object; it is fetched anew
// on each call.
eng::AudioSource& SettingPopup::music() const { return *BGSound->GetComponent<eng::AudioSource>(); }

// The button's targetGraphic has to be an Image, since the sprite is set through that cast.
void SettingPopup::setImage(const eng::Ref<eng::Button>& button, const eng::SpriteRef& sprite) {
  if (!sprite) return;
  eng::ref_cast<eng::Image>(button->targetGraphic)->sprite = sprite;
}

// The slider runs at ten times the volume: a remembered 7 gives 0.7, and an unmoved slider gives
// kOn, 0.5.
float SettingPopup::musicLevel() {
  const std::optional<float>& slider = GameManager::Instance().musicSlider;
  return slider ? *slider / 10 : kOn;
}

void SettingPopup::showSwitches() {
  const eng::Prefs& prefs = world().prefs();
  const bool sound = SoundManager::switchOn(prefs, keys::Volume);
  const bool music = SoundManager::switchOn(prefs, keys::Music);
  const bool vibration = SoundManager::switchOn(prefs, keys::vibration);
  setImage(VolumeButton, sound ? VolumeOn : VolumeOff);
  setImage(MusicButton, music ? MusicOn : MusicOff);
  setImage(VibrationButton, vibration ? VibrationOn : VibrationOff);
}

// Sets the three sources without looking at the stored switch, so a caller passing anything but 0
// must check the switch first, as OnSliderChangeVolume does. The music player is not among them.
void SettingPopup::setMainVolumes(float v) {
  SoundManager& sm = *SoundManager::instance;
  sm.loopSource->volume = v;
  sm.effectSource->volume = v;
  sm.effectSource2->volume = v;
}

// Clears only the flags. The time scale is separate, and a method that ends a pause itself also
// has to set it back to 1.
void SettingPopup::clearFlags() {
  GameManager& gm = GameManager::Instance();
  gm.ForPause = false;
  gm.ForUI = false;
  gm.ForEscape = false;
}

void SettingPopup::leaveNoPauseBehind(eng::World& w) {
  w.time().setTimeScale(1);
  clearFlags();
}

// Runs before Start, which already needs the player. The lookup replaces whatever reference the
// scene gave BGSound, and leaves it empty when no object has that name.
void SettingPopup::Awake() {
  eng::GameObject* player = world().find("BgS");
  BGSound = player ? player->ref() : eng::Ref<eng::GameObject>();
}

// The levels a scene starts with: the stored switches, and the sliders where they were last
// set in this launch. Switched on and with the sliders unmoved, effects and loops play at
// kOn, the second effect source at full volume and the music at kOn.
void SettingPopup::applyStartLevels() {
  SoundManager::instance->applySoundSwitch({kOn, 1.0f, kOn});
  music().volume = SoundManager::switchOn(world().prefs(), keys::Music) ? musicLevel() : 0.0f;
  showSwitches();
  const GameManager& gm = GameManager::Instance();
  // Set without notifying, so that putting a slider back does not count as the player moving it
  // and run a change handler.
  if (gm.soundSlider) ForVolume->SetValueWithoutNotify(*gm.soundSlider);
  if (gm.musicSlider) ForBgs->SetValueWithoutNotify(*gm.musicSlider);
}

void SettingPopup::Start() {
  eng::AudioSource& player = music();
  if (world().activeScene().index == scene::MainMenu.index) {
    player.clip = Bg1;
  } else {
    // The upper bound is exclusive: with three clips the index is 0, 1 or 2. The list must hold at
    // least one clip.
    player.clip = gameplay[world().random().range(0, gameplay.count())];
  }

  eng::Prefs& prefs = world().prefs();
  const bool firstStart = prefs.GetInt(keys::IsFirstTime) != 1;
  // The defaults are stored before applyStartLevels, which reads the switches back. The 5 is kOn
  // on the sliders' scale, 0.5 x 10.
  if (firstStart) {
    prefs.SetInt(keys::IsFirstTime, 1);
    prefs.SetInt(keys::Music, 1);
    prefs.SetInt(keys::Volume, 1);
    prefs.SetInt(keys::vibration, 1);
    soundV = 5;
    musicV = 5;
  }
  applyStartLevels();
  player.Play();  // after the levels, so switched-off music starts silent
  if (firstStart) {
    std::string line;
    eng::Trace::appendNumber(line, music().volume);
    print(line);
  }
}

void SettingPopup::settingPanelOpen() {
  GameManager& gm = GameManager::Instance();
  // A second press while the panel is up, or while something else holds ForUI, does nothing: no
  // click, no ad count and no second pause.
  if (gm.ForUI) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  SettingPanelPopup->SetActive(true);
  gm.ForUI = true;
  gm.ForPause = true;
  gm.ForEscape = true;
  setMainVolumes(0);
  SoundManager::setFollowers(world(), false);  // the scripts' own sources pause with the main ones
  // The counter is shared with HomeBtn and re, and only even counts ask for an ad. Counting from
  // 0, opening the panel (1) and then retrying (2) asks on the retry; opening (1), going home (2)
  // and opening again (3) asks for none.
  ++gm.manageAds;
  if (gm.manageAds > 0 && gm.manageAds % 2 == 0) AdsManagerCustom::RequestInterstitial();
  time().setTimeScale(0);
}

void SettingPopup::settingPanelClose() {
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.ForPause = false;
  // Goes through the stored switch again instead of restoring the old volumes, because the switch
  // may have been changed while the panel was open. All three levels are kOn here, while
  // applyStartLevels passes 1.0 for the second effect source.
  sm.applySoundSwitch({kOn, kOn, kOn});
  gm.ForUI = false;
  gm.ForEscape = false;
  SettingPanelPopup->SetActive(false);
  time().setTimeScale(1);
}

void SettingPopup::VolumeBtn() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  eng::Prefs& prefs = world().prefs();
  // Only a stored 1 counts as on; any other value takes the other branch and is written back as 1.
  if (prefs.GetInt(keys::Volume) == 1) {
    setImage(VolumeButton, VolumeOff);
    prefs.SetInt(keys::Volume, 0);
    setMainVolumes(0);
    sm.setOtherSources(false);  // voices, the third effect source and loops 2 and 3 too
    SoundManager::setFollowers(world(), false);
  } else {
    prefs.SetInt(keys::Volume, 1);
    const float level = SoundManager::effectsLevel(kOn);
    sm.effectSource->volume = level;  // the loop source stays where it is until the panel closes
    sm.effectSource2->volume = level;
    sm.setOtherSources(true);
    setImage(VolumeButton, VolumeOn);
  }
}

void SettingPopup::MusicBtn() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  eng::Prefs& prefs = world().prefs();
  if (prefs.GetInt(keys::Music) == 1) {
    setImage(MusicButton, MusicOff);
    prefs.SetInt(keys::Music, 0);
    // The clip is muted, not stopped, so it keeps running and switching on again needs no Play.
    // With the slider remembered at 8, switching on brings the volume back to 0.8.
    music().volume = 0;
  } else {
    prefs.SetInt(keys::Music, 1);
    music().volume = musicLevel();
    setImage(MusicButton, MusicOn);
  }
}

void SettingPopup::Vibration_On() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  eng::Prefs& prefs = world().prefs();
  if (prefs.GetInt(keys::vibration) == 1) {
    prefs.SetInt(keys::vibration, 0);
    setImage(VibrationButton, VibrationOff);
  } else {
    prefs.SetInt(keys::vibration, 1);
    // A single buzz lets the player feel that vibration is now on; switching off gives none.
    world().os().Vibrate();
    setImage(VibrationButton, VibrationOn);
  }
}

// A slider remembers its level for the rest of the launch; it is heard only while its
// switch is on.
void SettingPopup::OnSliderChangeVolume() {
  const float value = ForVolume->value();
  GameManager::Instance().soundSlider = value;
  // Opening the panel set these sources to 0, so moving the slider with the switch on makes them
  // audible again while the game is still paused. A value of 7.6 plays at 0.76 and is remembered
  // in full, while soundV keeps only 7.
  if (SoundManager::switchOn(world().prefs(), keys::Volume)) setMainVolumes(value / 10);
  soundV = static_cast<int>(value);
}

void SettingPopup::OnSliderChangeMusic() {
  const float value = ForBgs->value();
  GameManager::Instance().musicSlider = value;
  // Music stays audible while the panel is open, so a move is heard at once if the switch is on;
  // otherwise only the remembered value changes, and MusicBtn picks it up later.
  if (SoundManager::switchOn(world().prefs(), keys::Music)) music().volume = value / 10;
  musicV = static_cast<int>(value);
}

// ---------------------------------------------------------------- navigation

void SettingPopup::HomeBtn() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.loading = scene::MainMenu.index;
  world().tweens().killAll();
  time().setTimeScale(1);
  ++gm.manageAds;  // counted, but a Home press shows no interstitial
  world().loadScene(scene::MainMenu.index);
}

void SettingPopup::final_home_btn() { HomeBtn(); }

// The delayed call opens the vehicle selection, not the scene put in `loading`; that index stays
// in the game state for whatever reads it next.
void SettingPopup::SelectionScene() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  gm.loading = scene::LevelSelection.index;
  world().tweens().killAll();
  Invoke("waitingforSound", 0.25f);
}

void SettingPopup::ModeSelection() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.loading = scene::MainMenu.index;
  world().tweens().killAll();
  AdsManagerCustom::RequestInterstitial();
  time().setTimeScale(1);
  // Opens the mode selection directly, by name, although `loading` now holds the title's index.
  world().loadScene(scene::ModeSelection.name);
}

// Leaves `loading` as it was set before the press: waitingforSound2 reads it when the delay ends,
// so a change made within those 0.15 s decides the target.
void SettingPopup::nextforload() {
  world().tweens().killAll();
  clearFlags();
  Invoke("waitingforSound2", 0.15f);
}

void SettingPopup::ForBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  world().tweens().killAll();
  clearFlags();
  // Must be set before the delayed call fires, since waitingforSound2 takes its target from here.
  GameManager::Instance().loading = scene::VehicleSelection.index;
  Invoke("waitingforSound2", 0.15f);
}

// Unlike ModeSelection, this plays no click, asks for no ad and leaves `loading`, ForTutorial and
// the time scale alone.
void SettingPopup::ForMode() {
  world().tweens().killAll();
  clearFlags();
  world().loadScene(scene::ModeSelection.name);
}

void SettingPopup::waitingforSound2() { world().loadScene(GameManager::Instance().loading); }

void SettingPopup::next() {
  world().tweens().killAll();
  set_btn_main->SetActive(false);
  clearFlags();
  // Called directly, so the click and the load request come in this same frame without the 0.25 s
  // wait of SelectionScene.
  waitingforSound();
}

// Its target is fixed, whatever `loading` holds; waitingforSound2 is the one that follows
// `loading`.
void SettingPopup::waitingforSound() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  world().loadScene(scene::VehicleSelection.index);
}

void SettingPopup::re() {
  time().setTimeScale(1);
  clearFlags();
  world().tweens().killAll();
  // The load takes place at the end of the frame, so the counting and the ad request below still
  // run in the old scene.
  world().loadScene(world().activeScene().index);
  GameManager& gm = GameManager::Instance();
  ++gm.manageAds;
  if (gm.manageAds > 0 && gm.manageAds % 2 == 0) AdsManagerCustom::RequestInterstitial();
}

void SettingPopup::next_active() {
  set_btn_main->SetActive(false);
  next_btn->SetActive(true);
}

}  // namespace rt
