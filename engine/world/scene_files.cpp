/*
 * Wraps a scene file as a build-list entry; its closures share ownership of the loader and the
 * compiled plan, so copies of the entry stay usable.
 */
#include "engine/world/scene_files.h"

namespace eng {

SceneEntry sceneFileEntry(std::shared_ptr<const SceneLoader> loader, int index, std::string name, std::string path) {
  SceneEntry e;
  e.index = index;
  e.name = std::move(name);
  e.prepare = [loader = std::move(loader), path = std::move(path)]() -> SceneBuilder {
    std::shared_ptr<ScenePlan> plan = loader->compileFile(path);
    return [plan](World& w) { plan->build(w); };
  };
  return e;
}

}  // namespace eng
