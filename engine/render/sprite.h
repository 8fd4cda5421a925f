#pragma once
// A sprite: a named picture with a size in world units and a pivot. Sprites are shared,
// immutable assets; renderers and images hold them by SpriteRef.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

struct Sprite {
  std::string name;
  std::string texture;        // the picture file the drawer loads; empty: the name
  vec2 pixelSize{100, 100};   // size of the picture in pixels
  float pixelsPerUnit = 100;  // pixels of the picture per world unit
  vec2 pivot{0.5f, 0.5f};     // 0..1 across and up the picture; the point placed at the object

  // Size in world units.
  vec2 size() const { return pixelsPerUnit > 0 ? pixelSize / pixelsPerUnit : vec2(0.0f); }
  // The picture's rectangle in its object's local space (pivot at the origin), in world units.
  vec2 localMin() const { return -pivot * size(); }

  static std::shared_ptr<const Sprite> fromPixels(std::string name, vec2 pixels, float pixelsPerUnit = 100,
                                                  vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->pixelSize = pixels;
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
  }
  // A sprite of the given size in world units (100 pixels per unit).
  static std::shared_ptr<const Sprite> ofSize(std::string name, vec2 units, vec2 pivot = {0.5f, 0.5f}) {
    return fromPixels(std::move(name), units * 100.0f, 100, pivot);
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace eng
