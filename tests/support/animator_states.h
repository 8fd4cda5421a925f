// An animator controller of named one-second looping states with no tracks, for fixtures
// whose scripts only switch states by name (rotors, tyres, thieves).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/animator_controller.h"

namespace rt::test {

inline eng::AnimatorControllerRef namedStates(const std::vector<std::string>& names) {
  auto c = std::make_shared<eng::AnimatorController>();
  for (const std::string& n : names) {
    eng::AnimatorState s;
    s.name = n;
    s.clip.length = 1;
    s.clip.loop = true;
    c->states.push_back(s);
  }
  return c;
}

}  // namespace rt::test
