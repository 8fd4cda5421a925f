// The script registry: classes by name, their scene-file slots, and names that clash.
#include <gtest/gtest.h>

#include "tests/engine/assets/scene_fixture.h"

using namespace eng;

namespace clash {

// A script class that calls itself "Camera", like the engine component.
class Camera : public eng::Script {
  RT_SCRIPT(Camera)
};

}  // namespace clash

TEST(ScriptRegistryTest, FindsClassesByNameWithEnabledAndEveryFieldInDeclaredOrder) {
  const ScriptRegistry& r = rt::test::testRegistry();
  EXPECT_EQ(r.find("Holder"), &rt::test::Holder::StaticType());
  EXPECT_EQ(r.find("Nobody"), nullptr);
  const ComponentKind* k = r.kind("Holder");
  ASSERT_NE(k, nullptr);
  std::vector<std::string> expected = {"enabled"};
  for (const FieldInfo& f : rt::test::Holder::StaticType().fields()) expected.push_back(f.name);
  EXPECT_EQ(k->slotNames(), expected);
  EXPECT_EQ(k->create()->typeName(), "Holder");
}

TEST(ScriptRegistryTest, RefusesASecondClassOfTheSameNameOrAnEngineComponentsName) {
  ScriptRegistry r;
  r.add<rt::test::Holder>();
  EXPECT_THROW(r.add<rt::test::Holder>(), std::logic_error);
  EXPECT_THROW(r.add<clash::Camera>(), std::logic_error);
  EXPECT_EQ(r.names(), (std::vector<std::string>{"TweenAnimation", "Holder"})) << "the engine's scripts come first";
}
