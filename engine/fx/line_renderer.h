#pragma once
// A line through a list of points, drawn as a strip of quads whose width goes from
// startWidth at the first point to endWidth at the last.
#include <vector>

#include "engine/render/drawable.h"

namespace eng {

class LineRenderer : public ComponentOf<LineRenderer, Drawable> {
 public:
  std::vector<vec3> positions;  // world points, or points in the object's space
  float startWidth = 0.1f;      // world units
  float endWidth = 0.1f;
  Color color = Color::white();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin; fewer drops the last ones.
  void setPositionCount(int n);
  // Throws IndexOutOfRange outside 0..positionCount-1.
  void SetPosition(int index, vec3 p);
  vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<vec3>& ps) { positions = ps; }
  // Point i in world space.
  vec3 worldPoint(int index) const;
  // Width at point i (linear from start to end along the point index).
  float widthAt(int index) const;

  Rect localRect() const override;
  // The box of the points widened by the widest mitre a bend can make (empty below two
  // points, which draw nothing).
  bool drawsOutsideRect() const override { return true; }
  Bounds drawnBounds() const override;
  Color drawColor() const override;
};

}  // namespace eng
