// Every kind of tween: where it is half-way through (linear ease) and where it ends.
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace rt::test {
namespace {

using eng::vec3;
using eng::vec4;

// A component whose colour sits inside a member, like a renderer's material.
struct Painted : eng::ComponentOf<Painted> {
  struct Material {
    eng::Color color = eng::Color::white();
  } material;
};

// The objects every case works on. `child` sits at local (1, 2, 3) under `parent` at
// (10, 0, 0), so its world position is (11, 2, 3); `spun` is a child of `turned`, which is
// rotated 30 degrees about z.
struct Scene {
  eng::GameObject* parent;
  eng::GameObject* child;
  eng::GameObject* turned;
  eng::GameObject* spun;
  Tinted* tint;
  Painted* paint;
  Lens* lens;
  // The number tweens write this through a reference, so the Scene must outlive them.
  float number = 0;
};

vec4 colorOf(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

// start launches a one-second tween, read fetches the property it drives, and mid and end are what
// read should give after 0.5 s and 1 s. Values are widened to vec4 so that one test body can
// compare positions, angles, colours and single numbers; unused parts are 0 on both sides.
struct KindCase {
  std::string name;
  std::function<eng::Tween(Scene&)> start;
  std::function<vec4(Scene&)> read;
  vec4 mid, end;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

vec4 worldPos(Scene& s) { return vec4(s.child->transform.position(), 0); }
vec4 localPos(Scene& s) { return vec4(s.child->transform.localPosition, 0); }
vec4 scale(Scene& s) { return vec4(s.child->transform.localScale, 0); }

// The lambdas outlive this function, so those that use tf copy it with [=]; a reference to it
// would dangle by the time a case runs. The durations are all 1 s, which the fixed sample times in
// the test depend on. Single-axis cases list the other axes too, so a tween that disturbs them
// fails: MoveX must end at (13, 2, 3).
std::vector<KindCase> kindCases() {
  using T = eng::Transform;
  auto tf = [](Scene& s) -> T& { return s.child->transform; };
  return {
      {"Move", [=](Scene& s) { return eng::DOMove(tf(s), {21, 4, 3}, 1); }, worldPos, {16, 3, 3, 0}, {21, 4, 3, 0}},
      {"LocalMove", [=](Scene& s) { return eng::DOLocalMove(tf(s), {3, 4, 5}, 1); }, localPos, {2, 3, 4, 0},
       {3, 4, 5, 0}},
      {"MoveX", [=](Scene& s) { return eng::DOMoveX(tf(s), 13, 1); }, worldPos, {12, 2, 3, 0}, {13, 2, 3, 0}},
      {"MoveY", [=](Scene& s) { return eng::DOMoveY(tf(s), 6, 1); }, worldPos, {11, 4, 3, 0}, {11, 6, 3, 0}},
      {"MoveZ", [=](Scene& s) { return eng::DOMoveZ(tf(s), -1, 1); }, worldPos, {11, 2, 1, 0}, {11, 2, -1, 0}},
      {"LocalMoveX", [=](Scene& s) { return eng::DOLocalMoveX(tf(s), 5, 1); }, localPos, {3, 2, 3, 0},
       {5, 2, 3, 0}},
      {"LocalMoveY", [=](Scene& s) { return eng::DOLocalMoveY(tf(s), 6, 1); }, localPos, {1, 4, 3, 0},
       {1, 6, 3, 0}},
      {"LocalMoveZ", [=](Scene& s) { return eng::DOLocalMoveZ(tf(s), 7, 1); }, localPos, {1, 2, 5, 0},
       {1, 2, 7, 0}},
      {"ScaleUniform", [=](Scene& s) { return eng::DOScale(tf(s), 3.0f, 1); }, scale, {2, 2, 2, 0}, {3, 3, 3, 0}},
      {"ScaleVector", [=](Scene& s) { return eng::DOScale(tf(s), vec3(3, 1, 5), 1); }, scale, {2, 1, 3, 0},
       {3, 1, 5, 0}},
      {"ScaleX", [=](Scene& s) { return eng::DOScaleX(tf(s), 3, 1); }, scale, {2, 1, 1, 0}, {3, 1, 1, 0}},
      {"ScaleY", [=](Scene& s) { return eng::DOScaleY(tf(s), 3, 1); }, scale, {1, 2, 1, 0}, {1, 3, 1, 0}},
      {"ScaleZ", [=](Scene& s) { return eng::DOScaleZ(tf(s), 3, 1); }, scale, {1, 1, 2, 0}, {1, 1, 3, 0}},
      {"LocalRotate", [=](Scene& s) { return eng::DOLocalRotate(tf(s), {0, 0, 90}, 1); },
       [](Scene& s) { return vec4(s.child->transform.localEulerAngles(), 0); }, {0, 0, 45, 0}, {0, 0, 90, 0}},
      // World rotation of a child of a turned parent: from 30 to 90 degrees in the world.
      {"Rotate", [](Scene& s) { return eng::DORotate(s.spun->transform, {0, 0, 90}, 1); },
       [](Scene& s) { return vec4(s.spun->transform.eulerAngles(), 0); }, {0, 0, 60, 0}, {0, 0, 90, 0}},
      {"ColorOfComponent", [](Scene& s) { return eng::DOColor(*s.tint, eng::Color(0, 0.5f, 1, 0), 1); },
       [](Scene& s) { return colorOf(s.tint->color); }, {0.5f, 0.75f, 1, 0.5f}, {0, 0.5f, 1, 0}},
      {"ColorOfProperty",
       [](Scene& s) { return eng::DOColor(s.paint->material.color, *s.paint, eng::Color(0, 0.5f, 1, 0), 1); },
       [](Scene& s) { return colorOf(s.paint->material.color); }, {0.5f, 0.75f, 1, 0.5f}, {0, 0.5f, 1, 0}},
      {"FadeOfComponent", [](Scene& s) { return eng::DOFade(*s.tint, 0, 1); },
       [](Scene& s) { return colorOf(s.tint->color); }, {1, 1, 1, 0.5f}, {1, 1, 1, 0}},
      {"FadeOfProperty", [](Scene& s) { return eng::DOFade(s.paint->material.color, *s.paint, 0, 1); },
       [](Scene& s) { return colorOf(s.paint->material.color); }, {1, 1, 1, 0.5f}, {1, 1, 1, 0}},
      {"OrthoSize", [](Scene& s) { return eng::DOOrthoSize(*s.lens, 7, 1); },
       [](Scene& s) { return vec4(s.lens->orthographicSize, 0, 0, 0); }, {6, 0, 0, 0}, {7, 0, 0, 0}},
      {"NumberWithOwner", [](Scene& s) { return eng::DOTo(s.number, *s.child, 10, 1); },
       [](Scene& s) { return vec4(s.number, 0, 0, 0); }, {5, 0, 0, 0}, {10, 0, 0, 0}},
      {"NumberThroughFunctions",
       [](Scene& s) {
         // Only the world is passed, not an owner, and both functions hold s by reference, so the
         // test itself must keep s alive.
         return eng::DOTo(s.child->world(), [&s] { return s.number; }, [&s](float v) { s.number = v; }, 10, 1);
       },
       [](Scene& s) { return vec4(s.number, 0, 0, 0); }, {5, 0, 0, 0}, {10, 0, 0, 0}},
      // One hop of height 2: half-way it is 2 above the straight line between the ends.
      {"Jump", [=](Scene& s) { return eng::DOJump(tf(s), {21, 2, 3}, 2, 1, 1); }, worldPos, {16, 4, 3, 0},
       {21, 2, 3, 0}},
      // Two hops: half-way it is between them, on the line.
      {"LocalJump", [=](Scene& s) { return eng::DOLocalJump(tf(s), {5, 2, 3}, 1, 2, 1); }, localPos,
       {3, 2, 3, 0}, {5, 2, 3, 0}},
  };
}

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Parents come before their children because make needs the parent. It sets the local position,
  // which puts the child at 10 + 1 = 11 in world x.
  Scene scene() {
    Scene s{};
    s.parent = &make("Parent", {10, 0, 0});
    s.child = &make("Child", {1, 2, 3}, s.parent);
    s.turned = &make("Turned");
    s.turned->transform.setLocalEulerAngles({0, 0, 30});
    s.spun = &make("Spun", {}, s.turned);
    s.tint = &s.child->AddComponent<Tinted>();
    s.paint = &s.child->AddComponent<Painted>();
    s.lens = &s.child->AddComponent<Lens>();
    return s;
  }
};

TEST_P(TweenKinds, IsHalfWayAtHalfTimeAndEndsOnItsValue) {
  const KindCase& c = GetParam();
  Scene s = scene();
  // Apart from the hop in Jump, mid is the plain average of start and end, which needs a linear
  // ease: Move goes from x = 11 to 21 and should read 16, where the default ease would give 11 +
  // 10 * 0.75 = 18.5.
  eng::Tween t = c.start(s).SetEase(eng::Ease::Linear);
  ASSERT_TRUE(t.IsActive());
  run(0.5f);
  const vec4 mid = c.read(s);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(mid, c.mid, 1e-4f)))
      << "half-way: " << mid.x << ", " << mid.y << ", " << mid.z << ", " << mid.w;
  EXPECT_TRUE(t.IsActive());
  run(0.5f);
  const vec4 end = c.read(s);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(end, c.end, 1e-5f)))
      << "end: " << end.x << ", " << end.y << ", " << end.z << ", " << end.w;
  // Sixteen frames of 1/16 s add up to exactly 1 s, so the tween has ended on the last of them and
  // its handle is already inactive.
  EXPECT_FALSE(t.IsActive());
  run(0.5f);  // a finished tween leaves the property alone
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c.read(s), c.end, 1e-5f)));
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, TweenKinds, ::testing::ValuesIn(kindCases()),
                         [](const auto& info) { return info.param.name; });

// With no SetEase the value follows 1 - (1 - t)^2, so at half time it is already three quarters of
// the way. Tests that expect straight-line values mid-way have to ask for Linear.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  eng::GameObject& o = make("O");
  eng::DOLocalMoveX(o.transform, 4, 1);
  run(0.5f);
  EXPECT_NEAR(o.transform.localPosition.x, 3.0f, 1e-5f);  // 4 * (1 - 0.5^2)
  run(0.25f);
  EXPECT_NEAR(o.transform.localPosition.x, 3.75f, 1e-5f);  // 4 * (1 - 0.25^2)
}

// From 350 to 10 degrees is 20 degrees forward through 0 or 340 degrees back; the tween must take
// the 20.
TEST_F(TweenTest, RotationTakesTheShortWay) {
  eng::GameObject& o = make("O");
  o.transform.setLocalEulerAngles({0, 0, 350});
  eng::DOLocalRotate(o.transform, {0, 0, 10}, 1).SetEase(eng::Ease::Linear);
  run(0.5f);
  // Through 0, not back through 180.
  const float z = o.transform.localEulerAngles().z;
  // The exact answer is 0, but rounding can put the angle just under 360, so both sides of the
  // wrap are accepted.
  EXPECT_TRUE(z < 1e-3f || z > 360 - 1e-3f) << z;
  run(0.25f);
  // Three quarters of 20 degrees past 350 is 365, which reads as 5.
  EXPECT_NEAR(o.transform.localEulerAngles().z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace rt::test
