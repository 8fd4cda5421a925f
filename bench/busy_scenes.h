#pragma once
// The missions' busiest moments, reached through the pointer path as a child does, shared by
// the benches that step them (firetruck_bench.cpp, police_bench.cpp) and the one that draws
// them in a window (sdl_floor_bench.cpp).
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "game/core/GameManager.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "game/missions/police/DinoThiefRun.h"

namespace rt::bench {

inline rt::FiretruckStart& fireMission(eng::World& w) {
  return *w.mainCamera()->gameObject().GetComponent<rt::FiretruckStart>();
}

// The house fire from its start: the gas held through the drive, then the jet on the first
// floor, aimed at its middle.
inline void startSpraying(eng::World& w) {
  rt::GameManager::Instance().Firetruck = 0;
  rt::GameManager::Instance().home = true;
  w.loadSceneNow("FireTruck");
  w.runFrames(2);
  while (!w.find("Canvas/Controls/Gas")) w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *w.find("Canvas/Controls/Gas")));
  while (w.find("Canvas/Controls/Gas")) w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, {0, 0});
  rt::FiretruckStart& m = fireMission(w);
  while (!m.BuildingChoosed[0]->GetComponent<eng::BoxCollider2D>()->enabled()) w.runFrames(1);
  w.runFrames(1);
  const eng::GameObject& flame = m.FireChoosed[0]->transform.child(5).gameObject();
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, flame));
}

// Lights the floor's flames that went out and takes the jet's count back to none; returns
// how many had gone out.
inline int relight(eng::GameObject& floor, rt::OnCollisionFire& hits) {
  const int out = hits.counter;
  if (out == 0) return 0;
  hits.counter = 0;
  for (eng::Transform* f : floor.transform.children()) f->gameObject().SetActive(true);
  return out;
}

inline void tap(eng::World& w, eng::vec2 at) {
  w.input().queuePointer(eng::PointerAction::Down, at);
  w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, at);
  w.runFrames(1);
}

inline std::vector<rt::DinoThiefRun*> roadThieves(eng::World& w) {
  std::vector<rt::DinoThiefRun*> out;
  for (eng::GameObject* o : w.allObjects())
    if (auto* t = o->findComponent<rt::DinoThiefRun>(); t && o->activeInHierarchy()) out.push_back(t);
  return out;
}

// The bank from the start to the moment the first thief is in the car and the gas is held,
// with the nearest road thief tapped on the way.
inline void startChase(eng::World& w) {
  rt::GameManager::Instance().forBank = true;
  rt::GameManager::Instance().forJew = false;
  w.loadSceneNow("PoliceChase");
  w.runFrames(2);
  while (!w.find("FirstThief")) w.runFrames(1);
  tap(w, eng::screenPointOf(w, *w.find("FirstThief")));
  while (!w.find("Canvas/Controls/Gas")) w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *w.find("Canvas/Controls/Gas")));
  w.runFrames(1);
}

// A road thief caught: its figure flies into the car during the frames that follow. The
// gas stays held.
inline void catchARoadThief(eng::World& w) {
  std::vector<rt::DinoThiefRun*> thieves = roadThieves(w);
  if (thieves.empty()) return;
  w.input().queuePointer(eng::PointerAction::Up, {0, 0});
  tap(w, eng::screenPointOf(w, *thieves.front()->dino));
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *w.find("Canvas/Controls/Gas")));
}

}  // namespace rt::bench
