#pragma once
// Small pieces the menu fixtures share: a picture that never takes a tap (hands, locks,
// panels, looks), and lookup of fixture objects by name.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "engine/tween/tweens.h"
#include "game/game.h"
#include "engine/render/ui/image.h"
#include "game/scenes/SceneKit.h"

namespace rt::test {

// A hidden or shown picture on `parent` that lets taps through to what lies under it.
inline eng::GameObject& decoration(eng::World& w, eng::GameObject& parent, const std::string& name, eng::vec2 pos,
                                   bool shown) {
  eng::Image& img = addImage(w, parent, name, name, pos, {120, 120});
  img.raycastTarget = false;
  img.gameObject().SetActive(shown);
  return img.gameObject();
}

// A full-canvas group that holds other UI elements and takes no taps itself.
inline eng::GameObject& group(eng::World& w, eng::GameObject& parent, const std::string& name, bool shown) {
  eng::Image& img = addFullImage(w, parent, name, name);
  img.gameObject().SetActive(shown);
  return img.gameObject();
}

// The object of the running scene with this name, shown or hidden.
inline eng::GameObject& objectNamed(eng::World& w, const std::string& name) {
  eng::GameObject* o = w.findAny(name);
  if (!o) throw std::runtime_error("the scene has no object named " + name);
  return *o;
}

// A never-ending tween on an object that survives scene loads: only killing all tweens
// stops it, so it shows whether a scene change killed them.
inline eng::Tween persistentTween(eng::World& w) {
  eng::GameObject& o = w.createObject("PersistentPulse");
  w.dontDestroyOnLoad(o);
  return eng::DOScale(o.transform, 1.2f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
}

// What a script class registers for scene files, delayed calls and buttons, in order.
inline std::vector<std::string> fieldNames(const eng::ScriptType& t) {
  std::vector<std::string> out;
  for (const auto& f : t.fields()) out.push_back(f.name);
  return out;
}
inline std::vector<std::string> methodNames(const eng::ScriptType& t) {
  std::vector<std::string> out;
  for (const auto& m : t.methods()) out.push_back(m.name);
  return out;
}

// The game's build list with some scenes replaced by fixtures of the same index.
inline std::vector<eng::SceneEntry> buildListWith(const std::vector<eng::SceneEntry>& fixtures) {
  std::vector<eng::SceneEntry> list = rt::buildList();
  for (const eng::SceneEntry& f : fixtures)
    for (eng::SceneEntry& e : list)
      if (e.index == f.index) e = f;
  return list;
}

}  // namespace rt::test
