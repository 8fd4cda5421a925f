#pragma once
// Small builders shared by the menu fixtures: texts, sliders and a scene list that puts a
// fixture scene in place of some of the game's scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"
#include "game/game.h"

namespace rt::test {

inline eng::Text& addText(eng::World& w, eng::GameObject& parent, const std::string& name, eng::vec2 pos) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.setLayer(5);
  auto& rect = o.AddComponent<eng::RectTransform>();
  rect.setSizeDelta({900, 80});
  rect.setAnchoredPosition(pos);
  auto& t = o.AddComponent<eng::Text>();
  t.raycastTarget = false;
  return t;
}

// A slider from 0 to 10 that starts at 5.
inline eng::Slider& addSlider(eng::World& w, eng::GameObject& parent, const std::string& name, eng::vec2 pos) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.setLayer(5);
  auto& rect = o.AddComponent<eng::RectTransform>();
  rect.setSizeDelta({500, 60});
  rect.setAnchoredPosition(pos);
  auto& s = o.AddComponent<eng::Slider>();
  s.setMaxValue(10);
  s.SetValueWithoutNotify(5);
  return s;
}

// The game's scene list with `build` in place of the scenes at `indices`.
inline std::vector<eng::SceneEntry> listWith(const std::vector<int>& indices, const eng::SceneBuilder& build) {
  std::vector<eng::SceneEntry> list = rt::buildList();
  for (eng::SceneEntry& e : list)
    for (int i : indices)
      if (e.index == i) e.build = build;
  return list;
}

}  // namespace rt::test
