/*
 * Turns a list of points into what a drawer needs: world positions, widths, a tint and two boxes.
 * The points are stored in one space, chosen by useWorldSpace, and are converted on each request,
 * so nothing is cached and a moved object needs no update call. The box for drawing is in world
 * space, the rect in the object's own.
 */
#include "engine/fx/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

// A negative count empties the line.
void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0)), vec3(0.0f)); }

void LineRenderer::SetPosition(int index, vec3 p) {
  if (index < 0 || index >= positionCount())
    throw IndexOutOfRange("line position " + std::to_string(index) + " of " + std::to_string(positionCount()));
  positions[static_cast<size_t>(index)] = p;
}

vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount())
    throw IndexOutOfRange("line position " + std::to_string(index) + " of " + std::to_string(positionCount()));
  return positions[static_cast<size_t>(index)];
}

vec3 LineRenderer::worldPoint(int index) const {
  const vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().transformPoint(p);
}

float LineRenderer::widthAt(int index) const {
  const int n = positionCount();
  // A lone point would make the division below 0 / 0.
  if (n <= 1) return startWidth;
  // With 5 points, index 1 gives 0.25: widths 0.1 to 0.5 make 0.2 there. The index isn't checked.
  const float u = static_cast<float>(index) / static_cast<float>(n - 1);
  return startWidth + (endWidth - startWidth) * u;
}

Bounds LineRenderer::drawnBounds() const {
  // Also keeps the inverted start values below from reaching the result when there are no points.
  if (positionCount() < 2) return Bounds::nothing();
  vec2 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < positionCount(); ++i) {
    const vec2 p = vec2(worldPoint(i));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // A bend's mitre reaches out at most four half widths (the drawer bounds it there).
  const float pad = 2.0f * std::max(std::abs(startWidth), std::abs(endWidth));
  return Bounds::fromMinMax(vec3(mn - pad, 0.0f), vec3(mx + pad, 0.0f));
}

Rect LineRenderer::localRect() const {
  if (positions.empty()) return {0, 0, 0, 0};
  // World points must be brought back into the object's space.
  const mat4 toLocal = useWorldSpace ? transform().worldToLocal() : mat4(1.0f);
  vec2 mn(1e30f), mx(-1e30f);
  for (const vec3& p : positions) {
    const vec2 q = vec2(toLocal * vec4(p, 1.0f));
    mn = glm::min(mn, q);
    mx = glm::max(mx, q);
  }
  // Half the wider end, with no room for mitres: a single point at width 0.1 gives a 0.1 square.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return {mn.x - pad, mn.y - pad, mx.x - mn.x + 2 * pad, mx.y - mn.y + 2 * pad};
}

Color LineRenderer::drawColor() const {
  const Color& m = material.color;
  return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

}  // namespace eng
