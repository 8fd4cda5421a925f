#pragma once
// The truck wash built small in code: the wash on the main camera (ortho 5.4, so the screen
// is 19.2 m wide about the origin), the truck driving in from x -12 with three spots on its
// first child (each a 1.2 m box tagged "bubble" holding a foam sprite; the third is dirt
// that the brush never cleans when `dirtSpot`), the three overlays, the foam sprayer at
// x 14 with its six children (the spray, child 5, hits layer 0 only), the brush "Brush"
// waiting hidden at x -14 with its collider child "Brushcol", the hints, the bubbles and the
// smoke. Every other scene of the list is empty.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/fx/animator.h"
#include "engine/platform/prefs.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/firetruck/AnimatorController.h"
#include "game/missions/firetruck/TruckControl.h"
#include "game/missions/truckwash/FuelDrag.h"
#include "game/missions/truckwash/TempPartiCol.h"
#include "game/missions/truckwash/Washcol.h"
#include "game/missions/truckwash/Washing.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/support/animator_states.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

inline constexpr float kWashSpotX[] = {-2, 0, 2};
inline constexpr float kWashSpotY = -0.5f;
inline constexpr float kSprayerHomeX = 6.58f, kBrushHomeX = -7;
// The truck arrives 2 s after the start, the sprayer 2.1 s later.
inline constexpr double kSprayerReady = 4.3;

inline eng::GameObject& washPart(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr,
                                 bool shown = true) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(shown);
  return o;
}

inline eng::ParticleSystem& washParticles(eng::GameObject& o) {
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.loop = true;
  ps.main.simulationSpace = eng::SimulationSpace::World;
  ps.emission.rateOverTime = 30;
  return ps;
}

struct WashOptions {
  bool dirtSpot = false;
};

inline void buildTruckWash(eng::World& w, WashOptions opt = {}) {
  eng::Camera& cam = addMainCamera(w);
  addSoundManager(w);
  Washing& wash = cam.gameObject().AddComponent<Washing>();

  eng::GameObject& truck = washPart(w, "Truck");
  truck.transform.setPosition({-12, 0, 0});
  truck.AddComponent<TruckControl>();
  truck.AddComponent<AnimatorController>();
  eng::GameObject& spots = washPart(w, "Spots", &truck);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& s = washPart(w, "Spot" + std::to_string(i), &spots);
    s.tag = "bubble";
    s.transform.setLocalPosition({kWashSpotX[i], kWashSpotY, 0});
    s.AddComponent<eng::BoxCollider2D>(eng::vec2(1.2f, 1.2f));
    Washcol& c = s.AddComponent<Washcol>();
    c.Isdirt = opt.dirtSpot && i == 2;
    eng::GameObject& foam = washPart(w, "Foam", &s);
    foam.AddComponent<eng::SpriteRenderer>();
  }
  for (const char* n : {"Burned", "Broken", "Dirt"}) washPart(w, n, &truck).AddComponent<eng::SpriteRenderer>();
  eng::GameObject& smoke = washPart(w, "Smoke", &truck);

  // The sprayer: its picture sorts above the spots, so a press on it reaches it.
  eng::GameObject& foamer = washPart(w, "FoamGun");
  foamer.setLayer(2);
  foamer.transform.setPosition({14, 1, 0});
  foamer.AddComponent<eng::SpriteRenderer>().sortingOrder = 50;
  foamer.AddComponent<eng::BoxCollider2D>(eng::vec2(2, 2)).setEnabled(false);
  FuelDrag& gun = foamer.AddComponent<FuelDrag>();
  gun.isfoam = true;
  gun.pressLoop = eng::makeClip("shower");
  for (int i = 0; i < 6; ++i) {
    eng::GameObject& c = washPart(w, "Part" + std::to_string(i), &foamer, i != 1);
    if (i == 3) washParticles(c);
  }
  eng::GameObject& spray = foamer.transform.child(5).gameObject();
  spray.name = "Spray";
  eng::ParticleSystem& jet = washParticles(spray);
  jet.main.startSpeed = eng::MinMax(6);
  jet.main.startLifetime = eng::MinMax(1.5f);
  jet.shape.angle = 0;
  jet.collision.enabled = true;
  jet.collision.collidesWith = 1u;  // layer 0: the spots until they are full
  jet.collision.lifetimeLoss = 1;
  spray.transform.setLocalEulerAngles({0, 0, 90});  // up turned to the left
  eng::GameObject& splash = washPart(w, "Splash");
  spray.AddComponent<TempPartiCol>().OnCol = eng::Ref<eng::ParticleSystem>(&washParticles(splash));
  gun.indi1 = washPart(w, "GunHint1", nullptr, false).ref();
  gun.indi2 = washPart(w, "GunHint2", nullptr, false).ref();

  eng::GameObject& brush = washPart(w, "Brush", nullptr, false);
  brush.setLayer(2);
  brush.transform.setPosition({-14, 0, 0});
  brush.AddComponent<eng::SpriteRenderer>().sortingOrder = 50;
  auto& body = brush.AddComponent<eng::Rigidbody2D>();
  body.setBodyType(eng::RigidbodyType2D::Kinematic);
  body.setUseFullKinematicContacts(true);
  brush.AddComponent<eng::BoxCollider2D>(eng::vec2(1.5f, 1.5f)).setEnabled(false);
  brush.AddComponent<eng::Animator>().setController(namedStates({"scrub"}));
  brush.GetComponent<eng::Animator>()->setEnabled(false);
  FuelDrag& scrub = brush.AddComponent<FuelDrag>();
  scrub.pressLoop = eng::makeClip("bubbles");
  washPart(w, "Suds", &brush, false);
  eng::GameObject& brushcol = washPart(w, "Brushcol", &brush);
  brushcol.setLayer(2);
  brushcol.AddComponent<eng::BoxCollider2D>(eng::vec2(0.4f, 3)).setIsTrigger(true);
  scrub.indi1 = washPart(w, "BrushHint1", nullptr, false).ref();
  scrub.indi2 = washPart(w, "BrushHint2", nullptr, false).ref();

  wash.foamer = foamer.ref();
  wash.Brusher = brush.ref();
  wash.truckp = truck.ref();
  wash.smoke = smoke.ref();
  wash.firetruckbodyburned = truck.childNamed("Burned")->ref();
  wash.windowbroken = truck.childNamed("Broken")->ref();
  wash.dirt = truck.childNamed("Dirt")->ref();
  wash.bubbles = eng::Ref<eng::ParticleSystem>(&washParticles(washPart(w, "Bubbles")));
  wash.bubbles2 = eng::Ref<eng::ParticleSystem>(&washParticles(washPart(w, "Bubbles2")));
  for (auto [field, name] : {std::pair{&wash.indirt, "indirt"}, {&wash.indilt, "indilt"}, {&wash.indibrush, "indibrush"},
                             {&wash.indifoam, "indifoam"}, {&wash.inditruck, "inditruck"}})
    *field = washPart(w, name, nullptr, std::string(name) == "inditruck" || std::string(name) == "indibrush").ref();
}

// A game world in the small wash.
struct WashScene {
  GameWorld gw;
  explicit WashScene(WashOptions opt = {}) {
    gw->setBuildList(buildListWith({eng::SceneEntry(scene::TruckWash.index, std::string(scene::TruckWash.name),
                                                    [opt](eng::World& w) { buildTruckWash(w, opt); })}));
    gw->loadSceneNow(scene::TruckWash.index);
    gw.frames(2);
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& obj(const std::string& path) { return *w().findAny(path); }
  Washing& wash() { return *w().mainCamera()->gameObject().findComponent<Washing>(); }
  Washcol& spot(int i) { return *obj("Truck/Spots/Spot" + std::to_string(i)).findComponent<Washcol>(); }
  FuelDrag& gun() { return *obj("FoamGun").findComponent<FuelDrag>(); }
  FuelDrag& brush() { return *obj("Brush").findComponent<FuelDrag>(); }
  float overlay(const char* n) { return obj(std::string("Truck/") + n).findComponent<eng::SpriteRenderer>()->color.a; }
  bool shown(const std::string& path) { return obj(path).activeSelf(); }
  eng::vec2 screenOf(const std::string& path) { return screenPointOf(w(), obj(path)); }
  eng::vec2 screenAtWorld(eng::vec3 p) { return screenPointOfWorld(w(), p); }
  void hit(int i, int times) {
    for (int k = 0; k < times; ++k) spot(i).OnColliding();
  }
  // A spot filled by the spray's three hits, and the wash waiting until the brush is in.
  void fillAndWaitForBrush() {
    gw.seconds(kSprayerReady);
    hit(0, 3);
    gw.seconds(5 + 2 + 0.2);
  }
  bool loopPlaying() {
    return w().audio().isPlaying(*SoundManager::instance->loopSource);
  }
  // Press the object at `path`, move a frame at a time through `to` (world points), stay down.
  void pressAndDragWorld(const std::string& path, const std::vector<eng::vec3>& to) {
    finger = screenOf(path);
    press(w(), finger);
    dragOn(to);
  }
  // On from where the finger is, still down.
  void dragOn(const std::vector<eng::vec3>& to) {
    for (const eng::vec3& p : to) {
      const eng::vec2 end = screenAtWorld(p);
      const int n = std::max(2, static_cast<int>(glm::length(end - finger) / 25));
      for (int i = 1; i <= n; ++i) moveTo(w(), finger + (end - finger) * (static_cast<float>(i) / n));
      finger = end;
    }
  }
  eng::vec2 finger{0.0f};
};

}  // namespace rt::test
