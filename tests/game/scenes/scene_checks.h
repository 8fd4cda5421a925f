#pragma once
// Checks of a loaded shipped scene: the scripts in it and whether a field a script follows
// was left empty by the scene file.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "engine/render/material.h"
#include "tests/support/game_world.h"

namespace rt::test {

// Every script of the running scene, on active objects or not.
inline std::vector<eng::Script*> scriptsOf(GameWorld& gw) {
  std::vector<eng::Script*> out;
  for (eng::GameObject* o : gw->allObjects())
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<eng::Script*>(c.get())) out.push_back(s);
  return out;
}

// What is wrong with one field of a script as the scene left it: "" when it is set.
inline std::string unsetField(eng::Script& s, const eng::FieldInfo& f) {
  void* at = f.address(s);
  if (f.targets) {
    const std::vector<eng::Object*> targets = f.targets(at);
    if (targets.empty()) return "an empty list";
    for (size_t i = 0; i < targets.size(); ++i)
      if (!targets[i]) return "no target" + (f.isList ? " at entry " + std::to_string(i) : std::string());
    return {};
  }
  auto clipsSet = [](const eng::List<eng::ClipRef>& l) {
    if (l.count() == 0) return false;
    for (const eng::ClipRef& c : l)
      if (!c) return false;
    return true;
  };
  if (f.type == typeid(eng::ClipRef)) return *static_cast<eng::ClipRef*>(at) ? "" : "no clip";
  if (f.type == typeid(eng::SpriteRef)) return *static_cast<eng::SpriteRef*>(at) ? "" : "no sprite";
  if (f.type == typeid(eng::List<eng::ClipRef>))
    return clipsSet(*static_cast<eng::List<eng::ClipRef>*>(at)) ? "" : "an empty clip list";
  if (f.type == typeid(eng::List<eng::Material>))
    return static_cast<eng::List<eng::Material>*>(at)->count() > 0 ? "" : "no materials";
  return {};
}

}  // namespace rt::test
