#pragma once
// A scene with the settings panel: a sound manager, the music player "BgS", the button that
// opens the panel, the panel with its switches and sliders, and a bar of navigation buttons,
// each named after the SettingPopup method it is bound to. An ad manager (test mode) sits
// in the scene so that interstitial requests show in the trace.
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/image.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/menus/SettingPopup.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_kit.h"

namespace rt::test {

// Navigation methods, each on a button of that name in the bar "NavBar".
inline constexpr const char* kNavigation[] = {"HomeBtn", "final_home_btn", "SelectionScene", "ModeSelection",
                                             "nextforload",  "ForBack", "ForMode", "next", "re"};

struct SettingsSprites {
  eng::SpriteRef musicOn = eng::Sprite::ofSize("music_on", {1, 1});
  eng::SpriteRef musicOff = eng::Sprite::ofSize("music_off", {1, 1});
  eng::SpriteRef volumeOn = eng::Sprite::ofSize("volume_on", {1, 1});
  eng::SpriteRef volumeOff = eng::Sprite::ofSize("volume_off", {1, 1});
  eng::SpriteRef vibrationOn = eng::Sprite::ofSize("vibration_on", {1, 1});
  eng::SpriteRef vibrationOff = eng::Sprite::ofSize("vibration_off", {1, 1});
};

inline const SettingsSprites& settingsSprites() {
  static const SettingsSprites s;
  return s;
}

inline void buildSettingsScene(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);

  eng::GameObject& bgs = w.createObject("BgS");
  auto& player = bgs.AddComponent<eng::AudioSource>();
  player.loop = true;
  player.volume = 1;

  eng::GameObject& ads = w.createObject("AdManager");
  auto& am = ads.AddComponent<AdsManagerCustom>();
  am.isTestMode = true;

  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::Button& open = addButton(w, canvas, "SettingsButton", "button_settings", {-800, 400}, {150, 150});
  eng::GameObject& nextBtn = addButton(w, canvas, "NextButton", "button_next", {800, 400}, {150, 150}).gameObject();
  nextBtn.SetActive(false);

  eng::GameObject& panel = w.createObject("SettingsPanel", &canvas);
  panel.AddComponent<eng::RectTransform>().setSizeDelta({1200, 700});
  eng::Button& close = addButton(w, panel, "CloseButton", "button_close", {500, 250}, {120, 120});
  eng::Button& volume = addButton(w, panel, "VolumeButton", "volume_on", {-300, 150}, {150, 150});
  eng::Button& music = addButton(w, panel, "MusicButton", "music_on", {0, 150}, {150, 150});
  eng::Button& vibration = addButton(w, panel, "VibrationButton", "vibration", {300, 150}, {150, 150});
  eng::Slider& effects = addSlider(w, panel, "EffectsSlider", {0, -20});
  eng::Slider& musicSlider = addSlider(w, panel, "MusicSlider", {0, -150});
  panel.SetActive(false);

  eng::GameObject& bar = w.createObject("NavBar", &canvas);
  bar.AddComponent<eng::RectTransform>().setSizeDelta({1920, 160});

  eng::GameObject& holder = w.createObject("Settings");
  auto& sp = holder.AddComponent<SettingPopup>();
  sp.Bg1 = eng::makeClip("titleMusic", 60);
  for (const char* name : {"tune0", "tune1", "tune2"}) sp.gameplay.push_back(eng::makeClip(name, 60));
  sp.SettingPanelPopup = panel.ref();
  sp.set_btn_main = open.gameObject().ref();
  sp.next_btn = nextBtn.ref();
  sp.MusicButton = eng::Ref<eng::Button>(&music);
  sp.MusicOn = settingsSprites().musicOn;
  sp.MusicOff = settingsSprites().musicOff;
  sp.VolumeButton = eng::Ref<eng::Button>(&volume);
  sp.ForVolume = eng::Ref<eng::Slider>(&effects);
  sp.VolumeOn = settingsSprites().volumeOn;
  sp.VolumeOff = settingsSprites().volumeOff;
  sp.VibrationButton = eng::Ref<eng::Button>(&vibration);
  sp.VibrationOn = settingsSprites().vibrationOn;
  sp.VibrationOff = settingsSprites().vibrationOff;
  sp.ForBgs = eng::Ref<eng::Slider>(&musicSlider);

  open.onClick.addBinding(sp, "settingPanelOpen");
  close.onClick.addBinding(sp, "settingPanelClose");
  volume.onClick.addBinding(sp, "VolumeBtn");
  music.onClick.addBinding(sp, "MusicBtn");
  vibration.onClick.addBinding(sp, "Vibration_On");
  effects.onValueChanged.addBinding(sp, "OnSliderChangeVolume");
  musicSlider.onValueChanged.addBinding(sp, "OnSliderChangeMusic");
  nextBtn.GetComponent<eng::Button>()->onClick.addBinding(sp, "next");
  float x = -840;
  for (const char* method : kNavigation) {
    addButton(w, bar, method, "button", {x, -460}, {150, 100}).onClick.addBinding(sp, method);
    x += 200;
  }
}

// The settings scene stands as the title (0) and the fire-truck scene (6).
inline std::vector<eng::SceneEntry> settingsScenes() { return listWith({0, 6}, buildSettingsScene); }

}  // namespace rt::test
