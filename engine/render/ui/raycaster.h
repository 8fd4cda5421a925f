#pragma once
// What lies under a screen point, for pointer dispatch and tests.
//
// UI first: the raycast targets of active, enabled root canvases, topmost first. Canvases
// stack by sortingOrder, then by hierarchy order (a later canvas is on top); inside a canvas,
// later elements in hierarchy order (depth first, later siblings) are on top. The topmost
// target takes the point even if nothing handles it, so a panel hides what lies behind it.
//
// Otherwise the world: enabled 2D colliders on active objects that contain the point, seen
// through the main camera. The topmost is the one whose object's renderer sorts highest
// (sorting layer, then order in layer; no renderer counts as "Default", 0), then the one
// nearest the camera, then the one created last.
#include <vector>

#include "engine/core/math.h"

namespace eng {
class WorldCore;
class GameObject;
class Canvas;
class Graphic;
}  // namespace eng

namespace eng::ui {

struct PointerHit {
  GameObject* object = nullptr;   // the graphic's or collider's object
  GameObject* handler = nullptr;  // the object that receives the pointer events, if any
  Canvas* canvas = nullptr;       // the root canvas of a UI hit
  vec3 worldPoint{0.0f};          // the point on the canvas plane, or on the main camera's plane
  bool ui = false;
  explicit operator bool() const { return object != nullptr; }
};

// Active, enabled root canvases, back to front.
std::vector<Canvas*> canvasesInOrder(const WorldCore& world);
// The graphics of one canvas that could draw, back to front (hierarchy order).
std::vector<Graphic*> graphicsOf(const Canvas& canvas);
// For a UI hit: the nearest object up the parent chain, starting at `hit`, with an enabled
// Button, Slider or script; nullptr when there is none.
GameObject* uiHandlerFor(GameObject& hit);

PointerHit raycastUI(const WorldCore& world, vec2 screen);
PointerHit raycastWorld(const WorldCore& world, vec2 screen);
// UI first, then the world.
PointerHit raycast(const WorldCore& world, vec2 screen);

}  // namespace eng::ui
