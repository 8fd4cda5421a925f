// A script that meets a missing reference or a list too short for it is reported with where
// it runs: the scene, its object by path, and the script's field that held what was missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ref.h"
#include "engine/core/script.h"
#include "engine/tween/tweens.h"
#include "engine/world/world.h"

using namespace eng;

namespace {

// A card row as a scene sets it up: badges listed by the scene, and a piece of road that the
// scene must give.
class CardRow : public Script {
  RT_SCRIPT(CardRow)
 public:
  List<Ref<GameObject>> badges;
  Ref<GameObject> roadPiece;
  int use = 0;  // what Start reaches for
  void Start() override {
    if (use == 0) badges[1]->SetActive(true);
    if (use == 1) roadPiece->SetActive(true);
    if (use == 2) badges[0]->SetActive(true);
    if (use == 3) {  // the second badge, once a first flight has ended, and its own after it
      Ref<CardRow> self(this);
      DOLocalMove(transform(), vec3(1, 0, 0), 0.1f).OnComplete([self] {
        DOLocalMove(self->transform(), vec3(2, 0, 0), 0.1f).OnComplete([self] { self->badges[1]->SetActive(true); });
      });
    }
  }
  static void Describe(ScriptTypeBuilder<CardRow>& t) {
    t.field("badges", &CardRow::badges).field("roadPiece", &CardRow::roadPiece).field("use", &CardRow::use);
  }
};

struct Reach {
  const char* what;
  int use;
  const char* field;  // as the line names it
  const char* fault;  // part of the line
};

class ScriptErrorPlace : public testing::TestWithParam<Reach> {};

}  // namespace

TEST_P(ScriptErrorPlace, NamesTheSceneTheObjectAndTheField) {
  const Reach& r = GetParam();
  World w;
  w.log().setQuiet(true);
  w.setBuildList({SceneEntry{0, "Jail", [&](World& world) {
                               GameObject& canvas = world.createObject("Canvas");
                               GameObject& cards = world.createObject("Cards", &canvas);
                               GameObject& badge = world.createObject("Badge", &canvas);
                               CardRow& row = cards.AddComponent<CardRow>();
                               row.badges.push_back(badge.ref());
                               row.use = r.use;
                               if (r.use == 2) world.destroyImmediate(badge);
                             }}});
  ASSERT_TRUE(w.loadSceneNow("Jail"));
  w.runFrames(30);
  ASSERT_EQ(w.log().errorCount(), 1);
  const std::string& line = w.log().lines().back().text;
  EXPECT_NE(line.find(r.use == 3 ? "in CardRow.tween OnComplete" : "in CardRow.Start"), std::string::npos) << line;
  EXPECT_NE(line.find("scene \"Jail\""), std::string::npos) << line;
  EXPECT_NE(line.find("object \"Canvas/Cards\""), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("field \"") + r.field + "\""), std::string::npos) << line;
  EXPECT_NE(line.find(r.fault), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrorPlace,
    testing::Values(Reach{"ListShorterThanItsScriptNeeds", 0, "badges", "index 1 is outside a list of 1 entries"},
                    Reach{"MissingPiece", 1, "roadPiece", "no GameObject has been assigned"},
                    Reach{"ListEntryDestroyed", 2, "badges[0]", "has been destroyed"},
                    Reach{"ListShorterInATweensCallback", 3, "badges", "index 1 is outside a list of 1 entries"}),
    [](const testing::TestParamInfo<Reach>& i) { return std::string(i.param.what); });
