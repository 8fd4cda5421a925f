// Clouds: the first sprite of its particle system's texture sheet is one of the cloud
// pictures, picked at random once; every cloud keeps the picture it was born with.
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
      ps->main.startLifetime = eng::MinMax{60};
      ps->emission.rateOverTime = 0;
      ps->textureSheet.sprites = {puff, second};
      clouds = &o.AddComponent<Clouds>();
      clouds->cloud = pictures;
    });
  }
  const eng::SpriteRef& first() const { return ps->textureSheet.sprites[0]; }
  // The picture each live cloud is drawn with.
  std::vector<const eng::Sprite*> drawn() const {
    std::vector<const eng::Sprite*> out;
    for (const eng::Particle& p : ps->particles()) out.push_back(ps->textureSheet.sprites[p.sprite].get());
    return out;
  }
};

const std::vector<eng::SpriteRef> kPictures = {eng::Sprite::ofSize("a", {2, 1}), eng::Sprite::ofSize("b", {2, 1}),
                                               eng::Sprite::ofSize("c", {2, 1})};

}  // namespace

TEST(Clouds, PicksEveryCloudAtRandomAtStartAndOnlyTheFirstSheetSprite) {
  std::set<const eng::Sprite*> seen;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    GameWorld gw(seed);
    Sky sky(gw.world(), kPictures);
    gw.frames(1);
    const eng::Sprite* now = sky.first().get();
    ASSERT_TRUE(now == kPictures[0].get() || now == kPictures[1].get() || now == kPictures[2].get()) << seed;
    seen.insert(now);
    ASSERT_EQ(sky.ps->textureSheet.sprites.count(), 2);
    ASSERT_EQ(sky.ps->textureSheet.sprites[1], sky.second) << "the other sheet sprites stay";
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
  EXPECT_EQ(seen.size(), 3u) << "each cloud comes up";
}

// The clouds in the sky keep their pictures frame after frame: no flicker.
TEST(Clouds, EveryCloudKeepsThePictureItWasGiven) {
  GameWorld gw(7);
  Sky sky(gw.world(), kPictures);
  gw.frames(1);
  sky.ps->Emit(8);
  gw.frames(1);
  const std::vector<const eng::Sprite*> born = sky.drawn();
  ASSERT_EQ(born.size(), 8u);
  const eng::Sprite* first = sky.first().get();
  for (int f = 0; f < 60; ++f) {
    gw.frames(1);
    ASSERT_EQ(sky.drawn(), born) << "frame " << f;
    ASSERT_EQ(sky.first().get(), first) << "frame " << f;
  }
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
