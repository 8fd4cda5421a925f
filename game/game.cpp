/*
 * Assembles the game's world: makeGameWorld creates it from the caller's config, gives it the
 * scene list, a scene-change hook, physics settings and the package identifier, then hands over
 * ownership. File paths here start from assetDir, which reads the environment afresh on each call.
 */
#include "game/game.h"

#include <cstdlib>

#include "engine/assets/build_list.h"
#include "engine/world/scene_files.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/os_services.h"
#include "game/core/Scenes.h"
#include "game/menus/SettingPopup.h"
#include "game/registry.h"
#include "game/room.h"
#include "game/settings.h"

namespace rt {

namespace {

// The game's scene table, which the build list file must list entry by entry.
std::vector<eng::RequiredScene> gameScenes() {
  std::vector<eng::RequiredScene> out;
  for (const SceneId& s : kScenes) out.push_back({s.index, std::string(s.name)});
  return out;
}

}  // namespace

std::vector<eng::SceneEntry> buildList() {
  // One loader serves the whole list. It takes its own load of physics.json, apart from the one
  // makeGameWorld gives the world.
  auto loader = std::make_shared<const eng::SceneLoader>(scriptRegistry(), assetDir() + "/prefabs",
                                                         eng::PhysicsSettings::load(assetDir() + "/physics.json"));
  std::vector<eng::SceneEntry> list;
  for (const eng::BuildListEntry& e : eng::readBuildList(assetDir() + "/scenes/build.json", gameScenes()))
    list.push_back(eng::sceneFileEntry(loader, e.index, e.name, e.file));
  return list;
}

std::unique_ptr<eng::World> makeGameWorld(eng::WorldConfig config) {
  auto world = std::make_unique<eng::World>(std::move(config));
  world->setBuildList(buildList());
  world->addSceneChangeHook(SettingPopup::leaveNoPauseBehind);
  world->physics().setSettings(eng::PhysicsSettings::load(assetDir() + "/physics.json"));
  GameSettings settings = loadSettings(assetDir() + "/settings.json");
  world->os().setPackageIdentifier(settings.packageIdentifier);
  // Moves the settings away, so the package identifier has to be read before this.
  setCurrentSettings(std::move(settings));
  return world;
}

void resetApplicationState() { resetRoomsForNewLaunch(); }

std::string assetDir() {
  // A variable set to empty counts as unset: `*d` is then zero and the built-in directory is used.
  if (const char* d = std::getenv("RESCUE_TOWN_ASSETS"); d && *d) return d;
  return RT_DEFAULT_ASSET_DIR;
}

}  // namespace rt
