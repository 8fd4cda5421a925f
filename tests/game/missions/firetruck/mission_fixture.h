#pragma once
// The fire-truck mission scene built in code, small: the mission on the camera, the buttons,
// the fade image, the firefighters, the truck with its ladder top, nozzle and jet, a house
// and an office with three floors of eleven flames each at x 271, the celebration effect,
// and the real loading scene behind it. Helpers step the mission to each of its phases.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/missions/firetruck/AnimatorController.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/ForParticle.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "game/scenes/SceneKit.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"

namespace rt::test {

inline constexpr int kFireTruckScene = 6;

inline bool has(const std::vector<SoundOp>& ops, const SoundOp& op) {
  return std::find(ops.begin(), ops.end(), op) != ops.end();
}
inline constexpr int kFlamesPerFloor = 11;
inline const float kFloorY[3] = {0, 10.34f, 19};

// Counts how often its object is switched on (the pickup splash restarts so).
class EnableProbe : public eng::Script {
  RT_SCRIPT(EnableProbe)
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

inline eng::AnimatorControllerRef idleController() {
  auto c = std::make_shared<eng::AnimatorController>();
  eng::AnimatorState idle;
  idle.name = "idle";
  idle.clip.tracks.push_back({"", eng::TrackProperty::LocalRotation, {{0, {0, 0, 0, 0}, {}}, {1, {0, 0, 10, 0}, {}}}});
  c->states.push_back(idle);
  return c;
}

// A firefighter: its animator and the switch that names it.
inline eng::GameObject& addFirefighter(eng::World& w, const std::string& name, eng::vec3 at) {
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(at);
  o.AddComponent<eng::Animator>().setController(idleController());
  o.AddComponent<AnimatorController>().Items = {o.ref()};
  o.SetActive(false);
  return o;
}

inline eng::GameObject& hidden(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(false);
  return o;
}

// One building: its floors (8 x 3 boxes, switched off) at the floors' heights with a group
// of eleven flames in a row on each.
inline Building addBuilding(eng::World& w, const std::string& name) {
  Building b;
  eng::GameObject& root = w.createObject(name);
  root.SetActive(false);
  b.main = root.ref();
  for (int f = 0; f < 3; ++f) {
    eng::GameObject& room = w.createObject(name + "Room" + std::to_string(f), &root);
    room.transform.setLocalPosition({271, kFloorY[f] + 1, 0});
    room.AddComponent<eng::BoxCollider2D>(eng::vec2{8, 3}).setEnabled(false);
    b.Rooms.push_back(room.ref());
    eng::GameObject& fire = w.createObject(name + "Fire" + std::to_string(f), &root);
    for (int i = 0; i < kFlamesPerFloor; ++i) {
      eng::GameObject& flame = w.createObject("Flame" + std::to_string(i), &fire);
      flame.tag = "fire";
      flame.transform.setLocalPosition({267.5f + 0.7f * i, kFloorY[f] + 1, 0});
    }
    b.Fire.push_back(fire.ref());
  }
  return b;
}

inline void buildMission(eng::World& w) {
  eng::Camera& cam = addMainCamera(w, 6);
  cam.transform().setLocalPosition({271, 19, -15});
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  eng::Image& back = addFullImage(w, canvas, "BackImage", "");
  back.color = eng::Color::clear();
  back.gameObject().SetActive(false);

  eng::GameObject& truck = w.createObject("Truck");
  truck.transform.setLocalPosition({-2.5f, -7.3f, 0});
  eng::GameObject& body = w.createObject("Body", &truck);
  body.AddComponent<eng::SpriteRenderer>();
  eng::GameObject& burned = hidden(w, "BodyBurned", &truck);
  eng::GameObject& canonTop = w.createObject("CanonTop", &truck);
  canonTop.transform.setLocalPosition({0, -0.75f, 0});
  eng::GameObject& nozzle = w.createObject("Nozzle", &canonTop);
  eng::GameObject& jet = w.createObject("Jet", &nozzle);
  auto& ps = jet.AddComponent<eng::ParticleSystem>();
  ps.main.playOnAwake = false;
  eng::GameObject& puff = hidden(w, "Steam");
  jet.AddComponent<OnCollisionFire>().extinguish = puff.ref();
  ForParticle& cannon = nozzle.AddComponent<ForParticle>();
  eng::GameObject& hand = hidden(w, "BuildingHand");
  cannon.water = eng::Ref<eng::ParticleSystem>(&ps);
  cannon.handlevel1 = hand.ref();

  eng::GameObject& window = w.createObject("Window");
  window.AddComponent<eng::SpriteRenderer>();
  eng::GameObject& broken = hidden(w, "WindowBroken");
  eng::GameObject& gauge = w.createObject("Gauge");
  gauge.transform.setLocalScale({1, 0, 1});
  eng::GameObject& splash = w.createObject("Splash");
  splash.AddComponent<EnableProbe>();
  eng::GameObject& party = w.createObject("Party");
  auto& confetti = party.AddComponent<eng::ParticleSystem>();
  confetti.main.playOnAwake = false;

  FiretruckStart& m = cam.gameObject().AddComponent<FiretruckStart>();
  m.Throttle = w.createObject("Throttle").ref();
  m.breaks = w.createObject("Brake").ref();
  m.Distance = w.createObject("Distance").ref();
  m.waterparti = splash.ref();
  m.water = gauge.ref();
  m.Dino1 = addFirefighter(w, "Dino1", {-6, -6.5f, 0}).ref();
  m.Dino2 = addFirefighter(w, "Dino2", {-4, -6.5f, 0}).ref();
  m.Truck = truck.ref();
  m.CanonTop = canonTop.ref();
  m.endpoint = hidden(w, "Endpoint").ref();
  m.BackImage = back.gameObject().ref();
  m.parti = eng::Ref<ForParticle>(&cannon);
  m.building = {addBuilding(w, "House"), addBuilding(w, "Office")};
  m.firetruckbody = body.ref();
  m.firetruckbodyburned = burned.ref();
  m.window = window.ref();
  m.windowbroken = broken.ref();
  m.raceAssistance = hidden(w, "GasHand").ref();
  m.skybox = {eng::Material{.name = "sky_day"}, eng::Material{.name = "sky_sunset"}};
  m.endLevel = {eng::Ref<eng::ParticleSystem>(&confetti)};
  m.handlevel1 = hand.ref();
  m.bell = hidden(w, "Bell").ref();
}

// Seconds from the scene's start to the drive, to the first floor armed after the end of
// the drive, to the next floor armed after a floor is out, and to forLoad after the last.
inline constexpr double kToDrive = 1 + 5 + 0.6 + 0.2 + 0.25 + 2 + 2 + 1.8 + 5;
inline constexpr double kToFirstFloor = 0.6 + 0.2 + 0.6 + 0.1;
inline constexpr double kToNextFloor = 1.1 + 1.3;
inline constexpr double kToCelebration = 1.5;

struct MissionWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  MissionWorld() { gw->setBuildList(listWith({kFireTruckScene}, buildMission)); }

  // As mission selection leaves it: the building and its flag chosen.
  void open(int firetruck = 0) {
    gm.Firetruck = firetruck;
    gm.home = firetruck == 0;
    gm.office = firetruck == 1;
    ASSERT_TRUE(gw->loadSceneNow(kFireTruckScene));
  }
  FiretruckStart& mission() { return *gw->mainCamera()->gameObject().GetComponent<FiretruckStart>(); }
  OnCollisionFire& jet() { return *object("Jet").GetComponent<OnCollisionFire>(); }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  eng::vec3 camera() { return gw->mainCamera()->transform().position(); }
  eng::BoxCollider2D& room(int floor) {
    return *mission().BuildingChoosed[floor]->GetComponent<eng::BoxCollider2D>();
  }
  // Runs frames until the mission's drive begins (the gas button shows), at most `limit` s.
  void untilDrive() { gw.seconds(kToDrive + 0.1); }
  void untilFirstFloor() {
    untilDrive();
    mission().OnReachingEnd();
    gw.seconds(kToFirstFloor + 0.1);
  }
  // Puts out every flame of the current floor by the jet's contacts.
  void putOutFloor(int floor) {
    eng::GameObject& group = *mission().FireChoosed[floor];
    for (eng::Transform* f : group.transform.children()) jet().OnParticleCollision(f->gameObject());
  }
  void finish() {
    untilFirstFloor();
    for (int f = 0; f < 3; ++f) {
      putOutFloor(f);
      gw.seconds(f < 2 ? kToNextFloor + 0.1 : kToCelebration + 0.1);
    }
  }
  int pref(const char* key) { return gw->prefs().GetInt(key); }
};

}  // namespace rt::test
