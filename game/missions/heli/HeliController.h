#pragma once
// The flight of the helicopter missions, on the flying helicopter's parent: four hold
// buttons fly it along the corridor (left and right tilt it towards where it goes and spin
// the rotor that way), and the camera zooms out a little while it travels sideways. The
// target's contact lets go of the buttons (they hide with the flight), and the end of a task
// enables the script again.
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "game/scenery/ScrollBackGround.h"

namespace rt {

class HeliController : public eng::Script {
  RT_SCRIPT(HeliController)
 public:
  eng::Ref<eng::GameObject> Heli;  // what moves and tilts
  eng::Ref<eng::GameObject> fan;   // the rotor: animator with "tyreforward", "tyreback", "tyreidle"
  float speed = 0;                 // sideways, units per second
  bool forlt = false;              // the held buttons
  bool fort = false;
  bool forup = false;
  bool fordown = false;
  bool IsUp = false, IsMove = false;  // kept for the scene
 private:
  eng::Ref<eng::Camera> camera;  // the main camera, taken on start
  bool ispressing = false;       // left or right held: the camera zooms out
 public:
  eng::List<eng::Ref<ScrollBackGround>> scroll;  // kept for the scene

  // The corridor: x from kLeft to kRight, y from kDown to kUp; the camera size between
  // kNear and kFar.
  static constexpr float kLeft = -7, kRight = 100, kUp = -3.9f, kDown = -5;
  static constexpr float kVerticalSpeed = 2;
  static constexpr float kNear = 6, kFar = 7;
  static constexpr float kZoomOut = 1, kZoomIn = 3;  // size units per second
  static constexpr float kTilt = 5;                   // degrees, nose towards the travel

  void Start() override;
  void Update() override;

  // 0 left, 1 right, 2 up, 3 down; any other value does nothing.
  void OnDown(int x);
  void OnUp1();  // left or right let go
  void OnUp2();  // up or down let go
  // Every held button let go at once: the flight's buttons hide at the target's contact,
  // and a button that hides while held is never released, so what the child held then
  // would fly the helicopter on its own once the flight resumes.
  void releaseAll();

  bool zooming() const { return ispressing; }

  static void Describe(eng::ScriptTypeBuilder<HeliController>& t);

 private:
  void playRotor(const char* state);
};

}  // namespace rt
