#pragma once
// The start of a workshop drive: the chosen car rolls off the car carrier onto the road, and
// only then is it the car that drives.
//
// At the start only the car on the carrier shows (the one StartPoint showed of its
// `truckCars`): the driven car (`car`, its `wheels`) stands on the road where the carried car
// will land, every picture of it hidden and its body held still (it can neither roll nor tip)
// and the pedals off (a press does nothing; they are drawn greyed) with the gas pedal's hint
// hand hidden. The carried car rolls along the carrier's bed (StartPoint's `truckback`) to its
// end, over it and down to the road with a little bounce, its wheels turning as it rolls; the
// moment it lands it hides and the driven car shows in its place (the same picture at the same
// position, its wheels turned as the carried car's were), ready to drive: the body is let go,
// the pedals come on and the hint hand shows. A gas pedal that is still held then (pressed
// during the unloading) drives off at once; a press let go of during the unloading did nothing.
//
// The driven car stays active all the while, so the run manager finds it (by its tag, after the
// first frame) and reads its distance from where it stands. The camera follow frames the
// carried car meanwhile: it follows `view`, a point kept at the carried car's x and the driven
// car's height, so that the whole carrier is in the picture at the start, the camera goes
// along as the car rolls off, its drop and bounce show, and at the end the point is the driven
// car's, which the follow takes again without a jump. With game state `carDrive` set as the scene starts (the
// car starts off the carrier already), or no car on the carrier, the driven car shows at once.
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/button.h"
#include "engine/world/world.h"
#include "game/driving/StartPoint.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

class CarrierUnload : public eng::Script {
  RT_SCRIPT(CarrierUnload)
 public:
  eng::Ref<StartPoint> startPoint;                // the carrier's cars and its bed
  eng::Ref<eng::GameObject> car;                  // the driven car (its body)
  eng::Ref<eng::GameObject> carBody;              // the driven car's picture: where the carried car lands
  eng::List<eng::Ref<eng::GameObject>> wheels;    // the driven car's back and front wheels
  eng::List<eng::Ref<eng::Button>> pedals;        // off during the unloading
  eng::Ref<eng::Button> gas;                      // pressed at the end when still held
  eng::Ref<eng::GameObject> hint;                 // the gas pedal's hint hand, shown at the end
  eng::Ref<SmoothFollow2D> follow;                // the camera's follow
  eng::Ref<eng::GameObject> view;                 // what it follows during the unloading

  // The moments of the unloading, in seconds: standing on the bed, rolling along it, over its
  // end down to the road, and the little bounce there.
  static constexpr float kOnBed = 0.25f;
  static constexpr float kRoll = 0.45f;
  static constexpr float kDrop = 0.5f;
  static constexpr float kBounce = 0.25f;
  static constexpr float kSeconds = kOnBed + kRoll + kDrop + kBounce;
  // How far the carried car's middle rolls short of the bed's end before it goes over (m).
  static constexpr float kOverhang = 0.4f;
  static constexpr float kDropHop = 0.3f;    // the arc over the bed's end (m)
  static constexpr float kBounceHop = 0.12f;  // the bounce on the road (m)
  static constexpr float kTip = 10;          // the nose dips this much going over (degrees)
  static constexpr float kWheelRadius = 0.5f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The car on the carrier is on its way down; the driven car is hidden and held.
  bool unloading() const { return unloading_; }
  // The carried car (empty when the carrier showed none).
  eng::GameObject* carried() const { return carried_.get(); }

  static void Describe(eng::ScriptTypeBuilder<CarrierUnload>& t);

 private:
  eng::Routine unload();
  void spinWheels();
  void standAsTheDrivenCar();
  void placeView();
  void reveal();
  float rampEnd(float towards) const;

  bool startUnloaded_ = false;  // game state carDrive as the scene woke
  bool unloading_ = false;
  eng::Ref<eng::GameObject> carried_;
  std::vector<eng::Transform*> carriedWheels_;  // its children from back to front, taken at the start
  std::vector<eng::Ref<eng::Drawable>> hidden_;  // the driven car's pictures hidden here
  eng::RigidbodyConstraints2D held_ = eng::RigidbodyConstraints2D::None;  // the body's own constraints
  float rolledFrom_ = 0;   // the carried car's x at the last wheel turn
  float wheelTurn_ = 0;    // degrees the carried car's wheels have turned
};

}  // namespace rt
