// Clouds: the first sprite of its particle system's texture sheet is one of the cloud
// pictures, picked again at random every frame.
#include <gtest/gtest.h>

#include <set>

#include "engine/fx/particle_system.h"
#include "game/scenery/Clouds.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

struct Sky {
  Clouds* clouds = nullptr;
  eng::ParticleSystem* ps = nullptr;
  eng::SpriteRef puff = eng::Sprite::ofSize("puff", {1, 1});     // what the sheet had first
  eng::SpriteRef second = eng::Sprite::ofSize("second", {1, 1});  // a second sheet entry

  Sky(eng::World& w, std::vector<eng::SpriteRef> pictures) {
    w.build([&] {
      eng::GameObject& o = w.createObject("Clouds");
      ps = &o.AddComponent<eng::ParticleSystem>();
      ps->textureSheet.sprites = {puff, second};
      clouds = &o.AddComponent<Clouds>();
      clouds->cloud = pictures;
    });
  }
  const eng::SpriteRef& first() const { return ps->textureSheet.sprites[0]; }
};

}  // namespace

TEST(Clouds, PicksEveryCloudAtRandomAndOnlyTheFirstSheetSprite) {
  GameWorld gw(7);
  const std::vector<eng::SpriteRef> pics = {eng::Sprite::ofSize("a", {2, 1}), eng::Sprite::ofSize("b", {2, 1}),
                                            eng::Sprite::ofSize("c", {2, 1})};
  Sky sky(gw.world(), pics);
  std::set<const eng::Sprite*> seen;
  int changes = 0;
  const eng::Sprite* last = nullptr;
  for (int f = 0; f < 60; ++f) {
    gw.frames(1);
    const eng::Sprite* now = sky.first().get();
    ASSERT_TRUE(now == pics[0].get() || now == pics[1].get() || now == pics[2].get()) << "frame " << f;
    if (last && now != last) ++changes;
    last = now;
    seen.insert(now);
    ASSERT_EQ(sky.ps->textureSheet.sprites.count(), 2);
    ASSERT_EQ(sky.ps->textureSheet.sprites[1], sky.second) << "the other sheet sprites stay";
  }
  EXPECT_EQ(seen.size(), 3u) << "each cloud comes up";
  EXPECT_GT(changes, 20) << "a new pick every frame, not once";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST(Clouds, OneCloudIsAlwaysThatCloud) {
  GameWorld gw;
  const eng::SpriteRef only = eng::Sprite::ofSize("only", {2, 1});
  Sky sky(gw.world(), {only});
  gw.frames(3);
  EXPECT_EQ(sky.first(), only);
}

TEST(Clouds, AnEmptyListLeavesTheSheetAsItWas) {
  GameWorld gw;
  Sky sky(gw.world(), {});
  gw.frames(2);
  EXPECT_EQ(sky.first(), sky.puff);
  EXPECT_GT(gw->log().errorCount(), 0);
  EXPECT_TRUE(gw->log().containsPart("Clouds"));
}
