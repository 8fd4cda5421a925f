// The shipped jail: every field its scripts follow is set, it holds a card for each of the
// chase's card slots (face down) and three badges waiting off the screen, the clips it
// plays are there; played through, the caught thieves' cards turn and the car wash follows;
// back and the back key lead to mission selection through the loading scene. Drawn with
// the shipped pictures, what the child sees at each step is on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/police/forEconomy.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/game/scenes/scene_pictures.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

// The chase's card slots, as both police scenes read them.
int jailCardSlots() {
  std::ifstream in(rt::assetDir() + "/police_cards.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str()).at("cardSlots").get<int>();
}

struct JailScene : ::testing::Test {
  test::GameWorld gw;
  // Loads the jail with `caught` thieves and runs `frames` of it (its start is in the first).
  void open(int caught, int frames = 1) {
    GameManager::Instance().Count = caught;
    ASSERT_TRUE(gw->loadSceneNow(scene::JailScene.name));
    gw.frames(frames);
  }
  forEconomy& reward() { return *gw->findAny("JailScene")->GetComponent<forEconomy>(); }
  // Where a UI element's centre is on the screen, in pixels.
  eng::vec2 onScreen(const eng::GameObject& o) {
    const auto& rect = *o.findComponent<eng::RectTransform>();
    gw->events().layout();
    const auto c = rect.GetWorldCorners();
    return rect.canvas()->worldToScreen((c[0] + c[2]) * 0.5f);
  }
};

// Fields that no step of their script follows, so the scene leaves them empty.
const std::set<std::string> kJailUnusedFields = {"SettingPopup.Rateus", "TweenAnimation.target"};

}  // namespace

TEST_F(JailScene, EveryFieldItsScriptsFollowIsSetAndEveryButtonDoesSomething) {
  open(0);
  int checked = 0;
  for (eng::Script* s : test::scriptsOf(gw)) {
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      if (kJailUnusedFields.count(name)) continue;
      EXPECT_EQ(test::unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
  for (eng::GameObject* o : gw->allObjects()) {
    if (auto* b = o->findComponent<eng::Button>()) {
      EXPECT_GT(b->onClick.bindings().size() + static_cast<size_t>(b->onClick.listenerCount()), 0u) << o->path();
    }
  }
  const SoundManager& sm = *SoundManager::instance;
  EXPECT_TRUE(sm.cardTurn && !sm.cardTurn->name.empty());
  EXPECT_TRUE(sm.winLevel && !sm.winLevel->name.empty());
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// A card for every slot of the chase, face down in a row on the screen; three badges, each
// hidden off the screen until it flies to its spot on the screen; the cell and the
// celebration hidden.
TEST_F(JailScene, HoldsTheChasesCardsFaceDownAndThreeBadgesOffTheScreen) {
  open(0, 0);  // as the file makes it
  const forEconomy& r = reward();
  ASSERT_GE(r.cards.count(), jailCardSlots());
  const eng::vec2 screen = gw->screenSize();
  auto inside = [&](eng::vec2 p) { return p.x > 0 && p.y > 0 && p.x < screen.x && p.y < screen.y; };
  float lastX = -1;
  for (const eng::Ref<eng::GameObject>& card : r.cards) {
    SCOPED_TRACE(card->path());
    ASSERT_EQ(card->transform.childCount(), 2);
    EXPECT_FALSE(card->transform.child(0).gameObject().activeSelf()) << "the face waits";
    EXPECT_TRUE(card->transform.child(1).gameObject().activeSelf()) << "the back shows";
    const eng::vec2 at = onScreen(*card);
    EXPECT_TRUE(inside(at));
    EXPECT_GT(at.x, lastX) << "the cards run left to right";
    lastX = at.x;
  }
  ASSERT_EQ(r.badges.count(), 3);
  for (const eng::Ref<eng::GameObject>& badge : r.badges) {
    SCOPED_TRACE(badge->path());
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(inside(onScreen(*badge))) << "it flies in from off the screen";
    EXPECT_TRUE(inside(onScreen(badge->transform.parent()->gameObject()))) << "its spot is on the screen";
  }
  EXPECT_FALSE(r.cage->activeSelf());
  EXPECT_FALSE(r.par->activeSelf());
}

// With a card for every slot filled: every card turns over and the car wash follows at
// 6 + 0.3 n s; the back button and the back key instead lead to mission selection.
TEST_F(JailScene, PlaysThroughToTheWashOrGoesBack) {
  const int n = jailCardSlots();
  open(n);
  gw.seconds(6 + 0.3 * n - 0.2);
  for (const eng::Ref<eng::GameObject>& card : reward().cards) {
    const eng::Transform& face = card->transform.child(0);
    EXPECT_TRUE(face.gameObject().activeSelf()) << card->path();
    // The turned card shows its face the right way round, not mirrored.
    const eng::vec3 right = face.rotation() * eng::vec3(1, 0, 0);
    EXPECT_GT(right.x, 0.99f) << card->path() << " shows its face mirrored";
  }
  EXPECT_TRUE(reward().par->activeSelf());
  EXPECT_TRUE(reward().cage->activeSelf());
  gw.seconds(0.4);
  EXPECT_EQ(gw->activeScene().index, scene::Washing.index);
  EXPECT_EQ(gw->log().errorCount(), 0);

  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "the back button");
    test::GameWorld g;
    ASSERT_TRUE(g->loadSceneNow(scene::JailScene.name));
    g.frames(1);
    g.seconds(2.2);
    g.clearTrace();
    if (byKey) {
      g->input().setBackKey(true);
      g.frames(1);
      g->input().setBackKey(false);
    } else {
      g.tap("Canvas/BackButton");
    }
    g.seconds(2.5);
    EXPECT_EQ(g.sceneLoads(), (std::vector<int>{scene::Loading.index, scene::MissionSelection.index}));
    EXPECT_EQ(g.sounds().front(), (test::SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"}));
  }
}

// ---------------------------------------------------------------- what the child sees

class JailPictures : public test::ScenePictures {
 protected:
  void open(int caught) {
    GameManager::Instance().Count = caught;
    ASSERT_TRUE(w().loadSceneNow(scene::JailScene.name));
    w().runFrames(1);
  }
};

TEST_F(JailPictures, TheBadgesTheCellTheTurnedCardsAndTheStars) {
  struct Case {
    int caught;
    std::vector<std::string> badges;
  };
  const Case cases[] = {
      {0, {"Canvas/BadgeSpot0/Badge"}},
      {6, {"Canvas/BadgeSpot0/Badge", "Canvas/BadgeSpot1/Badge"}},
      {11, {"Canvas/BadgeSpot0/Badge", "Canvas/BadgeSpot1/Badge", "Canvas/BadgeSpot2/Badge"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caught);
    open(c.caught);
    w().runSeconds(3.3);  // every badge home; the cell up; three cards turned
    expectARealPicture();
    expectDrawn(c.badges);
    expectDrawn({"Cage", "Canvas/Card7/Back"});
    if (c.caught > 0) expectDrawn({"Canvas/Card0/Face", "Canvas/Card2/Face"});
    const double win = 2 + 0.3 * std::min(c.caught, jailCardSlots());  // no more turns than cards
    if (win + 0.4 > 3.3) w().runSeconds(win + 0.4 - 3.3);  // the stars are up
    EXPECT_TRUE(w().find("Celebration"));
    expectARealPicture();
  }
}
