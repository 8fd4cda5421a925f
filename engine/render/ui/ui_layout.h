#pragma once
// The layout pass over the world's UI: it fits every root canvas to its camera and brings
// every UI element in line with its parent's rectangle (see canvas.h and rect_transform.h).
//
// It knows the world's canvases and UI rectangles (the world reports each component added
// or removed and each re-parent), so a frame looks only at UI trees, never at the rest of
// the scene. A UI tree starts at a canvas or UI element with neither above it; below it the
// pass walks every object, active or not, as a UI element's place does not depend on that.
//
// An element's place follows from the rectangles above it, which change only when
//   - a root canvas's area changes (the screen, its camera or its camera's viewport, the
//     reference resolution or the match): the pass fits every root canvas each time and
//     compares its area with the last one;
//   - the trees change shape: a UI component is added or removed, or an object holding UI
//     is re-parented (new elements are placed then);
//   - a RectTransform's anchors, pivot or size are set: those setters lay out the element's
//     children at once.
// Only the first two make the pass walk the trees again; otherwise it does nothing but fit
// the canvases, and the result is the same as a walk would give.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/geometry.h"

namespace eng {
class Component;
class GameObject;
class Canvas;
}  // namespace eng

namespace eng::ui {

class UiLayout {
 public:
  // A component joined an object, or is about to leave it (a destroyed object's components
  // need no call: its whole subtree goes with it).
  void componentAdded(Component& c);
  void componentRemoving(const Component& c);
  // obj moved under another parent.
  void reparented(const GameObject& obj);

  void layout();

  // How many times the pass has walked the UI trees (it does not when nothing changed).
  uint64_t walks() const { return walks_; }

 private:
  void collectTrees();

  std::vector<Ref<Component>> tracked_;  // every canvas and RectTransform
  std::vector<Ref<GameObject>> trees_;   // where the UI trees start, in hierarchy order
  struct Fitted {
    Ref<Canvas> canvas;
    Rect area;  // its rectangle when the trees were last walked
  };
  std::vector<Fitted> rootCanvases_;
  bool shapeChanged_ = false;
  uint64_t walks_ = 0;
};

}  // namespace eng::ui
