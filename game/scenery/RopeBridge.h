#pragma once
// A rope hanging between two objects, simulated as a chain of points (each physics step a
// free point keeps its velocity and is pulled down by 1 unit per second of step, then 50
// passes restore the rest length between neighbours) and drawn through its own line
// renderer. The first point is pinned to StartPoint; the last is put on EndPoint at the
// start of every pass.
#include "engine/world/world.h"
#include "engine/fx/line_renderer.h"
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

  static void Describe(eng::ScriptTypeBuilder<RopeBridge>& t);
};

}  // namespace rt
