#pragma once
// Drawable: a component the frame draws in the scene (not on a canvas): sprites and
// textured quads. Drawables draw back to front by sorting layer, then order in layer, then
// creation order (later on top).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace eng {

class WorldCore;

class Drawable : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // This renderer's own material (a copy, never shared with another renderer).
  Material material;

  // Position of the layer in the project's list; unknown names count as "Default".
  int sortingLayerID() const { return SortingLayers::rankOf(sortingLayerName); }
  // The drawn rectangle in the object's local space (world units before its scale).
  virtual Rect localRect() const = 0;
  // The world box around the drawn rectangle: its size is the local size times the lossy
  // scale (and widened by any rotation); z has no depth.
  Bounds bounds() const;
  // The tint the drawer uses: the renderer's own colour times its material's colour.
  virtual Color drawColor() const { return material.color; }
  // A world box (its x and y; z is not looked at) that holds everything this drawable draws,
  // so that the drawer can pass over one that lies outside its camera's view; a box larger
  // than needed only costs the drawing. Empty: nothing is drawn. By default the drawn
  // rectangle through the transform (bounds()), which the drawer keeps until the rectangle
  // or the transform changes; a drawable that draws elsewhere says so with drawsOutsideRect()
  // and gives its own box each frame.
  virtual bool drawsOutsideRect() const { return false; }
  virtual Bounds drawnBounds() const { return bounds(); }

 protected:
  // Tells the world's draw list, which keeps who takes part.
  void onEnabledChanged() final;

 private:
  friend class DrawList;
  int listIndex_ = -1;  // its place in the world's draw list (-1: not sorted in yet)
};

// True when a draws before (behind) b. Equal keys keep creation order, so sort stably.
bool drawsBefore(const Drawable& a, const Drawable& b);
// Sorts renderers given in creation order into drawing order (back to front), stably.
void sortForDrawing(std::vector<Drawable*>& renderers);
// Every enabled renderer on an active object, back to front.
std::vector<Drawable*> drawOrder(const WorldCore& world);

}  // namespace eng
