// Filling only what shows: quads cut to the clip rectangle draw the pixels they drew whole and
// count only those on it; opaque pictures drawn without blending look as they did blended.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/quad_batch.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

constexpr int kOutW = 160, kOutH = 90;

// A 32 x 32 opaque texture with a colour of its own in every texel (never black).
SDL_Texture* texelTexture(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(40 + x * 6), static_cast<Uint8>(40 + y * 6), 200, 255);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// Output pixels, rows from the top.
std::vector<SDL_Color> pixelsOf(const OffscreenTarget& t) {
  std::vector<SDL_Color> px;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) px.push_back(t.pixel(x, t.height() - 1 - y));
  return px;
}

bool sameColour(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct CutCase {
  const char* label;
  QuadCorners q;
  TexWindow w;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class QuadCut : public ::testing::TestWithParam<CutCase> {};

// The same quad through triangles, once whole (only the output's edges keep it in) and once
// cut to the clip rectangle of the whole output.
TEST_P(QuadCut, DrawsTheVisiblePixelsItDrewWholeAndCountsOnlyThose) {
  const CutCase& c = GetParam();
  OffscreenTarget whole(kOutW, kOutH), cut(kOutW, kOutH);
  double counted = 0;
  for (OffscreenTarget* t : {&whole, &cut}) {
    SDL_Texture* tex = texelTexture(t->renderer());
    QuadBatch batch(t->renderer(), false);
    if (t == &cut) batch.setClip({0, 0, kOutW, kOutH});
    batch.add(tex, c.q, c.w, Color::white());
    batch.flush();
    if (t == &cut) counted = batch.pixelCount();
    SDL_DestroyTexture(tex);
  }
  const std::vector<SDL_Color> a = pixelsOf(whole), b = pixelsOf(cut);
  int covered = 0, differ = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    covered += !sameColour(a[i], {0, 0, 0, 255}, 0);
    differ += !sameColour(a[i], b[i], 6);  // a texel's neighbour may be picked at its border
  }
  ASSERT_GT(covered, 1000) << "the quad shows";
  EXPECT_LE(differ, covered / 100);
  // Pixels whose centre lies inside, against the area inside: they differ by the rim.
  EXPECT_NEAR(counted, covered, 0.03 * covered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadCut,
    ::testing::Values(CutCase{"HalfOffTheLeft", {{-60, 70}, {100, 70}, {-60, 10}}, {}},
                      CutCase{"MirroredOffTheBottomRight", {{190, 120}, {90, 120}, {190, 40}}, {}},
                      CutCase{"RepeatedOffTheTop", {{10, 50}, {150, 50}, {10, -40}}, {0.25f, 2.25f, 0, 1.5f}},
                      CutCase{"QuarterTurnOffTheRight", {{120, 80}, {120, 10}, {200, 80}}, {}},
                      CutCase{"TurnedAThirdLeftWhole", {{-30, 60}, {47.9f, 105}, {-5, 16.7f}}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OpaqueSurface, FullAlphaEverywhereOnly) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  EXPECT_TRUE(fullyOpaque(s));
  static_cast<Uint32*>(s->pixels)[7 * (s->pitch / 4) + 7] = SDL_MapRGBA(s->format, 10, 20, 30, 254);
  EXPECT_FALSE(fullyOpaque(s));
  SDL_FreeSurface(s);
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_TRUE(fullyOpaque(plain)) << "no alpha channel: every pixel is opaque";
  SDL_FreeSurface(plain);
}

// An opaque picture and one with a see-through hole over a yellow backdrop, the opaque one
// also tinted half see-through: drawn without blending where the picture is opaque, the
// frame is the one the blended drawing gave.
TEST_F(DrawTest, OpaquePicturesDrawUnblendedToTheSamePixels) {
  solidPicture("backdrop", "#ffff00");
  solidPicture("solid", "#3060c0");
  picture("holed", svgPicture(100, 100, svgRect(0, 0, 100, 40, "#c03030") + svgRect(0, 60, 100, 40, "#c03030")));
  addCamera(world(), {0, 0, -10}, 5);
  auto place = [&](const char* name, vec3 pos, vec2 size) -> SpriteRenderer& {
    GameObject& o = world().createObject(name);
    o.transform.setLocalPosition(pos);
    return o.AddComponent<SpriteRenderer>(Sprite::ofSize(name, size));
  };
  place("backdrop", {0, 0, 0}, {20, 12});
  place("solid", {-4, 0, 0}, {4, 4}).sortingOrder = 1;
  place("solid", {4, 1, 0}, {4, 4}).color = {1, 1, 1, 0.5f};
  place("holed", {0, -1, 0}, {4, 4}).sortingOrder = 2;
  frames();
  std::vector<SDL_Color> unblended;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) unblended.push_back(at({x + 0.5f, y + 0.5f}));

  // The pictures as drawn (asked for at the size they cover), blended as any other.
  int opaque = 0;
  const std::pair<const char*, vec2> drawn[] = {{"backdrop", {360, 216}}, {"solid", {72, 72}}, {"holed", {72, 72}}};
  for (const auto& [name, size] : drawn) {
    SDL_Texture* t = renderer->textures().get(name, size, world().log());
    SDL_BlendMode m;
    SDL_GetTextureBlendMode(t, &m);
    opaque += m == SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  EXPECT_EQ(opaque, 2) << "the backdrop and the solid picture are opaque, the holed one is not";
  frames();
  int differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      differ += !sameColour(at({x + 0.5f, y + 0.5f}), unblended[static_cast<size_t>(y * kWidth + x)], 0);
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(looksLike(at({kWidth * 0.5f, kHeight * 0.5f - 18}), kYellow)) << "seen through the hole";
  EXPECT_TRUE(looksLike(at({kWidth * 0.5f + 72, kHeight * 0.5f + 18}), {(0x30 + 255) / 2, (0x60 + 255) / 2, 0xc0 / 2}))
      << "the tinted opaque picture still blends";
}

}  // namespace
