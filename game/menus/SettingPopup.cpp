#include "game/menus/SettingPopup.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"

namespace rt {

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

eng::AudioSource& SettingPopup::music() const { return *BGSound->GetComponent<eng::AudioSource>(); }

void SettingPopup::setImage(const eng::Ref<eng::Button>& button, const eng::SpriteRef& sprite) {
  eng::ref_cast<eng::Image>(button->targetGraphic)->sprite = sprite;
}

void SettingPopup::setMainVolumes(float v) {
  SoundManager& sm = *SoundManager::instance;
  sm.loopSource->volume = v;
  sm.effectSource->volume = v;
  sm.effectSource2->volume = v;
}

void SettingPopup::clearFlags() {
  GameManager& gm = GameManager::Instance();
  gm.ForPause = false;
  gm.ForUI = false;
  gm.ForEscape = false;
}

void SettingPopup::Awake() {
  eng::GameObject* player = world().find("BgS");
  BGSound = player ? player->ref() : eng::Ref<eng::GameObject>();
}

// The levels every scene starts with, whatever the stored switches say.
void SettingPopup::applyStartLevels() {
  SoundManager& sm = *SoundManager::instance;
  sm.effectSource2->volume = 1.0f;
  sm.effectSource->volume = kOn;
  sm.loopSource->volume = kOn;
  music().volume = kOn;
}

void SettingPopup::Start() {
  eng::AudioSource& player = music();
  if (world().activeScene().index == 0) {
    player.clip = Bg1;
  } else {
    player.clip = gameplay[world().random().range(0, gameplay.count())];
  }
  player.Play();

  eng::Prefs& prefs = world().prefs();
  if (prefs.GetInt(keys::IsFirstTime) == 1) {
    applyStartLevels();
  } else {  // the first start of the game
    prefs.SetInt(keys::IsFirstTime, 1);
    prefs.SetInt(keys::Music, 1);
    prefs.SetInt(keys::Volume, 1);
    prefs.SetInt(keys::vibration, 1);
    soundV = 5;
    musicV = 5;
    applyStartLevels();
    std::string line;
    eng::Trace::appendNumber(line, music().volume);
    print(line);
  }
}

void SettingPopup::settingPanelOpen() {
  GameManager& gm = GameManager::Instance();
  if (gm.ForUI) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  SettingPanelPopup->SetActive(true);
  gm.ForUI = true;
  gm.ForPause = true;
  gm.ForEscape = true;
  setMainVolumes(0);
  ++gm.manageAds;
  if (gm.manageAds > 0 && gm.manageAds % 2 == 0) AdsManagerCustom::RequestInterstitial();
  time().setTimeScale(0);
}

void SettingPopup::settingPanelClose() {
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.ForPause = false;
  setMainVolumes(world().prefs().GetInt(keys::Volume) == 1 ? kOn : 0.0f);
  gm.ForUI = false;
  gm.ForEscape = false;
  SettingPanelPopup->SetActive(false);
  time().setTimeScale(1);
}

void SettingPopup::VolumeBtn() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  eng::Prefs& prefs = world().prefs();
  if (prefs.GetInt(keys::Volume) == 1) {
    setImage(VolumeButton, VolumeOff);
    prefs.SetInt(keys::Volume, 0);
    setMainVolumes(0);
  } else {
    prefs.SetInt(keys::Volume, 1);
    sm.effectSource->volume = kOn;  // the loop source stays where it is
    sm.effectSource2->volume = kOn;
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
    music().volume = 0;
  } else {
    prefs.SetInt(keys::Music, 1);
    music().volume = kOn;
    setImage(MusicButton, MusicOn);
  }
}

void SettingPopup::Vibration_On() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  eng::Prefs& prefs = world().prefs();
  if (prefs.GetInt(keys::vibration) == 1) {
    prefs.SetInt(keys::vibration, 0);
  } else {
    prefs.SetInt(keys::vibration, 1);
    world().os().Vibrate();
  }
}

void SettingPopup::OnSliderChangeVolume() {
  const float value = ForVolume->value();
  setMainVolumes(value / 10);
  soundV = static_cast<int>(value);
}

void SettingPopup::OnSliderChangeMusic() {
  const float value = ForBgs->value();
  music().volume = value / 10;
  musicV = static_cast<int>(value);
}

// ---------------------------------------------------------------- navigation

void SettingPopup::HomeBtn() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.loading = 0;
  world().tweens().killAll();
  time().setTimeScale(1);
  ++gm.manageAds;  // counted, but a Home press shows no interstitial
  world().loadScene(0);
}

void SettingPopup::final_home_btn() { HomeBtn(); }

void SettingPopup::SelectionScene() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  gm.loading = 2;
  world().tweens().killAll();
  Invoke("waitingforSound", 0.25f);
}

void SettingPopup::ModeSelection() {
  GameManager& gm = GameManager::Instance();
  clearFlags();
  gm.ForTutorial = false;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  gm.loading = 0;
  world().tweens().killAll();
  AdsManagerCustom::RequestInterstitial();
  time().setTimeScale(1);
  world().loadScene("ModeSelection");
}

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
  GameManager::Instance().loading = 1;
  Invoke("waitingforSound2", 0.15f);
}

void SettingPopup::ForMode() {
  world().tweens().killAll();
  clearFlags();
  world().loadScene("ModeSelection");
}

void SettingPopup::waitingforSound2() { world().loadScene(GameManager::Instance().loading); }

void SettingPopup::next() {
  world().tweens().killAll();
  set_btn_main->SetActive(false);
  clearFlags();
  waitingforSound();
}

void SettingPopup::waitingforSound() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.buttonClick);
  world().loadScene(1);
}

void SettingPopup::re() {
  time().setTimeScale(1);
  clearFlags();
  world().tweens().killAll();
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
