#pragma once
// The settings panel of a scene: it plays the scene's music, applies the sound levels when
// the scene starts, and drives the panel: opening it pauses the game and silences the main
// sound sources and the scripts' own sources that follow the sound switch (the car's
// engine, the run's coin sound) until it closes; it has switches for sound effects, music
// and vibration, two volume sliders and the navigation buttons (home, back, retry, next,
// mission selection). It also paces the interstitials that belong to the panel (game
// state `manageAds`).
//
// The switches mean what they show: every scene start applies the stored "Volume", "Music"
// and "vibration" to the levels and to the switch pictures, and puts the sliders back where
// they were last set in this launch. A slider never overrides its switch: moved while its
// switch is off, it only changes the level that switching on brings back.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "engine/render/sprite.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/slider.h"

namespace rt {

class SettingPopup : public eng::Script {
  RT_SCRIPT(SettingPopup)
 public:
  // Sound levels: a switched-on source plays at this volume, a switched-off one at 0.
  static constexpr float kOn = 0.5f;

  eng::ClipRef Bg1;                        // music of the title scene (index 0)
  eng::List<eng::ClipRef> gameplay;        // music of the other scenes, one at random
 private:
  int buildIndex = 0;                      // not used by this script
 public:
  eng::Ref<eng::GameObject> SettingPanelPopup;
  eng::Ref<eng::GameObject> set_btn_main;  // opens the panel
  eng::Ref<eng::GameObject> next_btn;      // shown by next_active
  eng::Ref<eng::Button> MusicButton;       // its image shows MusicOn or MusicOff
  eng::SpriteRef MusicOn, MusicOff;
  eng::Ref<eng::Button> VolumeButton;      // its image shows VolumeOn or VolumeOff
  eng::Ref<eng::Slider> ForVolume;         // effects volume x 10
  eng::SpriteRef VolumeOn, VolumeOff;
  eng::Ref<eng::Button> VibrationButton;   // its image shows VibrationOn or VibrationOff
  eng::SpriteRef VibrationOn, VibrationOff;
  eng::Ref<eng::Slider> ForBgs;            // music volume x 10
  int soundV = 0;                          // last effects slider value (whole part)
  int musicV = 0;                          // last music slider value (whole part)
 private:
  eng::Ref<eng::GameObject> BGSound;       // the music player, the object named "BgS"
  eng::Ref<eng::GameObject> Rateus;        // not used by this script

 public:
  void Awake() override;
  void Start() override;

  void settingPanelOpen();
  void settingPanelClose();
  void VolumeBtn();
  void MusicBtn();
  void Vibration_On();
  void OnSliderChangeVolume();
  void OnSliderChangeMusic();

  void HomeBtn();
  void final_home_btn();
  void SelectionScene();
  void ModeSelection();
  void nextforload();
  void ForBack();
  void ForMode();
  void waitingforSound2();
  void next();
  void waitingforSound();
  void re();
  void next_active();

  // A scene change leaves no pause behind: the panel (or a pause screen) that paused the
  // scene left went with it, so time runs again and the pause flags are clear when the new
  // scene begins; a pause of the new scene's own comes after this. Called at every scene
  // load (see makeGameWorld).
  static void leaveNoPauseBehind(eng::World& w);

  // The music player's source (on the object named "BgS").
  eng::AudioSource& music() const;

  static void Describe(eng::ScriptTypeBuilder<SettingPopup>& t);

 private:
  static void clearFlags();
  void setMainVolumes(float v);  // effectSource, effectSource2 and loopSource
  void applyStartLevels();
  void showSwitches();           // each switch's picture as its stored value says
  static float musicLevel();     // the music slider's level in this launch (kOn until it moves)
  // A button's picture; an empty sprite leaves the picture the scene gave it.
  static void setImage(const eng::Ref<eng::Button>& button, const eng::SpriteRef& sprite);
};

}  // namespace rt
