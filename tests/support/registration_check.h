#pragma once
// Checks that scripts are known to scene files under their names, with their fields in
// declared order and the methods that bindings may call.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/registry.h"

namespace rt::test {

struct Registered {
  const char* script;
  std::vector<std::string> slots;  // "enabled", then the fields
  std::vector<std::string> methods;
};

inline void expectRegistered(std::initializer_list<Registered> table) {
  const eng::ScriptRegistry& r = rt::scriptRegistry();
  for (const Registered& e : table) {
    SCOPED_TRACE(e.script);
    const eng::ComponentKind* k = r.kind(e.script);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->slotNames(), e.slots);
    std::vector<std::string> methods;
    for (const eng::MethodInfo& m : k->script->methods()) methods.push_back(m.name);
    EXPECT_EQ(methods, e.methods);
  }
}

}  // namespace rt::test
