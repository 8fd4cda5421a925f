/*
 * Builds test scenes from small helpers that create an object in the given World, attach its
 * components and return a reference to the part a test goes on to adjust. Probe turns calls into
 * lines of text in a Journal that the test owns, and addProbe joins the two. A test then triggers
 * input or an event and compares the journal as a whole, which checks content and order together.
 * The functions are inline or templates because several test files include this header.
 */
#pragma once
// Small scene pieces for the render and UI tests: a camera, a canvas, UI elements, world
// objects with colliders, and a probe script that writes what it receives into a journal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"

namespace rt::test {

using Journal = std::vector<std::string>;

// A script that reports what reaches it. Pointer handlers go through record, which also keeps the
// event data, while the plain methods, meant for event bindings, go straight to note.
class Probe : public eng::Script {
  RT_SCRIPT(Probe)
 public:
  // Borrowed from the test, which must keep it alive while the probe can be called. While it is
  // null, note writes nothing.
  Journal* journal = nullptr;
  std::string id = "probe";
  eng::Ref<eng::GameObject> missing;  // never set: touching it is a missing reference
  // These switches make a handler disturb the scene in the middle of an event, by a broken
  // reference, by destroying its object or by hiding it.
  bool touchMissingOnDown = false;
  bool destroyOnDown = false;
  bool hideOnBeginDrag = false;
  eng::PointerEventData last;

  void OnPointerDown(const eng::PointerEventData& d) override {
    // Recorded first, so the entry is in the journal even when the line for the missing reference
    // throws.
    record("down", d);
    if (destroyOnDown) world().destroy(gameObject());
    if (touchMissingOnDown) missing->name = "x";
  }
  void OnPointerUp(const eng::PointerEventData& d) override { record("up", d); }
  void OnBeginDrag(const eng::PointerEventData& d) override {
    record("begin", d);
    if (hideOnBeginDrag) gameObject().SetActive(false);
  }
  void OnDrag(const eng::PointerEventData& d) override { record("drag", d); }
  void OnEndDrag(const eng::PointerEventData& d) override { record("end", d); }
  void OnPointerClick(const eng::PointerEventData& d) override { record("click", d); }

  void hit() { note("hit"); }
  void hitInt(int v) { note("int " + std::to_string(v)); }
  void hitFloat(float v) { note("float " + std::to_string(v)); }
  void hitString(const std::string& v) { note("string " + v); }
  void touchMissing() { missing->name = "x"; }

  // Event bindings find methods by the names registered here, so a new method must be added to
  // this list before a test can bind it.
  static void Describe(eng::ScriptTypeBuilder<Probe>& t) {
    t.field("missing", &Probe::missing);
    t.method("hit", &Probe::hit);
    t.method("hitInt", &Probe::hitInt);
    t.method("hitFloat", &Probe::hitFloat);
    t.method("hitString", &Probe::hitString);
    t.method("touchMissing", &Probe::touchMissing);
  }

  void note(const std::string& what) {
    // An entry is the id, a space and the text: hitInt(3) on the probe "p" gives "p int 3".
    if (journal) journal->push_back(id + " " + what);
  }

 private:
  void record(const std::string& what, const eng::PointerEventData& d) {
    // Holds only the newest event; earlier ones survive just as journal lines.
    last = d;
    note(what);
  }
};

inline eng::Camera& addCamera(eng::World& w, eng::vec3 pos = {0, 0, -10}, float ortho = 5) {
  eng::GameObject& o = w.createObject("Main Camera");
  o.tag = "MainCamera";
  o.transform.setLocalPosition(pos);
  auto& cam = o.AddComponent<eng::Camera>();
  cam.orthographicSize = ortho;
  return cam;
}

inline eng::Canvas& addCanvas(eng::World& w, const std::string& name = "Canvas", int sortingOrder = 0) {
  // Created without a parent. A test that wants a nested canvas moves it under another object
  // afterwards.
  eng::GameObject& o = w.createObject(name);
  o.AddComponent<eng::RectTransform>();
  auto& c = o.AddComponent<eng::Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

// By default an element is 100 x 100 in the middle of its parent. Where the anchors are apart,
// size is added to the span between them: stretched over a parent 600 wide, a size of -40 gives
// 560, or 20 in from each side.
struct ElementSpec {
  eng::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  eng::vec2 position{0, 0}, size{100, 100};
};

// A UI element with an image under parent.
inline eng::RectTransform& addElement(eng::World& w, eng::GameObject& parent, const std::string& name,
                                      const ElementSpec& s = {}) {
  eng::GameObject& o = w.createObject(name, &parent);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.setAnchors(s.anchorMin, s.anchorMax);
  rt.setPivot(s.pivot);
  rt.setSizeDelta(s.size);
  rt.setAnchoredPosition(s.position);
  // addButton depends on this image, as it makes it the button's target graphic.
  o.AddComponent<eng::Image>();
  return rt;
}

inline eng::Button& addButton(eng::World& w, eng::GameObject& parent, const std::string& name,
                              const ElementSpec& s = {}) {
  eng::RectTransform& rt = addElement(w, parent, name, s);
  auto& b = rt.gameObject().AddComponent<eng::Button>();
  b.targetGraphic = rt.gameObject().GetComponent<eng::Image>();
  return b;
}

// A world object with a box collider (and a sprite on the given layer and order).
inline eng::GameObject& addBox(eng::World& w, const std::string& name, eng::vec3 pos, eng::vec2 size = {2, 2},
                               const std::string& layer = "Default", int order = 0) {
  // Has no parent, so pos is also its world position. Collider and sprite get the same size, so at
  // an unturned, unscaled box the clickable area matches the picture.
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(pos);
  o.AddComponent<eng::BoxCollider2D>(size);
  auto& sr = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::ofSize(name, size));
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return o;
}

// T can be Probe or a script derived from it; it needs the journal and id members.
template <class T>
T& addProbe(eng::GameObject& o, Journal& j, const std::string& id) {
  auto& p = o.AddComponent<T>();
  p.journal = &j;
  p.id = id;
  return p;
}

// The tolerance is absolute and applies to each component. A failure is reported at these lines,
// not at the caller, so loops should add a SCOPED_TRACE.
inline void expectNear(eng::vec3 a, eng::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void expectNear(eng::vec2 a, eng::vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace rt::test
