/*
 * Builds the rescue scene and its opening cut scene from plain objects, wires them into the
 * scripts' fields, and gives tests short steps for playing the rescue. RescueWorld registers
 * buildRescue at the rescue's scene index, loads it and runs one frame. A test then calls arrive()
 * to bring the boat to the spot, and tapPony() or throwLoop() to go on from there. The sound
 * helpers search the recorded trace for expected entries.
 */
#pragma once
// The pony rescue built in code, small: the camera with its follow and shake, the boat with
// its marker "Forboat", the steering with its spray and forward hand, the two direction
// buttons, the rescue spot with the pony, the rope and its loop, the rescuer, the pull
// button with its hint, and the real loading scene behind it. Also the opening cut scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/missions/boat/boatController.h"
#include "game/missions/boat/boatMove.h"
#include "game/missions/boat/box.h"
#include "game/missions/boat/cameraShake.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// buildRescue hands this to the steering, so a test can work out distances from the same number.
inline constexpr float kBoatSpeed = 5;

// The object is created active and then switched off; the world owns it and the caller gets a
// reference.
inline eng::GameObject& boatHidden(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(false);
  return o;
}

// With play-on-awake off, the system stays still until a script plays it, so a test can tell that
// it was started.
inline eng::Ref<eng::ParticleSystem> stillParticles(eng::World& w, const std::string& name) {
  auto& ps = w.createObject(name).AddComponent<eng::ParticleSystem>();
  ps.main.playOnAwake = false;
  return eng::Ref<eng::ParticleSystem>(&ps);
}

inline void buildRescue(eng::World& w) {
  eng::Camera& cam = addMainCamera(w, 5.4f);
  // The camera stands between the two: 10 units right of the boat at x 40 and 5 left of the pony
  // at x 55.
  cam.transform().setLocalPosition({50, 0, -10});
  // The follow starts disabled, so it leaves the camera at x 50 until something enables it.
  cam.gameObject().AddComponent<SmoothFollow2D>().setEnabled(false);
  cam.gameObject().AddComponent<cameraShake>();
  addSoundManager(w);

  eng::GameObject& boat = w.createObject("Boat");
  boat.transform.setLocalPosition({40, -1, 0});
  // As a child of the boat, the marker and its collider travel with it; arrive() finds it by this
  // name.
  eng::GameObject& marker = w.createObject("Forboat", &boat);
  marker.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1});

  boatController& steer = w.createObject("Steering").AddComponent<boatController>();
  steer.boat = boat.ref();
  steer.speed = kBoatSpeed;
  steer.boatPar = stillParticles(w, "Spray");
  steer.frwHand = boatHidden(w, "ForwardHand").ref();

  box& spot = w.createObject("RescueSpot").AddComponent<box>();
  spot.popUp = boatHidden(w, "PopUp").ref();
  eng::GameObject& rope = boatHidden(w, "Rope");
  spot.rope = rope.ref();
  eng::GameObject& pony = w.createObject("Pony");
  pony.transform.setLocalPosition({55, -2, 0});
  pony.AddComponent<eng::BoxCollider2D>(eng::vec2{2, 2});
  pony.AddComponent<eng::Animator>();
  spot.pony = pony.ref();
  // The loop is a child of the hidden rope, so it is inactive in the scene until the rope is
  // shown, and its position is 4 units along the rope's own x axis.
  eng::GameObject& end = w.createObject("end", &rope);
  end.transform.setLocalPosition({4, 0, 0});
  // The collider starts disabled, so showing the rope does not by itself let the loop touch the
  // pony.
  end.AddComponent<eng::BoxCollider2D>(eng::vec2{0.5f, 0.5f}).setEnabled(false);
  spot.end = end.ref();
  spot.dino = w.createObject("Rescuer", &boat).ref();
  spot.ponyInside = boatHidden(w, "PonyInside").ref();
  spot.left = w.createObject("LeftButton").ref();
  spot.right = w.createObject("RightButton").ref();
  spot.boat = boat.ref();
  eng::GameObject& pullButton = boatHidden(w, "PullButton");
  // The hint hangs under the pull button, so it cannot be seen while the button is hidden.
  w.createObject("PullHint", &pullButton);
  spot.pullButton = pullButton.ref();
  spot.ponyhandInd = boatHidden(w, "PonyHand").ref();
  spot.levelEnd = {stillParticles(w, "Confetti")};
  spot.emojis = {stillParticles(w, "Hearts")};
}

inline void buildIntro(eng::World& w) {
  eng::Camera& cam = addMainCamera(w, 5.4f);
  cam.transform().setLocalPosition({0, 0, -10});
  cam.gameObject().AddComponent<cameraShake>();
  addSoundManager(w);
  boatMove& m = w.createObject("CutScene").AddComponent<boatMove>();
  eng::GameObject& boat = w.createObject("Boat");
  boat.transform.setLocalPosition({-8, -1, 0});
  m.boat = boat.ref();
  // This pony is the boat's child and rides with it, while the hidden FallenPony below stands on
  // its own and does not follow the boat.
  m.pony = w.createObject("Pony", &boat).ref();
  m.pony2 = boatHidden(w, "FallenPony").ref();
  m.hit = stillParticles(w, "Hit");
  m.particles = {boatHidden(w, "Splash").ref()};
  m.back = boatHidden(w, "BackImage").ref();
  m.emoji = {stillParticles(w, "Emoji")};
}

inline bool hasSound(const std::vector<SoundOp>& ops, const SoundOp& op) {
  return std::find(ops.begin(), ops.end(), op) != ops.end();
}
// Use this where a repeated sound would be wrong; hasSound is satisfied by one or more.
inline int countSound(const std::vector<SoundOp>& ops, const SoundOp& op) {
  return static_cast<int>(std::count(ops.begin(), ops.end(), op));
}

// Gives the trace entry for one clip by index: voiceOver(3) has the text "VoiceOvers[3]".
inline SoundOp voiceOver(int n) { return {"effectSource4", "forVoiceOvers", "VoiceOvers[" + std::to_string(n) + "]"}; }

// The accessors look objects up by name on each call, so they need the rescue scene to be loaded
// and its names to match buildRescue.
struct RescueWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  RescueWorld() {
    gw->setBuildList(listWith({scene::PonyRescue.index}, buildRescue));
    gw->loadSceneNow(scene::PonyRescue.index);
    // One frame lets the scripts start before a test touches them.
    gw.frames(1);
  }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  boatController& steering() { return *object("Steering").GetComponent<boatController>(); }
  box& spot() { return *object("RescueSpot").GetComponent<box>(); }
  eng::Transform& boat() { return object("Boat").transform; }
  eng::Transform& loop() { return object("end").transform; }
  void arrive() {
    // The trigger is called directly with the boat's marker, so a test need not sail the 15 units
    // to the pony; the frame after it lets the scripts react.
    spot().OnTriggerEnter2D(*object("Forboat").GetComponent<eng::Collider2D>());
    gw.frames(1);
  }
  // The tap goes to the pony's current world position, so it still hits after the pony has moved.
  void tapPony() { tapWorld(gw.world(), object("Pony").transform.position()); }
  // From the tap to the pull button: the loop's flight, the pause and the pony's jump.
  void throwLoop() {
    tapPony();
    // The waits add up to 1.9 s: 1 for the flight, 0.5 for the pause, 0.3 for the jump and 0.1 to
    // spare. Changing those times in the script means changing them here.
    gw.seconds(1 + 0.5 + 0.3 + 0.1);
  }
  int pref(const char* key) { return gw->prefs().GetInt(key); }
};

}  // namespace rt::test
