// The shipped car wash: every reference the scripts follow is set, seventeen spots a finger
// can hit, and the wash played by the pointer alone, soap then pump, to the title.
#include <set>

#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/ui/image.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/Scenes.h"
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThingsNew.h"
#include "game/missions/workshop/waterCol.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/pointer.h"

using namespace rt;
using namespace rt::test;

namespace {

// Fields the wash leaves empty: the drag items' assembly parts and the manager's assembly end.
const std::set<std::string> kAssemblyOnly = {
    "MoveThingsNew.BringItOnFront", "MoveThingsNew.Shadows", "MoveThingsNew.other", "MoveThingsNew.p",
    "MoveThingsNew.ToColideWith",   "MoveThingsNew.activeAfter", "GameManagerNew.CParticle", "GameManagerNew.off",
    "mainemenu.settingpanel",       "SettingPopup.Rateus",       "TweenAnimation.target",
};

struct WashScene : ::testing::Test {
  GameWorld gw;
  WashScene() {
    gw->loadSceneNow(scene::Washing.index);
    gw.frames(2);
  }
  eng::GameObject& obj(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::vector<eng::GameObject*> tagged(const std::string& tag) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : gw->allObjects())
      if (o->CompareTag(tag) && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  // Drags an item from where it shows to where `to` shows, at a child's pace.
  void dragTo(eng::GameObject& item, const eng::GameObject& to) {
    drag(gw.world(), screenPointOf(gw.world(), item), screenPointOf(gw.world(), to), 0.6f);
    gw.seconds(0.6);  // home again
  }
};

}  // namespace

TEST_F(WashScene, EveryReferenceIsSetAndSeventeenSpotsAFingerCanHit) {
  for (eng::Script* s : scriptsOf(gw))
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      if (!kAssemblyOnly.count(name)) {
        EXPECT_EQ(unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
      }
    }
  GameManagerNew& gm = *GameManagerNew::instance;
  EXPECT_EQ(gm.soapC, 17);
  EXPECT_EQ(gm.water, 17);
  EXPECT_EQ(gm.cars.count(), 2);
  const std::vector<eng::GameObject*> spots = tagged("soap");
  ASSERT_EQ(spots.size(), 17u);
  for (eng::GameObject* s : spots) {
    SCOPED_TRACE(s->path());
    EXPECT_NE(s->findComponent<waterCol>(), nullptr);
    EXPECT_FALSE(s->findComponent<eng::Image>()->enabled()) << "no foam before the soap";
    const eng::Bounds b = s->findComponent<eng::BoxCollider2D>()->bounds();
    EXPECT_GE(b.size.x, 1.4f) << "a finger's width and more on a phone";
    EXPECT_GE(b.size.y, 1.4f);
  }
  EXPECT_EQ(IndicationsGrid::instance->targets.count(), 17) << "the soap's hand knows every spot";
  eng::GameObject& pump = obj("Canvas/WaterPump");
  eng::Transform& spray = pump.transform.child(0);
  EXPECT_EQ(spray.gameObject().name, "WaterPump") << "the spray's object bears the name the spots listen for";
  const eng::ParticleSystem& ps = *spray.gameObject().findComponent<eng::ParticleSystem>();
  EXPECT_TRUE(ps.collision.enabled);
  EXPECT_TRUE(ps.collision.collidesWith & (1u << spots[0]->layer));
  EXPECT_NE(obj("Canvas/Sabun").findComponent<MoveThingsNew>(), nullptr);
  EXPECT_NE(pump.findComponent<MoveThingsNew>(), nullptr);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// Back at the busiest moment, the pump rolling away with the title due 4 s after: the title
// opens once, at once, and nothing of the wash runs on into it.
TEST_F(WashScene, BackLeavesNothingRunningIntoTheTitle) {
  GameManagerNew& gm = *GameManagerNew::instance;
  gm.soapC = 1;
  gm.water = 1;
  eng::GameObject& soap = obj("Canvas/Sabun");
  dragTo(soap, *tagged("soap").front());
  gw.seconds(2.1);
  dragTo(obj("Canvas/WaterPump"), *tagged("bubble").front());
  ASSERT_TRUE(gw->log().contains("Completewater"));
  gw.clearTrace();
  gw.tap("Canvas/BackButton");
  EXPECT_EQ(gw->activeScene().name, scene::MainMenu.name);
  gw.seconds(6);
  EXPECT_EQ(gw.sceneLoads(), std::vector<int>{scene::MainMenu.index}) << "the wash's own load never comes";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// Soap to every spot still to foam, then the pump to every spot still foamed, by drags alone;
// the hands point at spots still to do; the wash ends in the title.
TEST_F(WashScene, TheWashPlayedByDragsEndsInTheTitle) {
  eng::GameObject& soap = obj("Canvas/Sabun");
  for (int guard = 0; guard < 20 && !tagged("soap").empty(); ++guard) dragTo(soap, *tagged("soap").front());
  EXPECT_TRUE(tagged("soap").empty());
  EXPECT_EQ(tagged("bubble").size(), 17u);
  EXPECT_TRUE(gw->log().contains("CompleteSoap"));
  gw.seconds(2.1);  // the soap slides away, the pump rolls in
  eng::GameObject& pump = obj("Canvas/WaterPump");
  ASSERT_TRUE(pump.activeInHierarchy());
  EXPECT_NEAR(pump.transform.position().x, 7.3f, 0.01f);
  EXPECT_EQ(IndicationsGrid::instance->gameObject().name, "PumpHints") << "the pump's hand takes over";
  gw.seconds(6.8);  // left alone, the pump's hand shows the way to a spot still foamed
  eng::GameObject& hand = obj("Canvas/PumpHand");
  EXPECT_TRUE(hand.activeSelf());
  const eng::vec3 aim = IndicationsGrid::instance->targets[0]->transform.position();
  EXPECT_TRUE(IndicationsGrid::instance->targets[0]->CompareTag("bubble"));
  EXPECT_LT(glm::length(hand.transform.position() - aim), glm::length(eng::vec3(6.9f, -1.3f, 0) - aim))
      << "on its way from its rest to the spot";
  for (int guard = 0; guard < 20 && !tagged("bubble").empty(); ++guard) {
    eng::GameObject* next = nullptr;
    for (eng::GameObject* s : tagged("bubble"))
      if (s->findComponent<eng::Collider2D>()->enabled()) next = s;
    if (!next) break;
    dragTo(pump, *next);
  }
  EXPECT_TRUE(gw->log().contains("Completewater"));
  EXPECT_EQ(GameManagerNew::instance->water, 17);
  gw.seconds(5.5);
  EXPECT_EQ(gw->activeScene().name, scene::MainMenu.name);
  EXPECT_EQ(gw->log().errorCount(), 0);
}
