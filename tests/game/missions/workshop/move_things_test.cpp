// The older drag item: a press nudges it left and hides its hint, a release sends it home
// (or to its parent) in 0.5 s and shows the hint 2 s later; the named tools show what they
// hold while pressed; on start it plays its clip on the music object.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "game/missions/workshop/MoveThings.h"
#include "tests/game/missions/workshop/drag_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

// Both points are measured from the canvas centre, the frame that at() answers in, so a test can
// compare them with its result directly.
const eng::vec2 kHome{-400, -200};
const eng::vec2 kPanel{300, 100};

// Tests fill this with designated initializers, which C++ accepts only in declared order, so keep
// name, scene, toParent in that order.
struct Options {
  std::string name = "Comb";
  std::string scene = "Workshop";
  bool toParent = false;
};

// The item under a panel, with its hint, a shadow, and three children (the second and third
// hidden; the first holding a box and, as its second and third children, a spray and a
// puff), the music object "BgS" and the canvas.
struct Things {
  GameWorld gw;
  explicit Things(const Options& o) {
    // The options are captured by value because the builder is handed to the build list, while o
    // may refer to a temporary, as in Things t({}).
    gw->setBuildList(buildListWith({eng::SceneEntry(scene::Washing.index, o.scene, [o](eng::World& w) {
      eng::Camera& cam = addMainCamera(w);
      addSoundManager(w);
      w.createObject("BgS").AddComponent<eng::AudioSource>();
      eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
      eng::GameObject& panel = uiObject(w, canvas, "Panel", kPanel, {600, 400});
      eng::GameObject& front = uiObject(w, canvas, "Front", {0, 0}, {10, 10});
      eng::GameObject& hint = uiObject(w, canvas, "Hint", {0, -400}, {100, 100});
      hint.SetActive(false);
      eng::GameObject& shadow = uiObject(w, canvas, "Shadow", {0, 0}, {100, 100});
      shadow.SetActive(false);
      // The position is relative to the panel, so the panel's place is taken off: (-400, -200) -
      // (300, 100) = (-700, -300), which puts the item at kHome on the canvas.
      eng::GameObject& item = uiObject(w, panel, o.name, kHome - kPanel, {200, 200});
      eng::GameObject& head = uiObject(w, item, "Head", {0, 50}, {50, 50});
      // Starts switched off, so the needle case can see the press switch it on and the release
      // switch it off again.
      head.AddComponent<eng::BoxCollider2D>(eng::vec2(50, 50)).setEnabled(false);
      // Child order matters here: the tip takes the first place, which makes the spray second and
      // the puff third.
      uiObject(w, head, "Tip", {0, 0}, {10, 10});
      eng::GameObject& spray = w.createObject("Spray", &head);
      // With this off, a spray found playing in the needle case was started by the press and not
      // by being shown.
      spray.AddComponent<eng::ParticleSystem>().main.playOnAwake = false;
      spray.SetActive(false);
      uiObject(w, head, "Puff", {0, 0}, {10, 10}).SetActive(true);
      uiObject(w, item, "Water", {0, -50}, {50, 50}).SetActive(false);
      auto& m = item.AddComponent<MoveThings>();
      m.BringItOnFront = front.ref();
      m.Shadows = {shadow.ref()};
      m.SavePosRealtiveParent = o.toParent;
      m.PopBG = eng::makeClip("pop");
      m.indication = hint.ref();
    })}));
    gw->loadSceneNow(o.scene);
    gw.frames(2);
  }
  eng::GameObject& obj(const std::string& n) { return objectNamed(gw.world(), n); }
  // Takes the middle of the screen, (960, 540), off the screen point: an item drawn at (560, 340)
  // gives (-400, -200), which is kHome.
  eng::vec2 at(const std::string& n) { return screenPointOf(gw.world(), obj(n)) - eng::vec2(960, 540); }
  bool near(eng::vec2 a, eng::vec2 b, float within = 2) { return glm::length(a - b) <= within; }
};

}  // namespace

TEST(MoveThings, APressNudgesItAndHidesTheHintAReleaseSendsItHome) {
  Things t({});
  EXPECT_EQ(t.obj("BgS").findComponent<eng::AudioSource>()->clip->name, "pop");
  EXPECT_TRUE(t.obj("BgS").findComponent<eng::AudioSource>()->isPlaying());
  t.gw.seconds(2.1);
  EXPECT_TRUE(t.obj("Hint").activeSelf()) << "the hint 2 s after start";
  press(t.gw.world(), screenAt(kHome));
  EXPECT_FALSE(t.obj("Hint").activeSelf());
  EXPECT_TRUE(t.near(t.at("Comb"), kHome - eng::vec2(100, 0))) << "100 to the left at once";
  EXPECT_TRUE(t.obj("Comb").findComponent<MoveThings>()->picked);
  // Ten steps of (30, 30) end at (300, 300) from home, the same point as the release below, so
  // letting go adds no movement of its own.
  for (int i = 1; i <= 10; ++i) moveTo(t.gw.world(), screenAt(kHome + eng::vec2(30.0f * i, 30.0f * i)));
  EXPECT_TRUE(t.obj("Shadow").activeSelf());
  EXPECT_EQ(t.obj("Comb").transform.parent(), &t.obj("Front").transform);
  release(t.gw.world(), screenAt(kHome + eng::vec2(300, 300)));
  EXPECT_FALSE(t.obj("Shadow").activeSelf());
  EXPECT_TRUE(t.gw->log().containsPart("(")) << "the drag's end is written to the log";
  t.gw.seconds(0.6);
  EXPECT_TRUE(t.near(t.at("Comb"), kHome)) << "home, where it was on start";
  EXPECT_FALSE(t.obj("Hint").activeSelf());
  // With the 0.6 s already run this makes 2.1 s since the release. The check before it shows that
  // coming home does not by itself bring the hint back.
  t.gw.seconds(1.5);
  EXPECT_TRUE(t.obj("Hint").activeSelf()) << "2 s after the release";
}

TEST(MoveThings, WithItsHomeAtItsParentItReturnsThereAndUnderIt) {
  Things t({.toParent = true});
  press(t.gw.world(), screenAt(kHome));
  for (int i = 1; i <= 10; ++i) moveTo(t.gw.world(), screenAt(kHome + eng::vec2(-20.0f * i, 20.0f * i)));
  release(t.gw.world(), screenAt(kHome + eng::vec2(-200, 200)));
  t.gw.seconds(0.6);
  // The panel's point, (300, 100), is (700, 300) away from kHome, so a flight back to the starting
  // place would fail here.
  EXPECT_TRUE(t.near(t.at("Comb"), kPanel));
  EXPECT_EQ(t.obj("Comb").transform.parent(), &t.obj("Panel").transform);
}

namespace {

// The two object names must not be null, since the test reads their first character to decide
// whether there is anything to check.
struct ToolCase {
  const char* name;
  const char* scene;
  const char* shownWhileHeld;   // "" for none
  const char* hiddenWhileHeld;  // "" for none
};

class NamedTools : public ::testing::TestWithParam<ToolCase> {};

}  // namespace

TEST_P(NamedTools, ShowWhatTheyHoldOnlyWhileHeld) {
  const ToolCase& c = GetParam();
  Things t({.name = c.name, .scene = c.scene});
  // Compared as a std::string because == on two char pointers would compare addresses, not text.
  const bool needle = std::string(c.name) == "NeedleP";
  press(t.gw.world(), screenAt(kHome));
  if (*c.shownWhileHeld) {
    EXPECT_TRUE(t.obj(c.shownWhileHeld).activeSelf()) << c.name;
  }
  if (*c.hiddenWhileHeld) {
    EXPECT_FALSE(t.obj(c.hiddenWhileHeld).activeSelf()) << c.name;
  }
  if (needle) {
    EXPECT_TRUE(t.obj("Head").findComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_TRUE(t.obj("Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  }
  // The press has moved the item 100 to the left, so the finger lifts at (-500, -200), where the
  // item now lies, without any drag between.
  release(t.gw.world(), screenAt(kHome - eng::vec2(100, 0)));
  if (*c.shownWhileHeld) {
    EXPECT_FALSE(t.obj(c.shownWhileHeld).activeSelf()) << c.name;
  }
  if (needle) {
    EXPECT_FALSE(t.obj("Head").findComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_FALSE(t.obj("Puff").activeSelf()) << "the first child's third child goes too";
  }
  t.gw.seconds(0.6);
  // Checked only after the 0.5 s flight, since what a press hides returns on arrival and not at
  // the release.
  if (*c.hiddenWhileHeld) {
    EXPECT_TRUE(t.obj(c.hiddenWhileHeld).activeSelf()) << c.name << ": back on arrival";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NamedTools,
                         ::testing::Values(ToolCase{"shower", "Workshop", "Water", ""},
                                           ToolCase{"shower1", "Workshop", "Water", ""},
                                           ToolCase{"NeedleP", "Workshop", "Spray", ""},
                                           ToolCase{"Comb", "Spa", "", "Head"}));
