#pragma once
// A rope hanging between two objects, simulated as a chain of points (each physics step a
// free point keeps its velocity and is pulled down by 1 unit per second of step, then 50
// passes restore the rest length between neighbours) and drawn through its own line
// renderer. The first point is pinned to StartPoint; the last is put on EndPoint at the
// start of every pass.
//
// A rope whose points have all stayed still for a second while its ends stayed put rests:
// it is neither simulated nor drawn again until an end moves, or, if it came to rest out of
// sight, until the main camera comes near it. It wakes as it was, at rest, and goes on as
// before.
//
// Out of sight (farther from the main camera's view than half a view, all round) a rope that
// is not at rest is not drawn, and its swing is damped: it comes to the same rest as it would
// on screen, only sooner, and then costs nothing. Without a main camera every rope is in
// sight.
#include "engine/world/world.h"
#include "engine/fx/line_renderer.h"
#include "engine/render/camera.h"
#include "game/scenery/RopeSegment.h"

namespace rt {

class RopeBridge : public eng::Script {
  RT_SCRIPT(RopeBridge)
 public:
  eng::Ref<eng::GameObject> StartPoint;     // the fixed upper end
  eng::Ref<eng::GameObject> EndPoint;       // the fixed lower end
  eng::Ref<eng::LineRenderer> lineRenderer;  // the line on this object, taken on start
  eng::List<RopeSegment> ropeSegments;      // first at StartPoint, last at EndPoint
  float ropeSegLen = 0.25f;                 // rest length between neighbours, units
  int segmentLength = 35;                   // number of points
  float lineWidth = 1;                      // start and end width of the line, units

  static constexpr int kConstraintPasses = 50;
  static constexpr eng::vec2 kPull{0, -1};  // times the step duration, added as a displacement
  // Still: no point moved further in one step than kStillMove, plus kStillPerUnit times the
  // ends' largest coordinate (far from the origin a float's steps are larger, and a rope
  // there jitters by a few of them for ever).
  static constexpr float kStillMove = 1e-5f;
  static constexpr float kStillPerUnit = 1e-6f;
  // Physics steps a rope stays still before it rests.
  static constexpr int kStillStepsToRest = 50;
  // Out of sight, the part of its velocity a point keeps from one step to the next.
  static constexpr float kOutOfSightKeep = 0.5f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // One physics step: move the free points on by their velocity and the pull, then keep
  // the chain together.
  void Simulate();
  // Pins the ends and moves each pair of neighbours back to the rest length.
  void ApplyConstraint();
  // Puts the points on the line.
  void DrawRope();

  bool resting() const { return resting_; }
  // Whether the rope is near the main camera's view (as of the last physics step or frame).
  bool inSight() const { return inSight_; }
  // Constraint passes run since the rope was made.
  int64_t constraintPasses() const { return passes_; }

  static void Describe(eng::ScriptTypeBuilder<RopeBridge>& t);

 private:
  // Near the main camera's view now.
  bool lookInSight();

  bool resting_ = false;
  bool inSight_ = true;
  bool restedOutOfSight_ = false;  // came to rest out of sight: wakes when it comes in sight
  eng::Ref<eng::Camera> camera_;
  int cameraLookup_ = 0;  // steps until the next look for a main camera, while there is none
  bool drawnResting_ = false;  // the line shows the resting rope
  int stillSteps_ = 0;
  eng::vec2 restStart_{0.0f}, restEnd_{0.0f};  // where the ends were when it came to rest
  int64_t passes_ = 0;
};

}  // namespace rt
