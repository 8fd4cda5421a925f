#include "game/scenery/RopeBridge.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

eng::vec2 xy(const eng::Ref<eng::GameObject>& o) { return eng::vec2(o->transform.position()); }

// Unit vector along v; zero when v is too short to have a direction (two points on top of
// each other), so a pair that coincides gets no correction instead of a NaN.
eng::vec2 directionOf(eng::vec2 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : eng::vec2(0.0f);
}

}  // namespace

void RopeBridge::Describe(eng::ScriptTypeBuilder<RopeBridge>& t) {
  t.field("StartPoint", &RopeBridge::StartPoint);
  t.field("EndPoint", &RopeBridge::EndPoint);
  t.field("lineRenderer", &RopeBridge::lineRenderer);
  t.field("ropeSegments", &RopeBridge::ropeSegments);
  t.field("ropeSegLen", &RopeBridge::ropeSegLen);
  t.field("segmentLength", &RopeBridge::segmentLength);
  t.field("lineWidth", &RopeBridge::lineWidth);
}

void RopeBridge::Start() {
  lineRenderer = gameObject().GetComponent<eng::LineRenderer>();
  eng::vec2 p = xy(StartPoint);
  // The chain starts as a straight line hanging down from StartPoint.
  for (int i = 0; i < segmentLength; ++i) {
    ropeSegments.push_back(RopeSegment(p));
    p.y -= ropeSegLen;
  }
}

void RopeBridge::FixedUpdate() { Simulate(); }

void RopeBridge::Update() {
  if (!resting_ && !lookInSight()) return;  // nobody sees it swing
  DrawRope();
}

bool RopeBridge::lookInSight() {
  if (!camera_) {
    if (cameraLookup_ > 0) {
      --cameraLookup_;
      return inSight_ = true;
    }
    camera_ = eng::Ref<eng::Camera>(eng::Camera::main(core()));
    if (!camera_) {
      cameraLookup_ = kStillStepsToRest;  // looked for again in a second
      return inSight_ = true;
    }
  }
  const eng::Camera& cam = *camera_;
  if (!cam.gameObject().activeInHierarchy() || !cam.enabled() || segmentLength < 2) return inSight_ = true;
  // The view, grown by half of it all round, against a box sure to hold the rope: its ends
  // and as far below and beside them as the rope is long.
  const eng::vec2 reach = cam.viewSize();
  const eng::vec2 centre(cam.transform().position());
  const eng::vec2 start = xy(StartPoint), end = xy(EndPoint);
  const float length = ropeSegLen * static_cast<float>(segmentLength - 1);
  const eng::vec2 lo = glm::min(start, end) - length, hi = glm::max(start, end) + length;
  inSight_ = lo.x <= centre.x + reach.x && hi.x >= centre.x - reach.x && lo.y <= centre.y + reach.y &&
             hi.y >= centre.y - reach.y;
  return inSight_;
}

void RopeBridge::Simulate() {
  if (segmentLength < 2) return;
  const eng::vec2 start = xy(StartPoint), end = xy(EndPoint);
  if (resting_) {
    if (start == restStart_ && end == restEnd_ && !(restedOutOfSight_ && lookInSight())) return;
    resting_ = drawnResting_ = restedOutOfSight_ = false;
    stillSteps_ = 0;
  }
  const bool seen = lookInSight();
  const float keep = seen ? 1.0f : kOutOfSightKeep;
  const eng::vec2 pull = kPull * time().fixedDeltaTime();
  for (int i = 1; i < segmentLength; ++i) {
    RopeSegment& s = ropeSegments[i];
    const eng::vec2 velocity = (s.posNow - s.posOld) * keep;
    s.posOld = s.posNow;
    s.posNow += velocity + pull;
  }
  for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint();
  float moved = 0;
  for (int i = 1; i < segmentLength; ++i) {  // the first point is pinned to StartPoint
    const eng::vec2 d = glm::abs(ropeSegments[i].posNow - ropeSegments[i].posOld);
    moved = std::max({moved, d.x, d.y});
  }
  const float far = std::max({std::abs(start.x), std::abs(start.y), std::abs(end.x), std::abs(end.y)});
  stillSteps_ = moved <= kStillMove + kStillPerUnit * far && start == restStart_ && end == restEnd_ ? stillSteps_ + 1 : 0;
  restStart_ = start;
  restEnd_ = end;
  if (stillSteps_ >= kStillStepsToRest) {
    resting_ = true;
    restedOutOfSight_ = !seen;
    for (int i = 0; i < segmentLength; ++i) ropeSegments[i].posOld = ropeSegments[i].posNow;  // wakes at rest
  }
}

void RopeBridge::ApplyConstraint() {
  ++passes_;
  ropeSegments[0].posNow = xy(StartPoint);
  ropeSegments[segmentLength - 1].posNow = xy(EndPoint);
  for (int i = 0; i + 1 < segmentLength; ++i) {
    RopeSegment& a = ropeSegments[i];
    RopeSegment& b = ropeSegments[i + 1];
    const float dist = glm::length(a.posNow - b.posNow);
    const float error = std::abs(dist - ropeSegLen);
    eng::vec2 dir(0.0f);
    if (dist > ropeSegLen)
      dir = directionOf(a.posNow - b.posNow);  // too far apart: pull b towards a
    else if (dist < ropeSegLen)
      dir = directionOf(b.posNow - a.posNow);  // too close: push b away from a
    const eng::vec2 change = dir * error;
    if (i != 0) {
      a.posNow -= change * 0.5f;
      b.posNow += change * 0.5f;
    } else {
      b.posNow += change;  // the first point stays pinned
    }
  }
}

void RopeBridge::DrawRope() {
  eng::LineRenderer& line = *lineRenderer;
  line.startWidth = lineWidth;
  line.endWidth = lineWidth;
  if (drawnResting_ && line.positionCount() == ropeSegments.count()) return;
  drawnResting_ = resting_;
  line.setPositionCount(ropeSegments.count());
  for (int i = 0; i < ropeSegments.count(); ++i)
    line.SetPosition(i, eng::vec3(ropeSegments[i].posNow, 0));
}

}  // namespace rt
