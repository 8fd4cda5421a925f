#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
//   anchorMin, anchorMax  corners of the anchor area, as fractions of the parent rectangle;
//                         equal anchors pin the element to one point of the parent, apart
//                         anchors stretch it with the parent;
//   pivot                 the point of the element (0..1 across and up) that its object's
//                         position names;
//   sizeDelta             the element's size minus the size of the anchor area;
//   anchoredPosition      the pivot's offset from the anchor reference point, which is the
//                         point of the anchor area at the pivot's fractions.
//
// The object's transform stays the truth for where the element is: anchoredPosition is read
// from the local position, so a tween or a script that moves the transform (even to a world
// point) moves the element. What the layout adds: when the parent's rectangle changes (the
// screen changes shape, a parent is resized, anchors or pivot are set), the element keeps its
// anchoredPosition and its local position follows. After a re-parent the element keeps its
// local position and its anchoredPosition is taken from there.
//
// Setters apply at once to the element and its children; the canvases and elements are
// laid out again by ui::EventSystem::layout() (after a scene is built, before pointer
// dispatch and before drawing, and on demand) when a canvas's area or the shape of the UI
// trees changed (see ui_layout.h).
#include <array>

#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace eng {

class Canvas;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  vec2 anchorMin() const { return anchorMin_; }
  vec2 anchorMax() const { return anchorMax_; }
  vec2 pivot() const { return pivot_; }
  vec2 sizeDelta() const { return sizeDelta_; }
  vec2 anchoredPosition() const;

  void setAnchorMin(vec2 v);
  void setAnchorMax(vec2 v);
  void setAnchors(vec2 mn, vec2 mx);
  void setPivot(vec2 v);
  void setSizeDelta(vec2 v);
  void setAnchoredPosition(vec2 v);
  // Sets the size along the anchors (the sizeDelta that gives it).
  void setSize(vec2 size);

  // The element's rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  // The parent's rectangle in the parent's local space: the canvas area for an element
  // directly under a canvas, an empty rectangle at the origin under a plain object.
  Rect parentRect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<vec3, 4> GetWorldCorners() const;
  vec3 worldCenter() const;
  // The root canvas this element is drawn on, or nullptr.
  Canvas* canvas() const;

  // Brings the local position in line with a changed parent rectangle (see above).
  void layout();
  // This element and every element below it.
  void layoutSubtree();
  // The same with the parent's rectangle already known (the layout pass walks the tree
  // and hands each element its parent's rectangle; it skips a root canvas's own rectangle).
  void layoutIn(const Rect& parentRect);
  Rect rectIn(const Rect& parentRect) const;

  void remapRefs(const RefRemap& m) override;

 private:
  // The anchor reference point in the parent's local space.
  vec2 anchorReference() const { return anchorReferenceIn(parentRect()); }
  vec2 anchorReferenceIn(const Rect& parentRect) const;
  Handle parentHandle() const;
  bool placedUnderCurrentParent() const { return placed_ && placedParent_ == parentHandle(); }
  Canvas* ownRootCanvas() const;
  void relayoutChildren();

  vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  vec2 sizeDelta_{100, 100};
  // Where the layout last placed the element: the parent and the anchor reference it used.
  bool placed_ = false;
  Handle placedParent_;
  vec2 placedReference_{0.0f};
};

}  // namespace eng
