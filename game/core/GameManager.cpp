#include "game/core/GameManager.h"

namespace rt {

GameManager& GameManager::Instance() {
  static GameManager state;
  return state;
}

void GameManager::ResetForNewRun() { Instance() = GameManager(); }

void GameManager::ForNewMission() {
  GameManager next;
  // The settings panel's pause and its sliders: the panel's, not a mission's.
  next.ForUI = ForUI;
  next.ForPause = ForPause;
  next.ForEscape = ForEscape;
  next.soundSlider = soundSlider;
  next.musicSlider = musicSlider;
  // Where to go next, and what was chosen on the way here.
  next.loadScene = loadScene;
  next.loading = loading;
  next.CarChoosed = CarChoosed;
  next.LevelChoosed = LevelChoosed;
  next.Firetruck = Firetruck;
  next.BG = BG;
  next.forBank = forBank;
  next.forJew = forJew;
  next.office = office;
  next.home = home;
  next.forPoliceSelect = forPoliceSelect;
  next.forTruckSelect = forTruckSelect;
  next.forboatSelect = forboatSelect;
  next.forHeliSelect = forHeliSelect;
  // Counts over the launch.
  next.ads = ads;
  next.manageAds = manageAds;
  next.ForRain = ForRain;
  next.Count = Count;
  next.levelControl = levelControl;
  next.forLoadHeli = forLoadHeli;
  *this = next;
}

}  // namespace rt
