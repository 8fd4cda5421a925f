#pragma once
// The game state: flags and counters that every scene reads and writes (the chosen vehicle
// and mission, the next scene for the loading scene, pause flags, catch and ad counters).
// It lives from its first use until the application ends and is never saved.
#include <optional>

#include "game/core/Scenes.h"

namespace rt {

class GameManager {
 public:
  static GameManager& Instance();

  bool ForUI = false;           // the settings panel is open
  bool ForPause = false;        // the game is paused by the settings panel
  bool ForEscape = false;       // set and cleared with ForUI
  bool Tutorial = false;
  bool Started = false;
  bool Working = false;
  bool carDrive = false;        // the chosen car starts already off the transporter
  int loadScene = scene::MainMenu.index;  // copied into `loading` by the driving run's delayed load
  int loading = scene::MainMenu.index;    // the scene index the loading scene opens next
  int ads = 0;                  // loading-scene passes: drives its interstitial pacing
  int CarChoosed = 1;           // car picked in the car picker
  int LevelChoosed = 3;         // level picked in the level picker
  int Firetruck = 0;            // fire-truck building: 0 the house, 1 the office
  float direction = 1.0f;
  int BG = 0;                   // background set shown by the background chooser
  int ForRain = 0;              // background set-ups; rain on every third
  bool ForTutorial = false;
  bool isClicked = false;
  bool forBrakeDown = false;    // driving-input latches
  bool forGasUp = false;
  bool CutScene = false;        // a scripted cut scene is running
  bool CutSceneStart = false;   // a fire-truck sequence is running: the camera zoom is left alone
  bool forPolice = false;
  int Count = 0;                // thieves caught in the current chase
  bool forBank = true;          // the bank robbery was chosen
  bool forJew = false;          // the jewellery robbery was chosen
  bool forFire = false;
  bool office = false;          // the office fire was chosen
  bool home = false;            // the house fire (fire truck) or the fire mission (helicopter) was chosen
  bool forPoliceSelect = false; // vehicle chosen in vehicle selection
  bool forTruckSelect = false;
  bool forboatSelect = false;
  bool forHeliSelect = false;
  bool racePress = false;
  bool indiControl = false;
  bool stopCar = false;
  int levelControl = 0;         // fire-truck missions completed since the last police-car unlock
  int boatlevel = 0;
  int eco = 0;
  int forBoat = 0;
  int forHelli = 0;
  int forLoadHeli = 0;          // helicopter missions completed
  bool controlhandle = false;   // the helicopter is on its way back after the rescue step
  bool manageHouse = false;
  int manageAds = 0;            // settings-panel openings, Home presses and retries

  // Where the settings panel's sound and music sliders were last set in this launch (slider
  // values, 0 to 10): every scene start puts them back, on the sliders and, while the switch
  // lets it sound, on the levels. Empty until the slider first moves.
  std::optional<float> soundSlider;
  std::optional<float> musicSlider;

  // Back to the defaults of a fresh application start (see rt::resetApplicationState).
  static void ResetForNewRun();

  // A mission is starting: every field goes back to its default except those that carry a
  // choice, a destination or a count from scene to scene (the vehicle and mission flags,
  // `loading`, the pickers' choices, the completion, catch and ad counters, the pause flags
  // and the sliders). So a flag one mission leaves set (the cut-scene flags, the brake
  // stages, the helicopter's return leg) never changes the next one; a new field is reset
  // here unless it is added to the kept ones.
  void ForNewMission();

 private:
  GameManager() = default;
};

}  // namespace rt
