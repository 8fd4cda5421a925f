// Tweens configured on scene objects: autoPlay, play, restart, kill, by id, copies.
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_animation.h"
#include "tests/engine/tween/tween_fixture.h"

namespace rt::test {
namespace {

using eng::TweenAnimation;
using eng::vec3;

// Sets tween components up as a scene would, steps game time in fixed frames and compares the
// object's transform or colour with hand-computed values. A shared helper fills in a linear
// one-second move to x = 4 and lets the test override fields before the object wakes; that order
// matters because autoPlay acts on activation. Play, restart and kill are then called directly, by
// method name or by id, with frames run in between.
class TweenAnimationTest : public TweenTest {
 protected:
  // An object with a configured tween, built with activation deferred so the fields are
  // set before it wakes, the way a scene file sets them.
  TweenAnimation& configured(const char* name, bool active, const std::function<void(TweenAnimation&)>& set) {
    TweenAnimation* a = nullptr;
    tw_.build([&](eng::World& w) {
      eng::GameObject& o = w.createObject(name);
      o.SetActive(active);
      a = &o.AddComponent<TweenAnimation>();
      a->kind = TweenAnimation::Kind::LocalMove;
      a->endValue = {4, 0, 0};
      a->duration = 1;
      // Linear ease keeps the expected values plain fractions, such as 4 * 0.5 = 2 half-way. The
      // callback runs after these defaults and wins over them, so a test names only what differs.
      a->ease = eng::Ease::Linear;
      set(*a);
    });
    return *a;
  }
  static float x(const TweenAnimation& a) { return a.gameObject().transform.localPosition.x; }
};

// No field is overridden, so this relies on autoPlay being on by default. The second spent
// inactive does not count: the move's own second starts at the activation.
TEST_F(TweenAnimationTest, AutoPlayStartsWhenTheObjectFirstBecomesActive) {
  TweenAnimation& a = configured("Hidden", false, [](TweenAnimation&) {});
  run(1);
  EXPECT_EQ(x(a), 0.0f);
  EXPECT_FALSE(a.tween().IsActive());
  a.gameObject().SetActive(true);
  run(0.5f);
  EXPECT_NEAR(x(a), 2.0f, 1e-5f);
  run(0.5f);
  EXPECT_EQ(x(a), 4.0f);
  // Becoming active again later does not play it again.
  { auto v = a.gameObject().transform.localPosition; v.x = 0; a.gameObject().transform.setLocalPosition(v); }
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  run(1);
  EXPECT_EQ(x(a), 0.0f);
}

TEST_F(TweenAnimationTest, PlayWaitsForTheCallAndDoesNotRestartARunningTween) {
  TweenAnimation& a = configured("Manual", true, [](TweenAnimation& t) {
    t.autoPlay = false;
    t.delay = 0.25f;
  });
  run(1);
  EXPECT_EQ(x(a), 0.0f);
  a.DOPlay();
  run(0.75f);  // 0.25 s of delay, then half-way
  EXPECT_NEAR(x(a), 2.0f, 1e-5f);
  // A restart here would begin the 0.25 s delay again and x could not reach 3 in the next 0.25 s;
  // carrying on gives 0.75 * 4 = 3.
  a.DOPlay();
  run(0.25f);
  EXPECT_NEAR(x(a), 3.0f, 1e-5f);
  a.DOKill();
  run(1);
  EXPECT_NEAR(x(a), 3.0f, 1e-5f);
}

// The start scale of 1 is kept from the first DOPlay. Reading it afresh at each restart would give
// 2 for the one made half-way and 3 for the one made after the end.
TEST_F(TweenAnimationTest, RestartGoesBackToTheValuesOfTheFirstPlay) {
  TweenAnimation& a = configured("Shaker", true, [](TweenAnimation& t) {
    t.autoPlay = false;
    t.kind = TweenAnimation::Kind::Scale;
    t.endValue = {3, 3, 3};
  });
  eng::Transform& tf = a.gameObject().transform;
  tf.setLocalScale(vec3(1));
  a.DOPlay();
  run(0.5f);
  EXPECT_TRUE(Near(tf.localScale, vec3(2)));
  // By name, as a scene binding would call it.
  ASSERT_TRUE(a.callMethod("DORestart"));
  EXPECT_EQ(tf.localScale, vec3(1));
  run(0.5f);
  EXPECT_TRUE(Near(tf.localScale, vec3(2)));
  run(1);
  EXPECT_EQ(tf.localScale, vec3(3));
  // After it has finished, a restart runs it again from the first values.
  a.DORestart();
  EXPECT_EQ(tf.localScale, vec3(1));
  run(1);
  EXPECT_EQ(tf.localScale, vec3(3));
}

TEST_F(TweenAnimationTest, PlayAndRestartByIdPickTheMatchingAnimations) {
  TweenAnimation* move = nullptr;
  TweenAnimation* spin = nullptr;
  eng::GameObject* obj = nullptr;
  tw_.build([&](eng::World& w) {
    obj = &w.createObject("Both");
    move = &obj->AddComponent<TweenAnimation>();
    move->autoPlay = false;
    move->kind = TweenAnimation::Kind::LocalMove;
    move->endValue = {4, 0, 0};
    move->ease = eng::Ease::Linear;
    move->id = "move";
    spin = &obj->AddComponent<TweenAnimation>();
    spin->autoPlay = false;
    spin->kind = TweenAnimation::Kind::LocalRotate;
    spin->endValue = {0, 0, 90};
    spin->ease = eng::Ease::Linear;
    spin->id = "spin";
  });
  eng::GameObject& o = *obj;
  EXPECT_EQ(eng::DOPlayById(o, "spin"), 1);
  EXPECT_EQ(eng::DOPlayById(o, "nothing"), 0);
  // Neither animation sets a duration; 45 of 90 degrees after half a second holds because the
  // default is one second.
  run(0.5f);
  EXPECT_EQ(x(*move), 0.0f);
  EXPECT_NEAR(o.transform.localEulerAngles().z, 45.0f, 1e-3f);
  // This animation has not been played yet, so the restart acts as its first play, while the
  // rotation carries on to 90 degrees.
  EXPECT_EQ(eng::DORestartById(o, "move"), 1);
  run(0.5f);
  EXPECT_NEAR(x(*move), 2.0f, 1e-5f);
  EXPECT_NEAR(o.transform.localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenAnimationTest, FadesTheRegisteredColourOfItsTarget) {
  // Tinted is a component of the tests, so its colour has to be registered before a Fade can find
  // it.
  TweenAnimation::addColorSource<Tinted>();
  eng::GameObject& sprite = make("Sprite");
  Tinted& tint = sprite.AddComponent<Tinted>();
  TweenAnimation& a = configured("Fader", true, [&](TweenAnimation& t) {
    t.kind = TweenAnimation::Kind::Fade;
    t.endFloat = 0;
    t.target = eng::Ref<eng::GameObject>(sprite);  // another object's sprite
    t.loops = 2;
    t.loopType = eng::LoopType::Yoyo;
  });
  run(0.5f);
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-5f);
  EXPECT_EQ(x(a), 0.0f);
  // Two yoyo loops last 2 s in all and take alpha from 1 to 0 and back, so it ends where it began.
  run(1.5f);
  EXPECT_EQ(tint.color.a, 1.0f);
  EXPECT_FALSE(a.tween().IsActive());
}

// The object has no colour component. autoPlay tries to start the tween while the object is being
// built, so the error is logged before any frame runs.
TEST_F(TweenAnimationTest, AColourKindWithoutAColourIsOneLogLine) {
  TweenAnimation& a = configured("Plain", true, [](TweenAnimation& t) { t.kind = TweenAnimation::Kind::Color; });
  EXPECT_FALSE(a.tween().IsActive());
  EXPECT_EQ(world().log().errorCount(), 1);
}

TEST_F(TweenAnimationTest, ACopyStartsUnplayedAndOwnsItsTween) {
  TweenAnimation& a = configured("Original", true, [](TweenAnimation& t) { t.autoPlay = false; });
  a.DOPlay();
  run(0.25f);
  eng::GameObject& copy = world().instantiate(a.gameObject());
  TweenAnimation& b = *copy.findComponent<TweenAnimation>();
  EXPECT_FALSE(b.tween().IsActive());
  b.DOKill();  // must not reach the original's tween
  EXPECT_TRUE(a.tween().IsActive());
  // The copy was taken at x = 1 and starts from there: 1 + 3 * 0.75 = 3.25, while the original
  // reaches 4 in the same time.
  b.DOPlay();
  run(0.75f);
  EXPECT_EQ(x(a), 4.0f);
  EXPECT_NEAR(b.gameObject().transform.localPosition.x, 1.0f + 3.0f * 0.75f, 1e-5f);
}

TEST_F(TweenAnimationTest, KindsAndLoopTypesAreFoundByName) {
  EXPECT_EQ(TweenAnimation::kindFromName("LocalMove"), TweenAnimation::Kind::LocalMove);
  EXPECT_EQ(TweenAnimation::kindFromName("ShakePosition"), TweenAnimation::Kind::ShakePosition);
  EXPECT_FALSE(TweenAnimation::kindFromName("Wobble").has_value());
  EXPECT_EQ(eng::loopTypeFromName("Yoyo"), eng::LoopType::Yoyo);
  EXPECT_FALSE(eng::loopTypeFromName("PingPong").has_value());
  // Scenes reach these members by string, so renaming one in the code would break callers that the
  // compiler cannot check.
  const eng::ScriptType& type = TweenAnimation::StaticType();
  for (const char* field : {"kind", "endValue", "duration", "delay", "ease", "loops", "loopType", "id", "autoPlay"})
    EXPECT_NE(type.field(field), nullptr) << field;
  for (const char* method : {"DOPlay", "DORestart", "DOKill"}) EXPECT_NE(type.method(method), nullptr) << method;
}

TEST_F(TweenAnimationTest, ColoursTheEngineSpritesAndImagesWithoutRegistration) {
  eng::GameObject& sprite = make("SpriteObject");
  auto& renderer = sprite.AddComponent<eng::SpriteRenderer>();
  eng::GameObject& image = make("ImageObject");
  auto& picture = image.AddComponent<eng::Image>();
  configured("SpriteTint", true, [&](TweenAnimation& t) {
    t.kind = TweenAnimation::Kind::Color;
    t.endColor = eng::Color(0, 0, 0, 1);
    t.ease = eng::Ease::Linear;
    t.target = eng::Ref<eng::GameObject>(sprite);
  });
  configured("ImageFade", true, [&](TweenAnimation& t) {
    t.kind = TweenAnimation::Kind::Fade;
    t.endFloat = 0;
    t.ease = eng::Ease::Linear;
    t.target = eng::Ref<eng::GameObject>(image);
  });
  run(0.5f);
  EXPECT_NEAR(renderer.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(picture.color.a, 0.5f, 1e-5f);
  // 0.6 s is not a whole number of frames: 0.6 / 0.0625 + 0.5 = 10.1 is cut to 10 frames, or 0.625
  // s, which takes both tweens past their end at 1 s.
  run(0.6f);
  EXPECT_EQ(renderer.color, eng::Color(0, 0, 0, 1));
  EXPECT_EQ(picture.color.a, 0.0f);
}

}  // namespace
}  // namespace rt::test
