#include "game/game.h"

#include <cstdlib>

#include "engine/platform/os_services.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/menus/PopUpManager.h"
#include "game/scenes/Scenes.h"
#include "game/settings.h"

namespace rt {

std::vector<eng::SceneEntry> buildList() {
  std::vector<eng::SceneEntry> list = {
      {0, "MainMenu", buildMainMenu},
  };
  // Scenes whose real content comes with their missions and menus.
  const std::pair<int, const char*> standIns[] = {
      {1, "VehicleSelection"}, {2, "LevelSelection"}, {3, "CarSelection"}, {4, "PoliceChase"},
      {5, "MissionSelection"}, {6, "FireTruck"},      {7, "Loading"},      {8, "TruckWash"},
      {9, "PonyIntro"},        {10, "PonyRescue"},    {11, "RiverSad"},    {12, "RiverPicking"},
      {13, "RiverSorting"},    {14, "Helicopter"},    {15, "ModeSelection"}, {16, "Assembly"},
      {17, "GamePlay"},        {18, "JailScene"},     {19, "Washing"},     {20, "s"},
  };
  for (auto [index, name] : standIns) {
    std::string n = name;
    list.push_back({index, n, [n](eng::World& w) { buildStandInScene(w, n); }});
  }
  return list;
}

std::unique_ptr<eng::World> makeGameWorld(eng::WorldConfig config) {
  auto world = std::make_unique<eng::World>(std::move(config));
  world->setBuildList(buildList());
  GameSettings settings = loadSettings(assetDir() + "/settings.json");
  world->os().setPackageIdentifier(settings.packageIdentifier);
  setCurrentSettings(std::move(settings));
  return world;
}

void resetApplicationState() {
  GameManager::ResetForNewRun();
  SoundManager::instance.reset();
  DontDestroy::instance.reset();
  BgSoundController::instance.reset();
  AdsManagerCustom::instance.reset();
  PopUpManager::instance.reset();
}

std::string assetDir() {
  if (const char* d = std::getenv("RESCUE_TOWN_ASSETS"); d && *d) return d;
  return RT_DEFAULT_ASSET_DIR;
}

}  // namespace rt
