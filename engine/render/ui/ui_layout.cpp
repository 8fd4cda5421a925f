#include "engine/render/ui/ui_layout.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/rect_transform.h"

namespace eng::ui {

namespace {

bool isUi(const Component& c) {
  return dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Canvas*>(&c);
}

// Depth first, active or not, handing each element its parent's rectangle: one look at
// each component instead of a search up the parent chain per element. Root canvases were
// fitted before the walk; below a canvas, a canvas is a plain element.
void layoutTree(GameObject& o, const Rect& parentRect, bool underCanvas) {
  RectTransform* rt = nullptr;
  Canvas* canvas = nullptr;
  for (const auto& c : o.components()) {
    if (!rt && (rt = dynamic_cast<RectTransform*>(c.get()))) continue;
    if (!canvas) canvas = dynamic_cast<Canvas*>(c.get());
  }
  Rect mine;  // a plain object gives its children an empty rectangle
  if (canvas && !underCanvas) {
    mine = canvas->rect();
  } else if (rt) {
    rt->layoutIn(parentRect);
    mine = rt->rectIn(parentRect);
  }
  const bool below = underCanvas || canvas;
  for (Transform* ch : o.transform.children()) layoutTree(ch->gameObject(), mine, below);
}

// Sibling indices from the root down: sorting by them gives hierarchy order.
std::vector<int> hierarchyKey(const GameObject& o) {
  std::vector<int> key;
  for (const Transform* t = &o.transform; t; t = t->parent()) key.push_back(t->siblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

void UiLayout::componentAdded(Component& c) {
  if (!isUi(c)) return;
  tracked_.emplace_back(&c);
  shapeChanged_ = true;
}

void UiLayout::componentRemoving(const Component& c) {
  if (isUi(c)) shapeChanged_ = true;
}

void UiLayout::reparented(const GameObject& obj) {
  if (shapeChanged_) return;
  for (const Ref<Component>& r : tracked_)
    if (const Component* c = r.get(); c && c->transform().isChildOf(obj.transform)) {
      shapeChanged_ = true;
      return;
    }
}

void UiLayout::collectTrees() {
  std::erase_if(tracked_, [](const Ref<Component>& r) { return !r; });
  std::unordered_set<GameObject*> holders;
  for (const Ref<Component>& r : tracked_) holders.insert(&r.get()->gameObject());

  // A tree starts at a holder with no holder above it.
  std::vector<std::pair<std::vector<int>, GameObject*>> starts;
  for (GameObject* h : holders) {
    bool top = true;
    for (const Transform* p = h->transform.parent(); p && top; p = p->parent()) top = !holders.contains(&p->gameObject());
    if (top) starts.emplace_back(hierarchyKey(*h), h);
  }
  std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  trees_.clear();
  for (const auto& s : starts) trees_.emplace_back(s.second);

  rootCanvases_.clear();
  for (const Ref<Component>& r : tracked_)
    if (auto* c = dynamic_cast<Canvas*>(r.get()); c && c->isRootCanvas()) rootCanvases_.push_back({Ref<Canvas>(c), {}});
}

void UiLayout::layout() {
  const bool reshaped = shapeChanged_;
  if (reshaped) collectTrees();
  shapeChanged_ = false;
  bool walk = reshaped;
  for (Fitted& f : rootCanvases_) {
    Canvas* c = f.canvas.get();
    if (!c) continue;
    c->fit();
    const Rect area = c->rect();
    if (!(area == f.area)) walk = true;
    f.area = area;
  }
  if (!walk) return;
  ++walks_;
  for (const Ref<GameObject>& t : trees_)
    if (GameObject* o = t.get()) layoutTree(*o, Rect{}, false);
}

}  // namespace eng::ui
