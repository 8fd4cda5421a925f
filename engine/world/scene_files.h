#pragma once
// Build-list entries for scene files (engine/assets/scene_loader.h reads and checks them).
#include <memory>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/world/world.h"

namespace eng {

// A build-list entry whose content is the scene file at `path`: the file is read and
// checked each time the scene is loaded, before the current scene is left, so a bad file
// keeps the current scene (World::loadScene logs the error; loadSceneNow throws it).
SceneEntry sceneFileEntry(std::shared_ptr<const SceneLoader> loader, int index, std::string name, std::string path);

}  // namespace eng
