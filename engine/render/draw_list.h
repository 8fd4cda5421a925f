#pragma once
// What the drawer draws, kept as components come and go rather than found by walking every
// object each frame: the drawables in drawing order, the cameras, the canvases and the
// selectables (whose tint their target graphics take). The world tells it of each engine
// component added and of each component or object about to go, and of the drawables switched
// and objects (de)activated, so that the walk over the drawables reads its own list; cameras,
// canvases and selectables are few and are looked at as they are listed.
//
// Drawables are kept sorted by sorting layer, order in layer, then creation (the object's,
// then the component's on it): the order of drawOrder() in drawable.h. The layer's rank and
// the order are kept as integers beside each drawable and checked against its fields as it is
// walked; a drawable whose fields changed sorts the list again. A drawable's world box (the
// drawn rectangle through its transform) is kept until its transform (which tells the world
// when its matrix can have changed) or its rectangle changes, so that what lies outside a
// camera's view is passed over cheaply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace eng {

class Camera;
class Canvas;
class Component;
class Drawable;
class GameObject;
class Selectable;
class Transform;
struct Sprite;

// A world rectangle (x and y) a camera sees, for passing over what lies outside it.
struct ViewBox {
  vec2 min{0.0f}, max{0.0f};
};

class DrawList {
 public:
  DrawList() = default;
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // From the world: an engine component was added to an object; one is about to go on its
  // own; an object is about to go with its components.
  void add(Component& c);
  void remove(Component& c);
  void removeObject(GameObject& o);
  // A drawable was switched on or off; an object's activity in the hierarchy changed.
  void takingChanged(Drawable& d);
  void objectChanged(GameObject& o);
  // The world matrix of an object with drawables can have changed: their boxes are made again.
  void objectMoved(GameObject& o);

  // Every enabled drawable on an active object, back to front; with a view, only those whose
  // world box meets it. Fills `out`.
  void drawables(const ViewBox* view, std::vector<Drawable*>& out);
  // Enabled cameras on active objects, by increasing depth (equal depths in creation order).
  void cameras(std::vector<Camera*>& out) const;
  // The first enabled camera on an active object tagged "MainCamera", or nullptr
  // (Camera::main).
  Camera* mainCamera() const;
  // Enabled root canvases on active objects, by sorting order, equal ones in hierarchy order
  // (ui::canvasesInOrder).
  void canvases(std::vector<Canvas*>& out) const;
  // Selectables on active objects, in creation order.
  void selectables(std::vector<Selectable*>& out) const;

  // The world rectangle `camera` shows through its drawing matrix (world to screen pixels),
  // widened by a few pixels; false when the camera sees along a tilted axis or squashes the
  // world, so that nothing may be passed over.
  static bool viewOf(const mat4& worldToScreen, const Rect& pixelRect, ViewBox& box);

  // Times the drawables were sorted again (a drawable came or its layer or order changed).
  int sorts() const { return sorts_; }
  // Drawables kept, taking part or not.
  size_t size() const { return entries_.size() + incoming_.size(); }

 private:
  struct Key {
    int rank = 0, order = 0;
    uint64_t object = 0, component = 0;
    bool operator<(const Key& o) const;
  };
  // How a drawable's drawn rectangle is known to be the same as when its box was kept.
  enum class Shape : uint8_t {
    Sprite,  // a SpriteRenderer: the same (unchangeable) sprite and flips
    Mesh,    // a MeshRenderer: the same size and pivot
    Rect,    // any other drawable of a rectangle: the same localRect()
    Own,     // draws elsewhere (particles, lines): its own box each time
  };
  struct Entry {
    // What the walk reads of every drawable first, together.
    Drawable* drawable = nullptr;
    const Transform* transform = nullptr;
    bool taking = false;  // enabled, on an active object
    Shape shape = Shape::Rect;
    // The kept world box and what it was made from.
    bool kept = false;
    bool flipX = false, flipY = false;
    vec2 min{0.0f}, max{0.0f};
    std::shared_ptr<const Sprite> sprite;  // held, so that no other sprite takes its place
    Rect rect;
    vec2 size{0.0f}, pivot{0.0f};
    Key key;
    std::string layer;  // the sorting layer name the rank was taken from
  };
  template <class T>
  struct Member {
    T* component;
    uint64_t object, number;
  };

  Key keyOf(const Drawable& d, uint64_t component) const;
  void settle();  // drops what went, sorts in what came
  void reindex();
  bool meets(Entry& e, const ViewBox& view) const;

  uint64_t added_ = 0;  // components added, for creation order on one object
  std::vector<Entry> entries_;  // sorted by key
  std::vector<Entry> incoming_;
  std::vector<const Drawable*> gone_;
  std::vector<Member<Camera>> cameras_;
  std::vector<Member<Canvas>> canvases_;
  std::vector<Member<Selectable>> selectables_;
  int sorts_ = 0;
};

}  // namespace eng
