// Particles and lines on the screen: where they are drawn, at what size, in what colour, and
// in sorting-layer order with sprites.
#include <gtest/gtest.h>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// 10 world units high on a 180-pixel screen: 18 pixels a unit.
class FxDraw : public DrawTest {
 protected:
  FxDraw() { addCamera(world()).backgroundColor = Color::black(); }

  // A system at `pos` holding `n` still particles of `size`, made now.
  ParticleSystem& still(vec3 pos, float size, int n = 1) {
    GameObject& o = world().createObject("Fx");
    o.transform.setLocalPosition(pos);
    auto& ps = o.AddComponent<ParticleSystem>();
    // Stopped first, so that what a test sees comes from the Emit below and not from the system's
    // own emission.
    ps.Stop(true);
    // No speed keeps the particle at its place, and a life of 100 seconds outlasts the few frames
    // a test runs. These start values must be set before Emit: a particle takes them when it is
    // made.
    ps.main.startSpeed = 0;
    ps.main.startLifetime = 100;
    ps.main.startSize = size;
    ps.shape.angle = 0;
    ps.Emit(n);
    return ps;
  }
};

TEST_F(FxDraw, ParticlesDrawAsTheirSpriteAtTheirSize) {
  solidPicture("red", "#ff0000");
  ParticleSystem& ps = still({3, 1, 0}, 2);
  ps.textureSheet.sprites = {Sprite::ofSize("red", {1, 1})};
  frames();
  EXPECT_TRUE(looksLike(atWorld({3, 1, 0}), kRed));
  EXPECT_TRUE(looksLike(atWorld({3.8f, 1.8f, 0}), kRed)) << "inside its 2 x 2 square";
  EXPECT_TRUE(looksLike(atWorld({3, 2.3f, 0}), kBlack)) << "above it";
  // 2 units are 36 pixels a side. The 12 % tolerance, about 155 pixels, lets the edge gain or lose
  // one pixel on each side: 38 * 38 is 148 more.
  EXPECT_NEAR(countPixels(kRed), 36 * 36, 36 * 36 * 0.12);
}

TEST_F(FxDraw, WithoutASpriteAParticleIsASoftRoundPuffInItsColour) {
  ParticleSystem& ps = still({-2, 0, 0}, 4);
  ps.main.startColor = Color(0, 1, 0, 1);
  // still() has already emitted a particle in the old colour, so it is cleared and another made
  // with the new one.
  ps.Clear();
  ps.Emit(1);
  frames();
  EXPECT_TRUE(looksLike(atWorld({-2, 0, 0}), kGreen)) << "solid in the middle";
  // The puff's radius is 2, so this is seven eighths of the way out. Over black, the green channel
  // shows how opaque it still is.
  const SDL_Color rim = atWorld({-2 + 1.75f, 0, 0});
  EXPECT_GT(rim.g, 10);
  EXPECT_LT(rim.g, 200) << "fading towards its rim";
  EXPECT_TRUE(looksLike(atWorld({-2 + 1.9f, 1.9f, 0}), kBlack)) << "round: the square's corner is empty";
}

TEST_F(FxDraw, ColourOverLifeFadesTheDrawnParticle) {
  solidPicture("white", "#ffffff");
  ParticleSystem& ps = still({0, 0, 0}, 2);
  ps.textureSheet.sprites = {Sprite::ofSize("white", {1, 1})};
  // Both keys have alpha 0, so the particle is invisible at whatever age the frame finds it.
  ps.colorOverLifetime.keys = {{0, Color(1, 1, 1, 0)}, {1, Color(1, 1, 1, 0)}};
  frames();
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kBlack)) << "fully faded";
  ps.colorOverLifetime.keys.clear();
  ps.main.startColor = Color(0, 0, 1, 1);
  ps.Clear();
  ps.Emit(1);
  frames();
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kBlue));
}

struct LayerCase {
  const char* label;
  const char* particleLayer;
  const char* spriteLayer;
  bool particlesOnTop;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.label; }
class FxLayers : public FxDraw, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(FxLayers, ParticlesSortWithSpritesByTheirLayer) {
  const LayerCase& c = GetParam();
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  // Made before the card, so order of creation alone would put the card on top; the Front row
  // passes by its layer.
  ParticleSystem& ps = still({0, 0, 0}, 2);
  ps.textureSheet.sprites = {Sprite::ofSize("red", {1, 1})};
  ps.sortingLayerName = c.particleLayer;
  GameObject& o = world().createObject("Card");
  // The card reaches 1.5 units from the centre and the particle 1, so at 1.3 the card shows
  // whichever is on top.
  auto& card = o.AddComponent<SpriteRenderer>(Sprite::ofSize("blue", {3, 3}));
  card.sortingLayerName = c.spriteLayer;
  frames();
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), c.particlesOnTop ? kRed : kBlue));
  EXPECT_TRUE(looksLike(atWorld({1.3f, 0, 0}), kBlue)) << "the card around the particle";
}

INSTANTIATE_TEST_SUITE_P(Table, FxLayers,
                         ::testing::Values(LayerCase{"FrontOverDefault", "Front", "Default", true},
                                           LayerCase{"BackgroundUnderDefault", "Background", "Default", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FxDraw, LinesAreThickStripsThroughTheirPoints) {
  GameObject& o = world().createObject("Rope");
  auto& line = o.AddComponent<LineRenderer>();
  line.positions = {{-4, -2, 0}, {0, 2, 0}, {4, -2, 0}};
  line.startWidth = line.endWidth = 0.6f;
  line.color = Color(0, 0, 1, 1);
  frames();
  EXPECT_TRUE(looksLike(atWorld({-2, 0, 0}), kBlue)) << "first segment";
  EXPECT_TRUE(looksLike(atWorld({2, 0, 0}), kBlue)) << "second segment";
  EXPECT_TRUE(looksLike(atWorld({0, 1.9f, 0}), kBlue)) << "the bend has no gap";
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kBlack)) << "under the bend";
  // The segment climbs at 45 degrees, so 0.8 straight up is 0.57 away from it, past the half width
  // of 0.3.
  EXPECT_TRUE(looksLike(atWorld({-2, 0.8f, 0}), kBlack)) << "beyond half the width";
}

TEST_F(FxDraw, ALineNarrowsFromItsStartWidthToItsEndWidth) {
  GameObject& o = world().createObject("Beam");
  o.transform.setLocalPosition({0, 1, 0});
  auto& line = o.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.positions = {{-4, 0, 0}, {4, 0, 0}};
  line.startWidth = 2;
  line.endWidth = 0;
  line.color = Color(1, 1, 0, 1);
  frames();
  // Half a unit along the 8, the width is 2 * 15/16 = 1.875, so the strip reaches up to y = 1.94.
  EXPECT_TRUE(looksLike(atWorld({-3.5f, 1.8f, 0}), kYellow)) << "wide at the start, in the object's space";
  EXPECT_TRUE(looksLike(atWorld({3.5f, 1.8f, 0}), kBlack)) << "narrow at the end";
  // The width here is 2 / 16 = 0.125 units, still just over two pixels, so the middle is covered.
  EXPECT_TRUE(looksLike(atWorld({3.5f, 1, 0}), kYellow));
}

}  // namespace
