// Small self-removing objects: Movement drifts left and is removed past x = -15; ToDestroy
// removes its object one second after it starts.
#include <gtest/gtest.h>

#include "game/scenery/Movement.h"
#include "game/scenery/ToDestroy.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

constexpr float kStep = 6 * eng::World::kHeadlessDt;  // one frame at 6 units a second

template <class S>
eng::Ref<eng::GameObject> addWith(eng::World& w, const char* name, eng::vec3 at) {
  eng::GameObject* o = nullptr;
  w.build([&] {
    o = &w.createObject(name);
    o->transform.setPosition(at);
    o->AddComponent<S>();
  });
  return o->ref();
}

// Reads an object's place after the updates, before the removals at the end of the frame.
struct Watch : eng::Script {
  RT_SCRIPT(Watch)
 public:
  eng::Ref<eng::GameObject> bird;
  eng::vec3* out = nullptr;
  void LateUpdate() override { *out = bird->transform.position(); }
};

}  // namespace

TEST(Movement, DriftsLeftTowardsMinusSixteenAndIsRemovedPastMinusFifteen) {
  struct Case {
    const char* what;
    eng::vec3 start;
    int frames;
    eng::vec3 expected;  // where it is after those frames (if still there)
    bool removed;
  };
  const Case cases[] = {
      {"one frame", {0, 2, 0}, 1, {-kStep, 2, 0}, false},
      {"a second keeps the height", {3, -1.5f, 0}, 60, {3 - 60 * kStep, -1.5f, 0}, false},
      {"just right of the line", {-14.95f, 0, 0}, 1, {-14.95f - kStep, 0, 0}, false},
      {"past the line: gone after its first frame", {-15.5f, 1, 0}, 1, {}, true},
      {"crosses the line, gone a frame later", {-14.95f, 0, 0}, 2, {}, true},
      {"left of the goal: removed", {-20, 0, 0}, 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld gw;
    eng::Ref<eng::GameObject> o = addWith<Movement>(gw.world(), "Bird", c.start);
    gw.frames(c.frames);
    EXPECT_EQ(!o, c.removed);
    if (o) {
      const eng::vec3 p = o->transform.position();
      EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
      EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
  }
}

TEST(Movement, MovesOnDuringItsLastFrameAndHeadsForDepthZero) {
  GameWorld gw;
  eng::Ref<eng::GameObject> o = addWith<Movement>(gw.world(), "Bird", {-15.5f, 1, 0});
  eng::Ref<eng::GameObject> deep = addWith<Movement>(gw.world(), "Deep", {0, 0, 8});
  eng::vec3 lastSeen{};
  gw->build([&] {
    auto& w = gw->createObject("Watch").AddComponent<Watch>();
    w.bird = o;
    w.out = &lastSeen;
  });
  gw.frames(1);
  EXPECT_FALSE(o);
  EXPECT_NEAR(lastSeen.x, -15.5f - kStep, 1e-4f) << "moved on towards -16 in the frame it was removed";
  // The straight line to (-16, y, 0) also pulls the depth in.
  const eng::vec3 p = deep->transform.position();
  EXPECT_NEAR(glm::length(p - eng::vec3(0, 0, 8)), kStep, 1e-4f);
  EXPECT_LT(p.z, 8);
}

TEST(ToDestroy, RemovesItsObjectOneGameSecondAfterStart) {
  GameWorld gw;
  eng::Ref<eng::GameObject> o = addWith<ToDestroy>(gw.world(), "Puff", {0, 0, 0});
  gw.frames(59);
  EXPECT_TRUE(o);
  gw.frames(2);
  EXPECT_FALSE(o);

  // Paused time does not count.
  eng::Ref<eng::GameObject> p = addWith<ToDestroy>(gw.world(), "Puff2", {0, 0, 0});
  gw.frames(1);
  gw->time().setTimeScale(0);
  gw.seconds(3);
  EXPECT_TRUE(p);
  gw->time().setTimeScale(1);
  gw.seconds(1.05);
  EXPECT_FALSE(p);
}
