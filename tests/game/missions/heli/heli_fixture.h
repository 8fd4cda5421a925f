/*
 * Builds one small mission scene for the tests and gives them a handle to drive and inspect it.
 * buildHeli creates the objects and wires their references and buttons; heliBuildList puts that
 * builder into the scene list, and HeliWorld installs the list, loads the scene and steps its
 * time. The longer helpers build on the shorter ones: toTask opens the scene, runs through intro
 * and take-off, flies to the target and waits out the cover. Lookups go by object name, so the
 * names given in buildHeli are what the tests depend on. The game manager is a shared instance,
 * and its home flag has to be set before the scene loads.
 */
#pragma once
// The helicopter scene built in code, small: the mission on the main camera with its follow
// (off), the sound manager, a canvas with the fade, the four direction buttons, the task
// buttons and the back button; the intro, take-off and landing sets with their animators;
// the flying helicopter (tagged "Player", a kinematic body) under the flight's controller at
// x -5 in the corridor; and the target's trigger at x 20 with the fire and rescue sets.
// Every other scene of the list is empty, so leaving shows what of this one goes on.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fx/animator.h"
#include "engine/fx/animator_controller.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/missions/heli/HeliController.h"
#include "game/missions/heli/HeliMain.h"
#include "game/missions/heli/onHeliCollison.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/animator_states.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// Seconds of each cut scene, and where the flight begins.
inline constexpr double kHouseIntro = 16.5, kRoofIntro = 8.25, kTakeOff = 18.75, kLandingRun = 9.2;
inline constexpr double kCover = 1.2;  // the cover between the flight and a task
// The target's centre is 25 units right of the start, 2.5 s at the flight's speed of 10, well
// inside the 10 s that flyToTarget allows.
inline constexpr float kHeliStartX = -5, kHeliStartY = -4.5f, kTargetX = 20;

inline eng::AnimatorControllerRef heliStates(const std::vector<std::string>& names) { return test::namedStates(names); }

// The flag sets the object's own state. A part created shown under a hidden parent stays invisible
// until that parent is shown, which is how whole sets appear in one step.
inline eng::GameObject& heliPart(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr,
                                 bool shown = true) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(shown);
  return o;
}

// With on false the animator is attached but idle, so a test that later finds it enabled knows the
// mission switched it on.
inline eng::GameObject& animated(eng::GameObject& o, bool on, const std::vector<std::string>& states = {"idle"}) {
  o.AddComponent<eng::Animator>().setController(heliStates(states));
  o.GetComponent<eng::Animator>()->setEnabled(on);
  return o;
}

// The click is bound by method name, so renaming the method in the script means changing the
// string passed here. The hint is a child of the button and hides and shows with it.
inline eng::Button& taskButton(eng::World& w, eng::GameObject& canvas, const std::string& name, eng::vec2 at,
                               eng::Script& s, const char* method) {
  eng::Button& b = addButton(w, canvas, name, name, at, {200, 200});
  eng::GameObject& hint = w.createObject(name + "Hint", &b.gameObject());
  hint.AddComponent<eng::RectTransform>();
  b.onClick.addBinding(s, method);
  b.gameObject().SetActive(false);
  return b;
}

inline void buildHeli(eng::World& w) {
  eng::Camera& cam = addMainCamera(w, 6);
  cam.transform().setLocalPosition({0, 0, -10});
  cam.gameObject().AddComponent<SmoothFollow2D>().setEnabled(false);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  HeliMain& m = cam.gameObject().AddComponent<HeliMain>();

  // The intros.
  m.HouseScene = heliPart(w, "HouseScene", nullptr, false).ref();
  // Unlike the fighter, the truck has no parent, so hiding the house scene doesn't hide it and its
  // local position is its world position.
  m.truck = heliPart(w, "Truck").ref();
  m.truck->transform.setLocalPosition({-6, -5, 0});
  // The parent is read back through m.HouseScene, so that reference must be assigned first.
  eng::GameObject& fighter = animated(heliPart(w, "Fighter", &*m.HouseScene), false);
  fighter.transform.setLocalPosition({-2, -6, 0});
  m.fighter = fighter.ref();
  eng::ParticleSystem& jet = heliPart(w, "FighterJet", &fighter).AddComponent<eng::ParticleSystem>();
  // Without this the jet could already be playing when the scene starts, and a test that finds it
  // playing would prove nothing about the intro.
  jet.main.playOnAwake = false;
  m.parti = eng::Ref<eng::ParticleSystem>(&jet);
  m.HouseInside = heliPart(w, "HouseInside", nullptr, false).ref();
  m.RoofTop = heliPart(w, "RoofTop", nullptr, false).ref();

  // The take-off.
  eng::GameObject& takingOff = heliPart(w, "TakingOff", nullptr, false);
  m.TakingOff = takingOff.ref();
  // Movement and animation are on separate objects: the mover holds the position, its child body
  // the animator and the wings. The pilot starts beside the mover, so his later move under the
  // body can be observed.
  eng::GameObject& mover = heliPart(w, "TakeOffMover", &takingOff);
  mover.transform.setLocalPosition({3, -3, 0});
  m.helicopter = mover.ref();
  m.heli = animated(heliPart(w, "TakeOffBody", &mover), false).ref();
  m.wing1 = animated(heliPart(w, "Wing1", &*m.heli), false).ref();
  m.wing2 = animated(heliPart(w, "Wing2", &*m.heli), false, {"idle", "tyreforward"}).ref();
  m.Dino1 = heliPart(w, "Pilot1", &takingOff).ref();
  m.Dino1->transform.setLocalPosition({-8, -2.6f, 0});
  m.Dino1->transform.setLocalScale({0.5f, 0.5f, 1});

  // The flight.
  eng::GameObject& flightRoot = w.createObject("Flight");
  HeliController& c = flightRoot.AddComponent<HeliController>();
  // The controller sits on the root, which stays active while this child is hidden. Before the
  // flight it is the hidden Controls object that keeps presses from reaching it.
  eng::GameObject& helli = heliPart(w, "Helli", &flightRoot, false);
  helli.tag = "Player";
  helli.transform.setLocalPosition({kHeliStartX, kHeliStartY, 0});
  helli.AddComponent<eng::BoxCollider2D>(eng::vec2{2, 1});
  auto& body = helli.AddComponent<eng::Rigidbody2D>();
  // A kinematic body isn't moved by gravity or forces, so its position is the one the code gives
  // it.
  body.setIsKinematic(true);
  body.setUseFullKinematicContacts(true);
  eng::GameObject& fan = animated(heliPart(w, "Fan", &helli), true, {"tyreidle", "tyreforward", "tyreback"});
  c.Heli = helli.ref();
  c.fan = fan.ref();
  c.speed = 10;
  m.helli = helli.ref();
  eng::GameObject& controls = heliPart(w, "Controls", &canvas, false);
  controls.AddComponent<eng::RectTransform>();
  const char* names[] = {"Left", "Right", "Up", "Down"};
  const eng::vec2 at[] = {{-800, -350}, {-500, -350}, {650, -200}, {650, -450}};
  for (int i = 0; i < 4; ++i) {
    eng::Button& b = addButton(w, controls, names[i], names[i], at[i], {200, 200});
    // The loop index is the button number OnDown receives: 0 left, 1 right, 2 up, 3 down.
    // Reordering the names without the positions, or either without the controller, would swap
    // directions. Releases are per axis, so the first two share OnUp1 and the last two OnUp2.
    b.onPress.addBinding(c, "OnDown", i);
    b.onRelease.addBinding(c, i < 2 ? "OnUp1" : "OnUp2");
  }
  m.controls = controls.ref();
  m.flyHand = heliPart(w, "FlyHand", &canvas, false).ref();
  m.flyHand->AddComponent<eng::RectTransform>();
  m.bg = heliPart(w, "FlightBg", nullptr, false).ref();
  m.buildings = heliPart(w, "FlightBuildings", nullptr, false).ref();
  // Built shown, though the timeline test expects it hidden after the first frame, so the mission
  // itself has to hide it.
  m.set = heliPart(w, "FlightSet").ref();
  m.houseFire = heliPart(w, "FlightFire").ref();
  m.blackImage = heliPart(w, "BlackImage").ref();
  m.particles = heliPart(w, "Party", nullptr, false).ref();
  m.skybox = {eng::Material{.name = "sky_day"}, eng::Material{.name = "sky_dusk"}};

  // The landing.
  eng::GameObject& landing = heliPart(w, "LandingSet", nullptr, false);
  eng::GameObject& mover2 = heliPart(w, "LandingMover", &landing);
  mover2.transform.setLocalPosition({-12, 3, 0});
  m.helicopter2 = mover2.ref();
  // These animators start on, unlike those of the take-off, so the landing test can see the body's
  // being switched off.
  m.heli2 = animated(heliPart(w, "LandingBody", &mover2), true).ref();
  m.wing11 = animated(heliPart(w, "Wing11", &*m.heli2), true).ref();
  m.wing22 = animated(heliPart(w, "Wing22", &*m.heli2), true, {"idle", "tyreforward"}).ref();
  m.Dino2 = heliPart(w, "Pilot2", &mover2).ref();
  m.Dino2->transform.setLocalScale({2, 2, 1});

  // The fade: over everything, last on the canvas.
  eng::Image& back = addFullImage(w, canvas, "BgBack", "");
  back.color = {0, 0, 0, 1};
  // The image covers the whole canvas; as a raycast target it could take the presses meant for the
  // buttons.
  back.raycastTarget = false;
  m.bgback = eng::Ref<eng::Image>(&back);

  // The target and its tasks.
  eng::GameObject& target = w.createObject("Target");
  // The height equals the flight's starting height, so holding Right alone leads into the trigger.
  target.transform.setLocalPosition({kTargetX, -4.5f, 0});
  target.AddComponent<eng::BoxCollider2D>(eng::vec2{2, 4}).setIsTrigger(true);
  onHeliCollison& t = target.AddComponent<onHeliCollison>();
  t.backImage = heliPart(w, "BackImage", nullptr, false).ref();
  eng::GameObject& house = heliPart(w, "FireTask", nullptr, false);
  t.house = house.ref();
  t.control = controls.ref();
  t.heli = helli.ref();
  // The target shares the flight's own background, buildings, controls and helicopter with the
  // mission, so those must be built before this block.
  t.bg = m.bg;
  t.building = m.buildings;
  t.fireHelli = animated(heliPart(w, "FireHelli", &house), false).ref();
  t.heliDoor = animated(heliPart(w, "HeliDoor", &*t.fireHelli), false).ref();
  t.waterPar = heliPart(w, "WaterPar", &*t.fireHelli, false).ref();
  for (int i = 0; i < 2; ++i) {
    t.fire1.push_back(heliPart(w, "FireA" + std::to_string(i), &house).ref());
    t.fire2.push_back(heliPart(w, "FireB" + std::to_string(i), &house).ref());
  }
  t.tap = eng::Ref<eng::Button>(&taskButton(w, canvas, "TapButton", {600, -300}, t, "forMoveHelli"));
  t.manSaved = eng::Ref<eng::Button>(&taskButton(w, canvas, "SaveButton", {600, -300}, t, "saveManButton"));
  t.blackImage = heliPart(w, "TaskCover", nullptr, false).ref();
  t.landing = landing.ref();
  t.houseOnfire = heliPart(w, "HouseOnFire").ref();
  eng::GameObject& manSave = heliPart(w, "RescueTask", nullptr, false);
  t.manSave = manSave.ref();
  eng::GameObject& reach = heliPart(w, "RescueHeli", &manSave);
  reach.transform.setLocalPosition({-10, 3, 0});
  eng::GameObject& reachBody = heliPart(w, "RescueBody", &reach);
  for (int i = 0; i < 6; ++i) {
    eng::GameObject& part = heliPart(w, "Part" + std::to_string(i), &reachBody);
    // Of the six parts just the last, index 5, gets an animator, and it starts off.
    if (i == 5) animated(part, false);
  }
  t.heliReach = reach.ref();
  t.ladder = heliPart(w, "Ladder", &reach).ref();
  t.ladder->transform.setLocalPosition({0, 1, 0});
  t.papu = heliPart(w, "Man", &manSave).ref();
  t.papu->transform.setLocalPosition({0.6f, -5, 0});

  // The back button, over the fade.
  addButton(w, canvas, "BackButton", "button_back", {-840, 440}, {160, 160}).onClick.addBinding(m, "forBack");
}

inline std::vector<eng::SceneEntry> heliBuildList() {
  std::vector<eng::SceneEntry> list = listWith({scene::Helicopter.index}, buildHeli);
  // The replacement scenes hold a camera and nothing else, so a sound or load after leaving must
  // come from something the helicopter scene left running.
  for (eng::SceneEntry& e : list)
    if (e.index != scene::Helicopter.index) e.build = [](eng::World& w) { addMainCamera(w); };
  return list;
}

struct HeliWorld {
  GameWorld gw;
  // A fixture and a HeliWorld made inside its test refer to the same manager, so home and the
  // landing counter are common to both.
  GameManager& gm = GameManager::Instance();

  HeliWorld() { gw->setBuildList(heliBuildList()); }

  // As mission selection leaves it: `home` for the fire mission.
  void open(bool home) {
    gm.home = home;
    // Throwing ends the test here instead of letting later lookups fail on a scene that isn't
    // there.
    if (!gw->loadSceneNow(scene::Helicopter.index)) throw std::runtime_error("no helicopter scene");
  }
  void openToFlight(bool home) {
    open(home);
    // For the fire mission this is 16.5 + 18.75 + 0.1 = 35.35 s, for the rescue 27.1 s; the extra
    // tenth steps past the hand-over.
    gw.seconds((home ? kHouseIntro : kRoofIntro) + kTakeOff + 0.1);
  }
  // This and the lookups below dereference without a check, so call them while the helicopter
  // scene is loaded.
  HeliMain& mission() { return *gw->mainCamera()->gameObject().GetComponent<HeliMain>(); }
  HeliController& flight() { return *object("Flight").GetComponent<HeliController>(); }
  onHeliCollison& target() { return *object("Target").GetComponent<onHeliCollison>(); }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  // Parents count too: the fan reads as hidden while the helicopter above it is.
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  eng::vec3 heli() { return object("Helli").transform.position(); }
  eng::Animator& animator(const std::string& name) { return *object(name).GetComponent<eng::Animator>(); }
  bool followOn() { return gw->mainCamera()->gameObject().GetComponent<SmoothFollow2D>()->enabled(); }
  int pref(const char* key) { return gw->prefs().GetInt(key); }

  void press(const std::string& button) { test::press(gw.world(), screenPointOf(gw.world(), object(button))); }
  void release(const std::string& button) { test::release(gw.world(), screenPointOf(gw.world(), object(button))); }
  void tap(const std::string& button) { tapObject(gw.world(), object(button)); }

  // Flies right on the button until the contact hides the flight, at most `limit` seconds.
  void flyToTarget(double limit = 10) {
    press("Right");
    // Visibility is checked before each single frame, so the flight stops at the first frame that
    // hides the helicopter. Running out of time raises no error; a caller that needs the contact
    // must check for it.
    for (double t = 0; t < limit && shown("Helli"); t += kFrame) gw.frames(1);
    release("Right");
  }
  // The first contact, and the task set up after the cover.
  void toTask(bool home) {
    openToFlight(home);
    flyToTarget();
    gw.seconds(kCover + 0.1);
  }

  // Sound operations with this clip (or of this op when the clip is empty).
  int count(const std::string& clip, const std::string& op = {}) {
    int n = 0;
    for (const SoundOp& s : gw.sounds())
      if ((clip.empty() || s.clip == clip) && (op.empty() || s.op == op)) ++n;
    return n;
  }
  // Game seconds of the sound operations with this op and clip.
  std::vector<double> times(const std::string& op, const std::string& clip) {
    // Here an empty clip is matched literally, unlike in count: times("StopLoop2", "") finds the
    // stops that carry no clip. The times are absolute, so callers subtract the scene's start.
    std::vector<double> out;
    for (const auto& j : gw.events("sound"))
      if (j.value("op", std::string()) == op && j.value("clip", std::string()) == clip)
        out.push_back(j.at("t").get<double>());
    return out;
  }
};

}  // namespace rt::test
