#pragma once
// A canvas: the root of a tree of UI elements, laid out in canvas units from a reference
// resolution. Each layout pass fits the canvas's object to its camera's view: it faces the
// camera at `planeDistance` in front of it, centred on the view, scaled so that one canvas
// unit covers scaleFactor() screen pixels. UI elements are scene objects with true world
// positions on that plane.
//
// The camera is `renderCamera`, else the main camera. Without any camera the canvas lies on
// the screen itself: one world unit is one screen pixel, the origin at the bottom-left.
//
// The canvas covers its camera's viewport. Its scale factor follows the viewport's pixel size
// against the reference resolution, blending the width and height ratios geometrically by
// `matchWidthOrHeight` (0: width decides, 1: height decides).
//
// A canvas below another canvas is laid out as a plain element of the outer one; only root
// canvases are fitted, ordered and raycast as canvases.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"

namespace eng {

class Canvas : public ComponentOf<Canvas, Behaviour> {
 public:
  Ref<Camera> renderCamera;
  vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;      // higher draws on top and takes the pointer first
  float planeDistance = 10;  // world units in front of the camera

  bool isRootCanvas() const;
  // The camera the canvas is fitted to, or nullptr.
  Camera* camera() const;
  // The screen pixels the canvas covers.
  Rect pixelRect() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Size of the canvas in canvas units.
  vec2 size() const { return pixelRect().size() / scaleFactor(); }
  // The canvas area in the canvas object's local space (centred on its position).
  Rect rect() const;

  // Places the canvas object in front of its camera (root canvases only).
  void fit();

  // The point of the canvas plane under a screen point, and back.
  vec3 screenToWorld(vec2 screen) const;
  vec2 worldToScreen(vec3 world) const;
  bool containsScreenPoint(vec2 screen) const { return pixelRect().contains(screen); }

  void remapRefs(const RefRemap& m) override { remapRef(renderCamera, m); }
};

}  // namespace eng
