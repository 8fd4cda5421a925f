#pragma once
// The loading scene (index 7) built in code, and an ad manager to put in a first scene.
#include "engine/render/camera.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/menus/LoadNew.h"
#include "tests/game/menus/menu_fixture_kit.h"

namespace rt::test {

inline void buildLoading(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  addFullImage(w, canvas, "LoadingArt", "loading_background");
  w.createObject("LoadingScripts").AddComponent<LoadNew>();
}

inline eng::SceneEntry loadingEntry() { return {7, "Loading", buildLoading}; }

// The persistent ad manager, as the first scene that holds it makes it.
inline AdsManagerCustom& addAdManager(eng::World& w) {
  return w.createObject("AdsManager").AddComponent<AdsManagerCustom>();
}

}  // namespace rt::test
