/*
 * Keeps sorted lists of what can be drawn and answers the drawer's queries from them. Drawables
 * that come or go wait in incoming_ and gone_ until settle() merges them into entries_, which
 * drawables() asks for before it walks; cameras, canvases and selectables are put in or taken out
 * at once. Each settled drawable carries its index in entries_, so a change of activity or
 * transform reaches its entry without a search. That index holds only while reindex() follows each
 * reordering or removal.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/selectable.h"

namespace eng {

namespace {

// Members kept in creation order: a component added to an older object goes before those of
// younger objects.
template <class M>
void insertInOrder(std::vector<M>& list, M m) {
  // Sorted by the object's creation number, then the component's: a second camera on object 3 goes
  // before one on object 7, though it was added later.
  auto at = std::upper_bound(list.begin(), list.end(), m, [](const M& a, const M& b) {
    return std::tie(a.object, a.number) < std::tie(b.object, b.number);
  });
  list.insert(at, m);
}

template <class M>
void eraseComponent(std::vector<M>& list, const Component* c) {
  std::erase_if(list, [&](const M& m) { return m.component == c; });
}

bool taking(const Behaviour& b) { return b.enabled() && b.gameObject().activeInHierarchy(); }

// Sibling indices from the root down: sorted, these give the hierarchy's depth-first order.
std::vector<int> placeOf(const Transform& t) {
  // A root at index 1 gives {1} and its third child {1, 2}. Vectors compare element by element and
  // a prefix comes first, so a parent sorts before its children and both before root {2}.
  std::vector<int> out;
  for (const Transform* p = &t; p; p = p->parent()) out.push_back(p->siblingIndex());
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

// The component number differs for each component added, so no two entries tie and a plain
// std::sort gives one definite order.
bool DrawList::Key::operator<(const Key& o) const {
  return std::tie(rank, order, object, component) < std::tie(o.rank, o.order, o.object, o.component);
}

DrawList::Key DrawList::keyOf(const Drawable& d, uint64_t component) const {
  return {d.sortingLayerID(), d.sortingOrder, d.gameObject().creationNumber(), component};
}

void DrawList::add(Component& c) {
  const uint64_t number = ++added_;
  const uint64_t object = c.gameObject().creationNumber();
  if (auto* d = dynamic_cast<Drawable*>(&c)) {
    // A new drawable may sit where one that went was: let that one go first.
    if (!gone_.empty()) settle();
    Entry e;
    e.drawable = d;
    e.transform = &d->transform();
    d->transform().tellWhenMoved();
    // Marks the drawable as not in entries_ yet; reindex() gives it a real index once settle() has
    // merged it.
    d->listIndex_ = -1;
    // The exact type is compared, so a class derived from SpriteRenderer or MeshRenderer falls to
    // Rect, where localRect() itself is compared: the shortcuts look only at the fields known for
    // the two base kinds.
    e.shape = d->drawsOutsideRect()                        ? Shape::Own
              : typeid(*d) == typeid(SpriteRenderer) ? Shape::Sprite
              : typeid(*d) == typeid(MeshRenderer)   ? Shape::Mesh
                                                     : Shape::Rect;
    e.key = keyOf(*d, number);
    e.layer = d->sortingLayerName;
    incoming_.push_back(std::move(e));
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    insertInOrder(cameras_, Member<Camera>{cam, object, number});
  } else if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
    insertInOrder(canvases_, Member<Canvas>{canvas, object, number});
  } else if (auto* s = dynamic_cast<Selectable*>(&c)) {
    insertInOrder(selectables_, Member<Selectable>{s, object, number});
  }
}

void DrawList::remove(Component& c) {
  if (auto* d = dynamic_cast<Drawable*>(&c)) {
    // Only the address is noted here, and one later pass in settle() erases the whole group that
    // went. The dynamic_cast above needs the component still alive, so this must be called before
    // it is destroyed.
    gone_.push_back(d);
    return;
  }
  eraseComponent(cameras_, &c);
  eraseComponent(canvases_, &c);
  eraseComponent(selectables_, &c);
}

void DrawList::removeObject(GameObject& o) {
  for (const auto& c : o.components()) remove(*c);
}

void DrawList::takingChanged(Drawable& d) {
  const auto i = static_cast<size_t>(d.listIndex_);
  if (d.listIndex_ >= 0 && i < entries_.size() && entries_[i].drawable == &d) entries_[i].taking = taking(d);
  // One not sorted in yet is looked at when it is.
}

void DrawList::objectChanged(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* d = dynamic_cast<Drawable*>(c.get())) takingChanged(*d);
}

void DrawList::objectMoved(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* d = dynamic_cast<Drawable*>(c.get())) {
      const auto i = static_cast<size_t>(d->listIndex_);
      // Only drops the kept box; meets() makes it again when next asked. An entry still in
      // incoming_ needs nothing, as it starts without a box.
      if (d->listIndex_ >= 0 && i < entries_.size() && entries_[i].drawable == d) entries_[i].kept = false;
    }
}

void DrawList::reindex() {
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i].drawable->listIndex_ = static_cast<int>(i);
}

void DrawList::settle() {
  if (!gone_.empty()) {
    std::sort(gone_.begin(), gone_.end());
    // Compares addresses without following them, since the drawables may be destroyed by now. For
    // the same reason this comes before the steps below that read through e.drawable.
    auto isGone = [&](const Entry& e) { return std::binary_search(gone_.begin(), gone_.end(), e.drawable); };
    std::erase_if(entries_, isGone);  // keeps the order of the rest
    std::erase_if(incoming_, isGone);
    gone_.clear();
    // With newcomers waiting, the reindex after the merge does this instead.
    if (incoming_.empty()) reindex();
  }
  if (!incoming_.empty()) {
    std::sort(incoming_.begin(), incoming_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    const auto kept = static_cast<std::ptrdiff_t>(entries_.size());
    for (Entry& e : incoming_) {
      // Read now rather than in add(), because takingChanged() passes over drawables that have no
      // index yet.
      e.taking = taking(*e.drawable);
      entries_.push_back(std::move(e));
    }
    incoming_.clear();
    // Both halves are sorted by key already, so merging them is enough.
    std::inplace_merge(entries_.begin(), entries_.begin() + kept, entries_.end(),
                       [](const Entry& a, const Entry& b) { return a.key < b.key; });
    reindex();
    ++sorts_;
  }
}

// Tells whether the drawable's world box meets the view, making the box again only when its
// transform or rectangle changed. Boxes that just touch the view's edge count as meeting it.
bool DrawList::meets(Entry& e, const ViewBox& view) const {
  const Drawable& d = *e.drawable;
  vec2 mn, mx;
  if (e.shape == Shape::Own) {
    const Bounds b = d.drawnBounds();
    if (b.isEmpty()) return false;
    mn = vec2(b.min());
    mx = vec2(b.max());
  } else {
    // Whether the drawn rectangle is the one the box was kept for, told without computing it
    // where the kind of drawable allows.
    bool same = e.kept;
    if (same && e.shape == Shape::Sprite) {
      const auto& s = static_cast<const SpriteRenderer&>(d);
      same = s.sprite == e.sprite && s.flipX == e.flipX && s.flipY == e.flipY;
    } else if (same && e.shape == Shape::Mesh) {
      const auto& m = static_cast<const MeshRenderer&>(d);
      same = m.size == e.size && m.pivot == e.pivot;
    } else if (same) {
      same = d.localRect() == e.rect;
    }
    const Transform& t = *e.transform;
    if (!same) {
      e.rect = d.localRect();
      if (e.shape == Shape::Sprite) {
        const auto& s = static_cast<const SpriteRenderer&>(d);
        e.sprite = s.sprite;
        e.flipX = s.flipX;
        e.flipY = s.flipY;
      } else if (e.shape == Shape::Mesh) {
        const auto& m = static_cast<const MeshRenderer&>(d);
        e.size = m.size;
        e.pivot = m.pivot;
      }
      const Bounds b = boundsOfLocalRect(t.localToWorld(), e.rect);
      e.min = vec2(b.min());
      e.max = vec2(b.max());
      e.kept = true;
    }
    // Tested after the box is kept, so an empty rectangle is not worked out again on each walk.
    if (e.rect.width == 0 || e.rect.height == 0) return false;  // draws nothing
    mn = e.min;
    mx = e.max;
  }
  // Written so that a box with a NaN in it is drawn.
  return !(mx.x < view.min.x || mn.x > view.max.x || mx.y < view.min.y || mn.y > view.max.y);
}

void DrawList::drawables(const ViewBox* view, std::vector<Drawable*>& out) {
  settle();
  // The first pass collects and checks the keys. If a collected drawable's order or layer changed,
  // all keys are taken afresh and sorted, and the second pass collects again in the new order; its
  // keys then match, so it returns.
  for (int pass = 0; pass < 2; ++pass) {
    out.clear();
    bool moved = false;
    for (Entry& e : entries_) {
      Drawable& d = *e.drawable;
      if (!e.taking || (view && !meets(e, *view))) continue;
      // What is drawn must be in order by its present fields; the others are looked at again
      // when they come into view.
      if (d.sortingOrder != e.key.order || d.sortingLayerName != e.layer) moved = true;
      out.push_back(&d);
    }
    if (!moved) return;
    for (Entry& e : entries_) {
      // The component number is carried over from the old key, as the drawable itself does not
      // supply it.
      e.key = keyOf(*e.drawable, e.key.component);
      e.layer = e.drawable->sortingLayerName;
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    reindex();
    ++sorts_;
  }
}

void DrawList::cameras(std::vector<Camera*>& out) const {
  out.clear();
  for (const auto& m : cameras_)
    if (taking(*m.component)) out.push_back(m.component);
  // Stable, so cameras of equal depth stay in creation order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera* DrawList::mainCamera() const {
  for (const auto& m : cameras_) {
    const GameObject& o = m.component->gameObject();
    // An object's first camera stands for it, enabled or not.
    if (o.tag == "MainCamera" && o.activeInHierarchy() && o.findComponent<Camera>() == m.component)
      if (m.component->enabled()) return m.component;
  }
  return nullptr;
}

void DrawList::canvases(std::vector<Canvas*>& out) const {
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (const auto& m : canvases_) {
    Canvas& c = *m.component;
    // An object's first canvas stands for it; a canvas below another is a part of that one.
    if (taking(c) && c.gameObject().findComponent<Canvas>() == &c && c.isRootCanvas())
      found.emplace_back(placeOf(c.transform()), &c);
  }
  // Hierarchy order first; the stable sort by sortingOrder below then leaves equal canvases in
  // that order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (const auto& [place, c] : found) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void DrawList::selectables(std::vector<Selectable*>& out) const {
  out.clear();
  // Unlike the cameras and canvases, a disabled selectable is listed too.
  for (const auto& m : selectables_)
    if (m.component->gameObject().activeInHierarchy()) out.push_back(m.component);
}

bool DrawList::viewOf(const mat4& m, const Rect& pixels, ViewBox& box) {
  // Screen x and y must come from world x and y alone (an orthographic camera turned only
  // about its view axis).
  constexpr float kFlat = 1e-6f;
  // Column 2 is what world z adds to screen x and y. If it adds anything, a box in x and y alone
  // cannot tell what is visible.
  if (std::abs(m[2][0]) > kFlat || std::abs(m[2][1]) > kFlat) return false;
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];  // screen = [a b; c d] world + t
  const float det = a * d - b * c;
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  constexpr float kMargin = 2;  // screen pixels
  const vec2 t(m[3][0], m[3][1]);
  vec2 mn(1e30f), mx(-1e30f);
  for (const vec2 s : {vec2(pixels.x - kMargin, pixels.y - kMargin), vec2(pixels.xMax() + kMargin, pixels.y - kMargin),
                       vec2(pixels.x - kMargin, pixels.yMax() + kMargin),
                       vec2(pixels.xMax() + kMargin, pixels.yMax() + kMargin)}) {
    const vec2 q = s - t;
    // The inverse of the 2x2 matrix applied to a screen corner. With a = d = 100, b = c = 0, t =
    // (400, 300) and an 800 by 600 viewport at 0, the corner (-2, -2) gives (-4.02, -3.02) and the
    // opposite one (4.02, 3.02). All four corners are taken because a turned camera's view is a
    // tilted rectangle, and the box must enclose it.
    const vec2 w((d * q.x - b * q.y) / det, (a * q.y - c * q.x) / det);
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  if (!std::isfinite(mn.x) || !std::isfinite(mn.y) || !std::isfinite(mx.x) || !std::isfinite(mx.y)) return false;
  box = {mn, mx};
  return true;
}

}  // namespace eng
