// The shipped workshop hub, car picker and level picker, loaded from their files and played
// through the pointer: every reference the scripts follow is set and every card is a big
// target, the hub's every button goes where it should (the later modes only from the second
// visit, new-looking on the first), the car picker leads through the loading scene to the
// chosen car's levels, and each level button asks for its own course.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/game.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

namespace scene = rt::scene;

const char* const kPickerCourseNames[2][3] = {{"Course01", "Course02", "Course03"}, {"Course11", "Course12", "Course13"}};
constexpr int kPickerFirstCourse = 21;

// The game with the courses as empty scenes of their names (in place of the drive's own,
// where the build list has them), so that a course asked for opens and shows in the trace.
struct WorkshopWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  WorkshopWorld() {
    std::vector<eng::SceneEntry> list = rt::buildList();
    const eng::SceneBuilder nothing = [](eng::World&) {};
    for (int car = 0; car < 2; ++car)
      for (int level = 0; level < 3; ++level) {
        const std::string name = kPickerCourseNames[car][level];
        bool found = false;
        for (eng::SceneEntry& e : list)
          if (e.name == name) e = eng::SceneEntry(e.index, name, nothing), found = true;
        if (!found) list.emplace_back(kPickerFirstCourse + car * 3 + level, name, nothing);
      }
    gw->setBuildList(std::move(list));
  }
  void open(std::string_view name) {
    ASSERT_TRUE(gw->loadSceneNow(name));
    gw.frames(2);
    gw.clearTrace();
  }
  bool shown(const std::string& path) {
    const eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return o->activeInHierarchy();
  }
  std::vector<std::string> loadedNames() {
    std::vector<std::string> out;
    for (const auto& e : gw.events("scene")) out.push_back(e.at("name"));
    return out;
  }
  void backKey() {
    gw->input().setBackKey(true);
    gw.frames(1);
    gw->input().setBackKey(false);
    gw.frames(1);
  }
};

struct WorkshopMenus : ::testing::Test, WorkshopWorld {};

// Fields a scene may leave empty: the particle field no picker uses, a tap prop moving its own
// picture, and the lists of a LevelSelection that serves only its loads (the hub's modes, the
// car picker's way on).
std::set<std::string> pickerFieldsMayBeEmpty(const std::string& scene) {
  std::set<std::string> out = {"SelectionNew.parti", "LevelSelection.parti", "TweenAnimation.target", "TapProp.art",
                               "SettingPopup.Rateus"};
  if (scene != "LevelSelection")
    out.insert({"LevelSelection.Items", "LevelSelection.Levels", "LevelSelection.buttons"});
  return out;
}

}  // namespace

class WorkshopMenuFile : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkshopMenuFile, SetsWhatTheScriptsFollowAndItsCardsAreBigAndClearOfTheEdges) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(GetParam()));
  gw.frames(2);
  const std::set<std::string> empty = pickerFieldsMayBeEmpty(GetParam());
  for (eng::Script* s : test::scriptsOf(gw))
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      if (!empty.count(name)) EXPECT_EQ(test::unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
    }
  struct Rect {
    eng::vec2 lo, hi;
    bool meets(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
  };
  auto onScreen = [&](const eng::GameObject& o) {
    const auto* rect = o.findComponent<eng::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    return Rect{rect->canvas()->worldToScreen(corners[0]), rect->canvas()->worldToScreen(corners[2])};
  };
  // A television's screen, a tablet's and a long phone's.
  for (const eng::vec2 screen : {eng::vec2{1920, 1080}, eng::vec2{1280, 800}, eng::vec2{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
    gw->setScreenSize(screen);
    gw.frames(1);
    const Rect back = onScreen(*gw->find("Canvas/BackButton"));
    const Rect gear = onScreen(*gw->find("Canvas/Settings/SettingsButton"));
    int cards = 0;
    for (eng::GameObject* o : gw->allObjects()) {
      const auto* b = o->findComponent<eng::Button>();
      if (!b) continue;
      EXPECT_GT(b->onClick.bindings().size() + static_cast<size_t>(b->onClick.listenerCount()), 0u) << o->path();
      if (o->path().find("Settings/") != std::string::npos || o->name == "BackButton") continue;
      const Rect r = onScreen(*o);
      if (screen.x == 1920) {
        EXPECT_GE(r.hi.x - r.lo.x, 170) << o->path();
        EXPECT_GE(r.hi.y - r.lo.y, 170) << o->path();
      }
      EXPECT_GE(r.lo.y, 0.13f * screen.y) << o->path() << ": well above the banner strip at the bottom";
      EXPECT_TRUE(r.lo.x >= 0 && r.hi.x <= screen.x && r.hi.y <= screen.y) << o->path();
      EXPECT_FALSE(r.meets(back) || r.meets(gear)) << o->path() << " under the back button or the gear";
      ++cards;
    }
    EXPECT_GE(cards, 2);
  }
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WorkshopMenuFile, ::testing::Values("ModeSelection", "CarSelection", "LevelSelection"));

// ---------------------------------------------------------------- the hub

TEST_F(WorkshopMenus, TheHubsLaterModesLookNewOnTheFirstVisitAndOpenOnTheNext) {
  open("ModeSelection");
  for (const char* open : {"Canvas/DayMode", "Canvas/TruckWash", "Canvas/ShadowPuzzle", "Canvas/Drive"})
    EXPECT_TRUE(shown(open)) << open << ": open from the first visit";
  for (const char* slot : {"SunsetMode", "NightMode"}) {
    const std::string at = std::string("Canvas/") + slot + "Holder/" + slot;
    EXPECT_TRUE(shown(at + "/Wrapped")) << slot;
    EXPECT_FALSE(shown(at + "/Open")) << slot;
  }
  EXPECT_TRUE(shown("Canvas/Hand")) << "a hand on the first visit";
  gw.seconds(3);
  int said = 0;
  for (const SoundOp& s : gw.sounds()) said += s.clip == "workshopHub";
  EXPECT_EQ(said, 1);

  open("ModeSelection");
  for (const char* slot : {"SunsetMode", "NightMode"}) {
    const std::string at = std::string("Canvas/") + slot + "Holder/" + slot;
    EXPECT_FALSE(shown(at + "/Wrapped")) << slot;
    EXPECT_TRUE(shown(at + "/Open")) << slot;
  }
  EXPECT_FALSE(shown("Canvas/Hand"));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// A tap on a present of the first visit is answered (a jump and, once in a while, a line
// that it opens next time) and does nothing else: no scene load, no preference write.
TEST_F(WorkshopMenus, APresentOfTheFirstVisitAnswersATapAndOpensNothing) {
  open("ModeSelection");
  gw.seconds(3);  // the hub's own line is said
  const std::string present = "Canvas/SunsetModeHolder/SunsetMode/Wrapped";
  ASSERT_TRUE(shown(present));
  const float rest = gw->find(present)->transform.localScale.x;
  gw.clearTrace();
  gw.tap(present);
  gw.seconds(0.1);
  EXPECT_GT(gw->find(present)->transform.localScale.x, rest * 1.03f) << "it jumps";
  gw.tap(present);  // again at once: no second line
  gw.seconds(1);
  EXPECT_FLOAT_EQ(gw->find(present)->transform.localScale.x, rest) << "and comes back to its size";
  int said = 0;
  for (const SoundOp& s : gw.sounds()) said += s.clip == "surpriseNextTime";
  EXPECT_EQ(said, 1);
  gw.seconds(4);
  gw.tap(present);
  gw.frames(2);
  said = 0;
  for (const SoundOp& s : gw.sounds()) said += s.clip == "surpriseNextTime";
  EXPECT_EQ(said, 2) << "said again after a while";
  gw.seconds(1.5);
  EXPECT_TRUE(gw.sceneLoads().empty());
  EXPECT_EQ(gw->activeScene().name, "ModeSelection");
  EXPECT_TRUE(shown(present)) << "still wrapped on this visit";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

namespace {
struct HubCardWay {
  const char* button;
  const char* scene;
  int mode;  // the "selectedMode" written, -1: none
};
void PrintTo(const HubCardWay& c, std::ostream* os) { *os << c.button; }
const HubCardWay kHubCardWays[] = {
    {"Canvas/DayMode", "Assembly", 0},
    {"Canvas/SunsetModeHolder/SunsetMode/Open", "Assembly", 1},
    {"Canvas/NightModeHolder/NightMode/Open", "Assembly", 2},
    {"Canvas/TruckWash", "TruckWash", -1},
    {"Canvas/ShadowPuzzle", "s", -1},
    {"Canvas/Drive", "CarSelection", -1},
    {"Canvas/BackButton", "MainMenu", -1},
};
}  // namespace

class HubButton : public ::testing::TestWithParam<HubCardWay>, public WorkshopWorld {};

TEST_P(HubButton, GoesWhereItShould) {
  const HubCardWay& c = GetParam();
  open("ModeSelection");
  open("ModeSelection");  // the second visit: every mode is open
  gw.tap(c.button);
  gw.seconds(1.1);
  EXPECT_EQ(loadedNames(), std::vector<std::string>{c.scene});
  if (c.mode >= 0) EXPECT_EQ(gw->prefs().GetInt(keys::selectedMode), c.mode);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HubButton, ::testing::ValuesIn(kHubCardWays), [](const auto& info) {
  std::string n = info.param.button;
  return n.substr(n.rfind('/') + 1) == "Open" ? std::string(info.param.mode == 1 ? "Sunset" : "Night")
                                              : n.substr(n.rfind('/') + 1);
});

// ---------------------------------------------------------------- the pickers

TEST_F(WorkshopMenus, EachPickersBackAndTheBackKeyLeadOneStepBack) {
  const std::pair<const char*, const char*> ways[] = {
      {"ModeSelection", "MainMenu"}, {"CarSelection", "ModeSelection"}, {"LevelSelection", "CarSelection"}};
  for (const auto& [from, to] : ways)
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(from) + (byKey ? " by the back key" : " by the back button"));
      open(from);
      if (byKey)
        backKey();
      else
        gw.tap("Canvas/BackButton");
      EXPECT_EQ(loadedNames(), std::vector<std::string>{to});
      EXPECT_EQ(gw.sounds().front(), (SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"}));
    }
}

// The things on the backdrops answer a tap with their sound and a little movement, and the
// screen stays as it was.
TEST_F(WorkshopMenus, TheBackdropsPropsAnswerATapAndLeaveTheScreenAsItIs) {
  const std::pair<const char*, const char*> props[] = {{"ModeSelection", "Backdrop/OilDrum"},
                                                       {"ModeSelection", "Backdrop/Crate"},
                                                       {"CarSelection", "Backdrop/Cloud0"},
                                                       {"LevelSelection", "Backdrop/Cloud1"}};
  for (const auto& [screen, path] : props) {
    SCOPED_TRACE(path);
    open(screen);
    eng::GameObject& prop = *gw->find(path);
    const eng::vec3 scale = prop.transform.localScale;
    const eng::quat turn = prop.transform.localRotation;
    test::tapWorld(gw.world(), prop.transform.position());
    gw.seconds(0.1);
    EXPECT_TRUE(prop.transform.localScale != scale || prop.transform.localRotation != turn) << "it moves";
    EXPECT_EQ(gw.sounds().size(), 1u);
    EXPECT_EQ(gw.sounds().front().source, "effectSource3");
    gw.seconds(1);
    EXPECT_TRUE(gw.sceneLoads().empty());
    EXPECT_EQ(prop.transform.localScale, scale) << "back as it was";
  }
}

class CarChoice : public ::testing::TestWithParam<int>, public WorkshopWorld {};

TEST_P(CarChoice, LeadsThroughTheLoadingSceneToTheChosenCarsLevels) {
  const int car = GetParam();
  open("ModeSelection");
  gw.tap("Canvas/Drive");
  gw.frames(2);
  ASSERT_EQ(gw->activeScene().name, "CarSelection");
  for (const auto& [path, picture] : {std::pair{"Canvas/Car0/Body", "car_body"}, {"Canvas/Car1/Body", "car_body_blue"}}) {
    const auto* body = gw->find(path)->findComponent<eng::Image>();
    EXPECT_EQ(body->sprite->name, picture) << path;
    EXPECT_EQ(body->color, eng::Color::white()) << path << ": drawn in its own colours, untinted";
  }
  gw.clearTrace();
  EXPECT_TRUE(shown("Canvas/Hand")) << "the first visit's hand";
  gw.tap("Canvas/Car" + std::to_string(car));
  EXPECT_EQ(gm.CarChoosed, car);
  EXPECT_FALSE(shown("Canvas/Hand")) << "put away by the choice";
  gw.seconds(0.5);
  EXPECT_GT(gw->find("Canvas/Car" + std::to_string(car))->transform.localScale.x, 1.1f) << "pulsing";
  gw.seconds(0.55);
  EXPECT_EQ(loadedNames(), std::vector<std::string>{"Loading"});
  gw.seconds(1.9);
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Loading", "LevelSelection"}));
  EXPECT_TRUE(shown("Canvas/Levels" + std::to_string(car)) && shown("Canvas/Buttons" + std::to_string(car)));
  EXPECT_FALSE(shown("Canvas/Levels" + std::to_string(1 - car)) || shown("Canvas/Buttons" + std::to_string(1 - car)));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CarChoice, ::testing::Values(0, 1));

class LevelButton : public ::testing::TestWithParam<std::pair<int, int>>, public WorkshopWorld {};

TEST_P(LevelButton, PulsesThenAsksForItsOwnCourse) {
  const auto [car, level] = GetParam();
  gm.CarChoosed = car;
  open("LevelSelection");
  const std::string path = "Canvas/Buttons" + std::to_string(car) + "/Level" + std::to_string(car) + std::to_string(level + 1);
  gw.tap(path);
  EXPECT_EQ(gm.LevelChoosed, car * 3 + level);
  gw.seconds(0.3);
  EXPECT_NEAR(gw->find(path)->transform.localScale.x, 1.2f, 0.01f);
  EXPECT_TRUE(gw.sceneLoads().empty());
  gw.seconds(0.75);
  EXPECT_EQ(loadedNames(), std::vector<std::string>{kPickerCourseNames[car][level]});
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelButton,
                         ::testing::Values(std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0},
                                           std::pair{1, 1}, std::pair{1, 2}),
                         [](const auto& info) {
                           return "Car" + std::to_string(info.param.first) + "Level" + std::to_string(info.param.second + 1);
                         });

// In this build the courses may not be in the game yet: a level button then leaves the child
// on the level picker with a line in the log naming the course, and the picker takes no
// second choice.
TEST(WorkshopCourses, AButtonToACourseTheGameLacksLeavesThePickerInPlace) {
  GameWorld gw;
  std::vector<eng::SceneEntry> list = rt::buildList();
  std::erase_if(list, [](const eng::SceneEntry& e) { return e.name == "Course02"; });
  gw->setBuildList(std::move(list));
  GameManager::Instance().CarChoosed = 0;
  ASSERT_TRUE(gw->loadSceneNow("LevelSelection"));
  gw.frames(2);
  gw.tap("Canvas/Buttons0/Level02");
  gw.seconds(1.1);
  EXPECT_EQ(gw->activeScene().name, "LevelSelection");
  EXPECT_EQ(gw->log().errorCount(), 1);
  gw.tap("Canvas/Buttons0/Level03");
  gw.seconds(1.1);
  EXPECT_EQ(gw->log().errorCount(), 1) << "one choice per visit";
  EXPECT_EQ(GameManager::Instance().LevelChoosed, 1);
}
