// The shipped vehicle assembly, played through the pointer: whichever car "SelectedCar"
// shows, every part dragged onto its outline snaps in once with its fitted picture and its
// sparkle, the last one completes the car and the drive opens 4 s later; the hand points at
// a part still to place whatever the order; the drags a child gets wrong leave every part
// whole and placeable; and the back button or key at any moment leaves nothing running into
// the hub.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/Scenes.h"
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThingsNew.h"
#include "game/scenery/TapProp.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/pointer.h"

using namespace rt;
using namespace rt::test;

namespace {

// The parts in the tray's order (the hand's order).
const std::vector<std::string> kAssemblyParts = {"Chassis", "WheelBack", "WheelFront", "Roof", "Windows", "Headlight",
                                                 "Bumper"};

// Fields the assembly leaves empty: the wash's, the modes of the drive, the prefabs' own.
const std::set<std::string> kWashOnly = {
    "GameManagerNew.soap", "GameManagerNew.pipe", "GameManagerNew.dirt", "GameManagerNew.par", "GameManagerNew.cars",
    "Load.modes",          "mainemenu.settingpanel", "SettingPopup.Rateus", "TweenAnimation.target", "TapProp.art",
};

struct AssemblyWorld {
  GameWorld gw;
  int car;
  // The parts of both cars by "car/name": a part held in the finger or placed is no longer
  // below "Parts", so its path does not find it then.
  std::map<std::string, eng::Ref<eng::GameObject>> parts;
  explicit AssemblyWorld(int selected) : car(selected) {
    gw->prefs().SetInt("SelectedCar", selected);
    gw->loadSceneNow(scene::Assembly.index);
    gw.frames(2);
    for (int c : {0, 1})
      for (const std::string& n : kAssemblyParts) parts[std::to_string(c) + "/" + n] = at(base(c) + "/Parts/" + n).ref();
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::string base(int which = -1) const { return "Canvas/Car" + std::to_string(which < 0 ? car : which); }
  eng::GameObject& part(const std::string& n, int which = -1) {
    return *parts.at(std::to_string(which < 0 ? car : which) + "/" + n);
  }
  eng::GameObject& slot(const std::string& n) { return at(base() + "/Vehicle/Slots/" + n + "Slot"); }
  eng::GameObject& fitted(const std::string& n) { return at(base() + "/Vehicle/" + n + "Fitted"); }
  GameManagerNew& manager(int which = -1) { return *at(base(which)).findComponent<GameManagerNew>(); }
  IndicationsGrid& grid() { return *at(base()).findComponent<IndicationsGrid>(); }
  eng::vec2 screenOf(const eng::GameObject& o) { return screenPointOf(w(), o); }
  eng::vec2 screenOf(const std::string& n) { return screenOf(part(n)); }

  // A child's drag from the part to a point, let go there, and the time to fly home.
  void dragTo(const std::string& n, eng::vec2 screen, double after = 0.6) {
    drag(w(), screenOf(n), screen, 0.6f);
    gw.seconds(after);
  }
  void dragOntoSlot(const std::string& n) { dragTo(n, screenOf(slot(n)), 0.3); }
  // The finger on the way to the part's outline until the part snaps in, then lifted: the
  // moment of the placement is the end of this call.
  void placeNow(const std::string& n) {
    const eng::vec2 from = screenOf(n), to = screenOf(slot(n));
    press(w(), from);
    for (int i = 1; i <= 36 && part(n).activeSelf(); ++i) moveTo(w(), from + (to - from) * (i / 36.0f));
    release(w(), to);
  }

  // The parts of the shown car still in the tray, and the hand's list, as names.
  std::set<std::string> unplaced() {
    std::set<std::string> out;
    for (const std::string& n : kAssemblyParts)
      if (part(n).activeInHierarchy()) out.insert(n);
    return out;
  }
  std::set<std::string> handList() {
    std::set<std::string> out;
    for (const auto& t : grid().targets) out.insert(t ? t->name + (t->activeInHierarchy() ? "" : " (hidden)") : "(gone)");
    return out;
  }
  bool home(const std::string& n, eng::vec2 screen) {
    return glm::length(screenOf(n) - screen) < 2 && part(n).transform.parent() == &at(base() + "/Parts").transform &&
           std::abs(part(n).transform.localScale.x - 1) < 1e-3f;
  }
  int sparkles() {
    int n = 0;
    for (const auto& o : w().objects()) n += o->name == "Sparkle(Clone)";
    return n;
  }
};

class AssemblyOfCar : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AssemblyOfCar, ShowsOneCarWhosePartsAreFingertipsWithEveryReferenceSet) {
  AssemblyWorld a(GetParam());
  EXPECT_TRUE(a.at(a.base()).activeSelf());
  EXPECT_FALSE(a.at(a.base(1 - a.car)).activeSelf()) << "only the car SelectedCar picks";
  EXPECT_EQ(GameManagerNew::instance.get(), &a.manager()) << "the shown car's manager is the scene's";
  EXPECT_EQ(IndicationsGrid::instance.get(), &a.grid());
  EXPECT_EQ(a.manager().AssemblyComplete, 6 - static_cast<int>(kAssemblyParts.size())) << "the last part completes it";
  for (eng::Script* s : scriptsOf(a.gw))
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      if (!kWashOnly.count(name)) EXPECT_EQ(unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
    }
  ASSERT_EQ(a.grid().targets.count(), static_cast<int>(kAssemblyParts.size()));
  // Car 1 is car 0 in blue: its coloured parts and the whole car are blue pictures of their
  // own, and nothing is tinted (a tint over the yellow draws olive green).
  auto pictureOf = [](eng::GameObject& o) { return o.findComponent<eng::Image>()->sprite->name; };
  auto untinted = [](eng::GameObject& o) { return o.findComponent<eng::Image>()->color == eng::Color::white(); };
  const std::map<std::string, std::string> kBlue = {{"Chassis", "asm_chassis_blue"}, {"Roof", "asm_roof_blue"}};
  for (size_t i = 0; i < kAssemblyParts.size(); ++i) {
    const std::string& n = kAssemblyParts[i];
    SCOPED_TRACE(n);
    eng::GameObject& p = a.part(n);
    EXPECT_EQ(a.grid().targets[static_cast<int>(i)].get(), &p) << "the hand's list in the parts' order";
    EXPECT_EQ(p.transform.siblingIndex(), static_cast<int>(i));
    const MoveThingsNew& m = *p.findComponent<MoveThingsNew>();
    EXPECT_EQ(m.ToColideWith.get(), &a.slot(n));
    EXPECT_EQ(m.activeAfter.get(), &a.fitted(n));
    EXPECT_EQ(m.other.count(), static_cast<int>(kAssemblyParts.size()) - 1);
    EXPECT_FALSE(a.fitted(n).activeSelf());
    EXPECT_NE(a.slot(n).findComponent<eng::BoxCollider2D>(), nullptr);
    const eng::vec2 size = p.findComponent<eng::RectTransform>()->rect().size();
    EXPECT_GE(std::min(size.x, size.y), 170) << "a fingertip on a 1920-wide screen";
    EXPECT_TRUE(untinted(p));
    EXPECT_TRUE(untinted(a.fitted(n)));
    if (a.car == 1 && kBlue.count(n)) EXPECT_EQ(pictureOf(a.fitted(n)), kBlue.at(n));
    if (a.car == 0) EXPECT_EQ(pictureOf(a.fitted(n)).find("_blue"), std::string::npos);
  }
  eng::GameObject& whole = a.at(a.base() + "/Vehicle/Body");
  EXPECT_TRUE(untinted(whole));
  EXPECT_EQ(pictureOf(whole), a.car ? "car_body_blue" : "car_body");
  EXPECT_EQ(a.gw->log().errorCount(), 0);
}

// Every part in a muddled order; each snaps in once, where its outline was.
TEST_P(AssemblyOfCar, EveryPartSnapsInOnceAndTheLastOpensTheDrive) {
  AssemblyWorld a(GetParam());
  const std::vector<std::string> order = {"Bumper", "WheelFront", "Roof", "Chassis", "Headlight", "WheelBack", "Windows"};
  const int start = a.manager().AssemblyComplete;
  for (size_t k = 0; k < order.size(); ++k) {
    const std::string& n = order[k];
    SCOPED_TRACE(n);
    const eng::vec3 slotAt = a.slot(n).transform.position();
    const bool last = k + 1 == order.size();
    if (last)
      a.placeNow(n);
    else
      a.dragOntoSlot(n);
    EXPECT_FALSE(a.part(n).activeSelf()) << "placed";
    EXPECT_FALSE(a.slot(n).activeSelf());
    EXPECT_EQ(a.fitted(n).activeSelf(), !last) << "its fitted picture shows (the whole car's after the last)";
    EXPECT_FALSE(a.at(a.base() + "/Vehicle/Glows/" + n + "Glow").activeSelf());
    EXPECT_EQ(a.manager().AssemblyComplete, start + static_cast<int>(k) + 1) << "counted once";
    EXPECT_EQ(a.sparkles(), static_cast<int>(k) + 1);
    bool sparkleThere = false;
    for (const auto& o : a.w().objects())
      if (o->name == "Sparkle(Clone)" && o->activeSelf())
        sparkleThere |= glm::length(eng::vec2(o->transform.position() - slotAt)) < 0.01f;
    EXPECT_TRUE(sparkleThere) << "the sparkle at the outline";
    EXPECT_EQ(a.handList(), a.unplaced());
    EXPECT_EQ(a.w().log().count("Complete"), k + 1 == order.size() ? 1 : 0);
  }
  EXPECT_TRUE(a.at("Confetti").activeSelf());
  EXPECT_TRUE(a.at(a.base() + "/Vehicle/Body").findComponent<eng::Image>()->enabled()) << "the whole car shows";
  EXPECT_FALSE(a.fitted("Roof").activeSelf()) << "in place of its body's parts";
  EXPECT_TRUE(a.fitted("WheelBack").activeSelf());
  int cheers = 0, drags = 0, wins = 0;
  for (const SoundOp& s : a.gw.sounds()) {
    cheers += s.op == "PlayEffectRandom";
    drags += s.clip == "drag";
    wins += s == SoundOp{"effectSource", "PlayEffect", "winLevel"};
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(cheers, 7);
  EXPECT_EQ(drags, 7);
  const float bodyY = a.at(a.base() + "/Vehicle/Body").transform.localPosition.y;
  const eng::vec3 tyre = a.fitted("WheelFront").transform.localEulerAngles();
  a.gw.seconds(0.1);
  EXPECT_NE(a.at(a.base() + "/Vehicle/Body").transform.localPosition.y, bodyY) << "the car bounces";
  EXPECT_NE(a.fitted("WheelFront").transform.localEulerAngles(), tyre) << "its tyres turn";
  EXPECT_EQ(a.manager(1 - a.car).AssemblyComplete, start) << "the other car was never played";
  a.gw.seconds(3.8);  // 3.9 s after the last part
  EXPECT_EQ(a.gw->activeScene().name, scene::Assembly.name);
  a.gw.seconds(0.15);
  EXPECT_EQ(a.gw->activeScene().name, scene::GamePlay.name);
  EXPECT_EQ(a.gw.sceneLoads(), (std::vector<int>{scene::Assembly.index, scene::GamePlay.index}));
  EXPECT_EQ(a.gw->log().errorCount(), 0);
}

// In the 4 s the complete car bounces, the bell, the crate and the oil drum answer a tap
// with their sound, and the drive still opens on time.
TEST(AssemblyWait, ThePropsAnswerTapsAndTheDriveStillOpensOnTime) {
  AssemblyWorld a(0);
  for (size_t i = 0; i + 1 < kAssemblyParts.size(); ++i) a.dragOntoSlot(kAssemblyParts[i]);
  a.placeNow(kAssemblyParts.back());
  a.gw.clearTrace();
  std::set<std::string> answered;
  for (const char* prop : {"Bell", "Crate", "OilDrum"}) {
    tapWorld(a.w(), a.at(prop).transform.position());
    a.gw.seconds(0.7);
    for (const SoundOp& s : a.gw.sounds())
      if (s.op == "PlayEffect3") answered.insert(s.clip);
  }
  EXPECT_EQ(answered, (std::set<std::string>{"bell", "woodhit", "drumhit"}));
  EXPECT_EQ(a.gw->activeScene().name, scene::Assembly.name);
  a.gw.seconds(4 - 3 * (0.7 + 2 * kFrame) - 0.1);
  EXPECT_EQ(a.gw->activeScene().name, scene::Assembly.name);
  a.gw.seconds(0.2);
  EXPECT_EQ(a.gw->activeScene().name, scene::GamePlay.name) << "4 s after the last part, taps or not";
}

INSTANTIATE_TEST_SUITE_P(BothCars, AssemblyOfCar, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("Blue") : std::string("Yellow"); });

namespace {

struct HandCase {
  const char* what;
  std::vector<std::string> order;
  bool racing;  // each part is pressed while the one missed before it still flies home
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.what; }
class AssemblyHand : public ::testing::TestWithParam<HandCase> {};

}  // namespace

// After every placement the hand's list holds exactly the parts still in the tray, and the
// hand, left alone, glides to one of them.
TEST_P(AssemblyHand, PointsAtAPartStillToPlaceAfterEachPlacement) {
  AssemblyWorld a(0);
  const eng::vec2 floor = eng::vec2(300, -360) + eng::vec2(960, 540);  // no outline there
  std::string missed;
  for (const std::string& n : GetParam().order) {
    SCOPED_TRACE(n);
    if (GetParam().racing) {
      // The next part still to place misses first and is on its way home as this one goes.
      for (const std::string& other : kAssemblyParts)
        if (other != n && a.part(other).activeInHierarchy()) {
          a.dragTo(other, floor, 0.1);
          break;
        }
    }
    a.dragOntoSlot(n);
    ASSERT_FALSE(a.part(n).activeSelf());
    EXPECT_EQ(a.handList(), a.unplaced());
    if (a.unplaced().size() == 4) {
      a.gw.seconds(1);  // every part home
      const int doing = a.w().log().count("doing");
      for (int i = 0; i < 900 && a.w().log().count("doing") == doing; ++i) a.gw.frames(1);
      a.gw.seconds(1.45);  // nearly the whole glide
      eng::GameObject& hand = a.at("Canvas/Car0/Hand");
      ASSERT_TRUE(hand.activeSelf());
      const eng::GameObject& aim = *a.grid().targets[0];
      EXPECT_TRUE(aim.activeInHierarchy()) << aim.name;
      EXPECT_LT(glm::length(a.screenOf(hand) - a.screenOf(aim)), 40) << "at " << aim.name;
    }
  }
  EXPECT_TRUE(a.w().log().contains("Complete"));
  EXPECT_EQ(a.gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AssemblyHand,
    ::testing::Values(HandCase{"the tray's order", kAssemblyParts, false},
                      HandCase{"backwards", {"Bumper", "Headlight", "Windows", "Roof", "WheelFront", "WheelBack", "Chassis"}, false},
                      HandCase{"misses racing placements",
                               {"Roof", "Chassis", "Bumper", "WheelBack", "Windows", "Headlight", "WheelFront"}, true}),
    [](const auto& info) { return std::to_string(info.index); });

namespace {

struct WrongDrag {
  const char* what;
  std::string part;
  std::function<void(AssemblyWorld&)> play;
};
void PrintTo(const WrongDrag& c, std::ostream* os) { *os << c.what; }
class AssemblyWrongDrag : public ::testing::TestWithParam<WrongDrag> {};

eng::vec2 canvasPoint(eng::vec2 c) { return c + eng::vec2(960, 540); }

}  // namespace

// A drag gone wrong leaves the part unplaced, home in the tray, the count and the hand's list
// as they were; the part is then placed as any other.
TEST_P(AssemblyWrongDrag, LeavesThePartHomeAndPlaceable) {
  for (const int car : {0, 1}) {
    AssemblyWorld a(car);
    SCOPED_TRACE(car);
    const std::string& n = GetParam().part;
    const eng::vec2 homeAt = a.screenOf(n);
    const int count = a.manager().AssemblyComplete;
    GetParam().play(a);
    a.gw.seconds(1.2);
    EXPECT_TRUE(a.home(n, homeAt)) << "at " << a.screenOf(n).x << ", " << a.screenOf(n).y;
    EXPECT_TRUE(a.part(n).activeSelf());
    EXPECT_TRUE(a.slot(n).activeSelf());
    EXPECT_FALSE(a.fitted(n).activeSelf());
    EXPECT_EQ(a.manager().AssemblyComplete, count);
    EXPECT_EQ(a.handList(), a.unplaced());
    EXPECT_EQ(a.unplaced().size(), kAssemblyParts.size()) << "no part placed";
    EXPECT_FALSE(a.part(n).findComponent<eng::Collider2D>()->enabled());
    a.dragOntoSlot(n);
    EXPECT_FALSE(a.part(n).activeSelf());
    EXPECT_EQ(a.manager().AssemblyComplete, count + 1);
    EXPECT_EQ(a.handList(), a.unplaced());
    EXPECT_EQ(a.gw->log().errorCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssemblyWrongDrag,
    ::testing::Values(
        WrongDrag{"dropped on another part's outline", "Headlight",
                  [](AssemblyWorld& a) { a.dragTo("Headlight", a.screenOf(a.slot("WheelBack")), 0); }},
        WrongDrag{"let go on the floor outside the car", "Roof",
                  [](AssemblyWorld& a) { a.dragTo("Roof", canvasPoint({-60, -380}), 0); }},
        WrongDrag{"let go over the tray", "Chassis",
                  [](AssemblyWorld& a) { a.dragTo("Chassis", a.screenOf("WheelFront"), 0); }},
        WrongDrag{"pressed as it flies home", "Windows",
                  [](AssemblyWorld& a) {
                    a.dragTo("Windows", canvasPoint({100, -380}), 0.2);
                    tap(a.w(), a.screenOf("Windows"));
                  }},
        WrongDrag{"a second finger", "Roof",
                  [](AssemblyWorld& a) {
                    press(a.w(), a.screenOf("Roof"));
                    for (int i = 1; i <= 20; ++i) moveTo(a.w(), a.screenOf("Roof") + eng::vec2(12, -4));
                    press(a.w(), canvasPoint({200, -300}));
                    release(a.w(), canvasPoint({200, -300}));
                  }}),
    [](const auto& info) { return std::to_string(info.index); });

namespace {

struct BackMoment {
  const char* what;
  bool byKey;
  std::function<void(AssemblyWorld&)> before;
};
void PrintTo(const BackMoment& c, std::ostream* os) { *os << c.what; }
class AssemblyBack : public ::testing::TestWithParam<BackMoment> {};

}  // namespace

// Back at any moment opens the hub once, and nothing of the assembly (its tweens, the drive's
// delayed load, its spoken lines, its cheers) reaches the hub.
TEST_P(AssemblyBack, OpensTheHubAndNothingRunsOn) {
  AssemblyWorld a(0);
  GetParam().before(a);
  a.gw.clearTrace();
  if (GetParam().byKey) {
    a.gw->input().setBackKey(true);
    a.gw.frames(1);
    a.gw->input().setBackKey(false);
  } else {
    tap(a.w(), screenPointOf(a.w(), a.at("Canvas/BackButton")));
  }
  a.gw.frames(2);
  EXPECT_EQ(a.gw->activeScene().name, scene::ModeSelection.name);
  a.gw.seconds(6);
  EXPECT_EQ(a.gw.sceneLoads(), std::vector<int>{scene::ModeSelection.index});
  for (const SoundOp& s : a.gw.sounds()) {
    EXPECT_NE(s.clip, "assemblyDone");
    EXPECT_NE(s.clip, "assemblyHowTo");
    EXPECT_NE(s.op, "PlayEffectRandom");
  }
  EXPECT_EQ(a.gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AssemblyBack,
    ::testing::Values(
        BackMoment{"before the first line is said", false, [](AssemblyWorld&) {}},
        BackMoment{"with a part in the finger", true,
                   [](AssemblyWorld& a) {
                     press(a.w(), a.screenOf("Roof"));
                     for (int i = 1; i <= 15; ++i) moveTo(a.w(), a.screenOf("Roof") + eng::vec2(20, 0));
                   }},
        BackMoment{"as a part flies home", true,
                   [](AssemblyWorld& a) { a.dragTo("Chassis", canvasPoint({100, -380}), 0.1); }},
        BackMoment{"in the wait after the last part", false,
                   [](AssemblyWorld& a) {
                     for (size_t i = 0; i + 1 < kAssemblyParts.size(); ++i) a.dragOntoSlot(kAssemblyParts[i]);
                     a.placeNow(kAssemblyParts.back());
                     ASSERT_TRUE(a.w().log().contains("Complete"));
                     a.gw.seconds(0.2);  // before the praise is said
                   }},
        BackMoment{"in the wait, by the key", true,
                   [](AssemblyWorld& a) {
                     for (const std::string& n : kAssemblyParts) a.dragOntoSlot(n);
                     a.gw.seconds(3);
                   }}),
    [](const auto& info) { return std::to_string(info.index); });
