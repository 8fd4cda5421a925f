// LineController: a line through a list of objects, set up at start (0.8 wide at the first
// point, 0.5 at the last) and following them every frame.
#include <gtest/gtest.h>

#include "game/scenery/LineController.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

using Points = eng::List<eng::Ref<eng::GameObject>>;

struct Fixture {
  LineController* ctl = nullptr;
  eng::LineRenderer* line = nullptr;
  Points pins;  // the scene's points2: "A" at the root, "B" under a moved parent, "C"

  explicit Fixture(eng::World& w) {
    w.build([&] {
      eng::GameObject& a = w.createObject("A");
      a.transform.setPosition({1, 2, 0});
      eng::GameObject& holder = w.createObject("Holder");
      holder.transform.setPosition({10, 0, 0});
      eng::GameObject& b = w.createObject("B", &holder);
      b.transform.setLocalPosition({0, -3, 0});
      eng::GameObject& c = w.createObject("C");
      c.transform.setPosition({-4, 5, 1});
      pins = {a.ref(), b.ref(), c.ref()};
      eng::GameObject& o = w.createObject("Line");
      line = &o.AddComponent<eng::LineRenderer>();
      ctl = &o.AddComponent<LineController>();
      ctl->lr = eng::Ref<eng::LineRenderer>(line);
      ctl->points2 = pins;
    });
  }
  std::vector<eng::vec3> drawn() const { return line->positions; }
};

std::vector<eng::vec3> worldPositions(const Points& ps) {
  std::vector<eng::vec3> out;
  for (const auto& p : ps) out.push_back(p->transform.position());
  return out;
}

}  // namespace

TEST(LineController, AtStartFollowsItsScenePointsWithTheirWidths) {
  GameWorld gw;
  Fixture f(gw.world());
  gw.frames(1);
  EXPECT_TRUE(f.ctl->isSet());
  EXPECT_EQ(f.line->positionCount(), 3);
  EXPECT_FLOAT_EQ(f.line->startWidth, 0.8f);
  EXPECT_FLOAT_EQ(f.line->endWidth, 0.5f);
  EXPECT_EQ(f.drawn(), (std::vector<eng::vec3>{{1, 2, 0}, {10, -3, 0}, {-4, 5, 1}})) << "world positions";

  // Moving the points (or a parent of one) moves the line in the next frame.
  f.pins[0]->transform.setPosition({0, 0, 0});
  gw->find("Holder")->transform.setPosition({20, 1, 0});
  gw.frames(1);
  EXPECT_EQ(f.drawn(), (std::vector<eng::vec3>{{0, 0, 0}, {20, -2, 0}, {-4, 5, 1}}));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST(LineController, SetUpLinesBeforeStartDoesNothing) {
  GameWorld gw;
  Fixture f(gw.world());
  f.line->setPositionCount(5);
  f.line->startWidth = f.line->endWidth = 0.1f;
  f.ctl->SetUpLines({f.pins[2]});
  EXPECT_FALSE(f.ctl->isSet());
  EXPECT_EQ(f.line->positionCount(), 5);
  EXPECT_FLOAT_EQ(f.line->startWidth, 0.1f);
  EXPECT_TRUE(f.ctl->followed().empty());

  gw.frames(1);  // start sets the line up with the scene's points
  EXPECT_EQ(f.drawn(), worldPositions(f.pins));
}

TEST(LineController, SetUpLinesAfterStartSwitchesToTheNewPoints) {
  GameWorld gw;
  Fixture f(gw.world());
  gw.frames(1);
  const Points two = {f.pins[2], f.pins[0]};
  f.ctl->SetUpLines(two);
  EXPECT_EQ(f.line->positionCount(), 2);
  gw.frames(1);
  EXPECT_EQ(f.drawn(), worldPositions(two));

  f.ctl->SetUpLines({});
  gw.frames(1);
  EXPECT_EQ(f.line->positionCount(), 0);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST(LineController, ADestroyedPointStopsTheLineWhereItIs) {
  GameWorld gw;
  Fixture f(gw.world());
  gw.frames(1);
  const std::vector<eng::vec3> before = f.drawn();
  gw->destroy(*f.pins[1]);
  f.pins[0]->transform.setPosition({7, 7, 0});
  gw.frames(2);
  // Point 0 still follows; the missing point 1 ends the step with one log line a frame.
  EXPECT_EQ(f.line->GetPosition(0), eng::vec3(7, 7, 0));
  EXPECT_EQ(f.line->GetPosition(1), before[1]);
  EXPECT_EQ(f.line->GetPosition(2), before[2]);
  EXPECT_TRUE(gw->log().containsPart("LineController"));
}
