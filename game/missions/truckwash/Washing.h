#pragma once
// The truck wash, on the main camera. The dirty, fire-damaged truck drives in; the foam
// sprayer slides in and the child covers the truck with foam; 5 s after the first spot is
// full every spot shows foam and the sprayer leaves; the brush slides in and the child
// scrubs the foam off; 5 s after the first spot is scrubbed the brush leaves, the truck's
// damage and dirt vanish and it drives away. Each phase ends on a timer started by its
// first success, not after a count.
//
// Delayed calls: "WashStart", "indifoamoff", "Afterfoam", "Afterbrush". Toload (the next
// scene, the shadow puzzle) is for the scene to call once the truck has left.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class SettingPopup;

class Washing : public eng::Script {
  RT_SCRIPT(Washing)
 public:
  eng::Ref<eng::ParticleSystem> bubbles, bubbles2;  // played at the brush on each brushed spot
  eng::Ref<eng::GameObject> foamer;     // the foam sprayer (FuelDrag, isfoam; its sixth child sprays)
  eng::Ref<eng::GameObject> Brusher;    // the brush (FuelDrag, a collider, an animator)
  eng::Ref<eng::GameObject> indirt;     // hint over the dirt, while foaming
  eng::Ref<eng::GameObject> indilt;     // hint shown when the brush arrives
  eng::Ref<eng::GameObject> indibrush;  // brush hint, hidden at the end of brushing
  eng::Ref<eng::GameObject> indifoam;   // sprayer hint, shown briefly when the sprayer arrives
  eng::Ref<eng::GameObject> inditruck;  // truck hint, hidden at the end of each phase
  eng::Ref<eng::GameObject> truckp;     // the truck (TruckControl, AnimatorController)
  eng::Ref<eng::GameObject> firetruckbodyburned, windowbroken, dirt;  // overlays that fade out
  eng::Ref<eng::GameObject> smoke;      // exhaust smoke
  int target = 0;                       // number of wash spots, set on start

  // Where the tools go and how long the moves take.
  static constexpr float kArriveSeconds = 2;
  static constexpr float kFoamerAt = 6.58f;
  static constexpr float kFoamerParkY = -3.62f;
  static constexpr float kPhaseSeconds = 5;
  static constexpr float kOverlayStep = 0.01f;
  static constexpr float kOverlayAfterFoam = 0.3f;

  void Start() override;

  void WashStart();
  void indifoamoff();
  void Afterfoam();
  void Afterbrush();
  void OnFoaming();
  void OnBrushing();
  void Toload();

  bool isDone() const { return IsDone; }
  bool foamEndScheduled() const { return first; }
  bool brushEndScheduled() const { return second; }

  static void Describe(eng::ScriptTypeBuilder<Washing>& t);

 private:
  bool IsDone = false;  // a phase end is running
  bool first = false;   // the foam phase end has been scheduled
  bool second = false;  // the brushing end has been scheduled

  eng::Transform& spots();
  SettingPopup& settings();
  void lowerOverlays(float by);
  void setOverlays(float alpha);
  void markFirstTime(const char* key);
};

}  // namespace rt
