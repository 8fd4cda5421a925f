#include "game/game.h"

#include <cstdlib>

#include "engine/assets/build_list.h"
#include "engine/world/scene_files.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/os_services.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/menus/PopUpManager.h"
#include "game/registry.h"
#include "game/scenery/SafeAreaDetection.h"
#include "game/settings.h"

namespace rt {

namespace {

// The scenes the scripts load by index and name.
const std::vector<eng::RequiredScene> kGameScenes = {
    {0, "MainMenu"},       {1, "VehicleSelection"}, {2, "LevelSelection"}, {3, "CarSelection"},
    {4, "PoliceChase"},    {5, "MissionSelection"}, {6, "FireTruck"},      {7, "Loading"},
    {8, "TruckWash"},      {9, "PonyIntro"},        {10, "PonyRescue"},    {11, "RiverSad"},
    {12, "RiverPicking"},  {13, "RiverSorting"},    {14, "Helicopter"},    {15, "ModeSelection"},
    {16, "Assembly"},      {17, "GamePlay"},        {18, "JailScene"},     {19, "Washing"},
    {20, "s"},
};

}  // namespace

std::vector<eng::SceneEntry> buildList() {
  auto loader = std::make_shared<const eng::SceneLoader>(scriptRegistry(), assetDir() + "/prefabs",
                                                         eng::PhysicsSettings::load(assetDir() + "/physics.json"));
  std::vector<eng::SceneEntry> list;
  for (const eng::BuildListEntry& e : eng::readBuildList(assetDir() + "/scenes/build.json", kGameScenes))
    list.push_back(eng::sceneFileEntry(loader, e.index, e.name, e.file));
  return list;
}

std::unique_ptr<eng::World> makeGameWorld(eng::WorldConfig config) {
  auto world = std::make_unique<eng::World>(std::move(config));
  world->setBuildList(buildList());
  world->physics().setSettings(eng::PhysicsSettings::load(assetDir() + "/physics.json"));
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
  SafeAreaDetection::OnSafeAreaChanged.clear();
}

std::string assetDir() {
  if (const char* d = std::getenv("RESCUE_TOWN_ASSETS"); d && *d) return d;
  return RT_DEFAULT_ASSET_DIR;
}

}  // namespace rt
