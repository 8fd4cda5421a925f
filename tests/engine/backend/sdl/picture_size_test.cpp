// Picture sizes against the screen: no texture larger than the screen, a picture drawn
// larger than that cut to what shows and still drawn where it belongs, one size kept per
// picture however the camera zooms, and nothing made for what is not on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// A 400 x 100 picture of 8 x 2 cells of 50 units, each its own colour.
constexpr int kColumns = 8, kRows = 2;
Rgb cellColour(int column, int row) { return {40 + 30 * column, row == 0 ? 40 : 220, 250 - 30 * column}; }

std::string gridPicture() {
  std::string body;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Rgb c = cellColour(column, row);
      char fill[16];
      std::snprintf(fill, sizeof fill, "#%02x%02x%02x", c.r, c.g, c.b);
      body += svgRect(column * 50, row * 50, 50, 50, fill);
    }
  return svgPicture(400, 100, body);
}

struct View {
  const char* label;
  float ortho;
  vec2 camera;
  bool flipX = false;
  vec2 repeats{1, 1};
  vec2 offset{0, 0};
  float turn = 0;  // degrees about z
};
void PrintTo(const View& v, std::ostream* os) { *os << v.label; }

class CutPicture : public DrawTest, public ::testing::WithParamInterface<View> {};

// The grid drawn over 32 x 8 units (576 x 144 pixels at the first view, wider than the
// 320-pixel screen; zoomed in, larger on both axes): every cell centre on the screen shows
// its own colour, and the texture it is drawn from is no larger than the screen.
TEST_P(CutPicture, ShowsEveryCellWhereItBelongsFromATextureNoLargerThanTheScreen) {
  const View& v = GetParam();
  addCamera(world(), {v.camera.x, v.camera.y, -10}, v.ortho).backgroundColor = Color::black();
  picture("grid", gridPicture());
  GameObject& o = world().createObject("grid");
  o.transform.setLocalEulerAngles({0, 0, v.turn});
  const vec2 size(32, 8);
  auto& s = o.AddComponent<SpriteRenderer>(Sprite::ofSize("grid", size));
  s.flipX = v.flipX;
  s.material.mainTextureScale = v.repeats;
  s.material.mainTextureOffset = v.offset;
  frames(2);

  int checked = 0;
  const Camera& cam = *world().mainCamera();
  for (int i = 0; i <= 256; ++i)
    for (int j = 0; j <= 64; ++j) {
      const float fx = static_cast<float>(i) / 256, fy = static_cast<float>(j) / 64;
      // The texture coordinate there, mirrored as the sprite is.
      const float across = v.flipX ? 1 - fx : fx;
      const float u = v.offset.x + across * v.repeats.x, w = v.offset.y + fy * v.repeats.y;
      const float cu = (u - std::floor(u)) * kColumns, cw = (w - std::floor(w)) * kRows;
      if (std::abs(cu - std::floor(cu) - 0.5f) > 0.25f || std::abs(cw - std::floor(cw) - 0.5f) > 0.25f) continue;
      const vec3 local((fx - 0.5f) * size.x, (fy - 0.5f) * size.y, 0);
      const vec3 at = vec3(o.transform.localToWorld() * vec4(local, 1));
      const vec3 screen = cam.WorldToScreenPoint(at);
      if (screen.x < 2 || screen.y < 2 || screen.x > kWidth - 2 || screen.y > kHeight - 2) continue;
      // Rows of the picture run down: its top row is the upper half of a copy.
      const int column = static_cast<int>(cu), row = cw >= 1 ? 0 : 1;
      ASSERT_TRUE(looksLike(atWorld(at), cellColour(column, row), 16))
          << "cell " << column << "," << row << " at screen " << screen.x << "," << screen.y;
      ++checked;
    }
  EXPECT_GT(checked, 30);
  const TextureCache& cache = renderer->textures();
  EXPECT_EQ(cache.textureCount(), 1u);
  EXPECT_LE(cache.largestMade(), kWidth);
  EXPECT_LE(cache.textureBytes(), size_t{kWidth} * kHeight * 4) << "at most a screen's pixels";
  EXPECT_EQ(world().log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CutPicture,
    ::testing::Values(View{"WiderThanTheScreen", 5, {0, 0}}, View{"ZoomedIn", 2, {3, 1}},
                      View{"ZoomedFarIn", 0.5f, {-11, 2.5f}}, View{"Mirrored", 2, {3, 1}, true},
                      View{"RepeatedSeamShows", 2, {0, 0}, false, {2, 1}},
                      View{"RepeatedOneCopyShows", 2, {5, 0}, false, {2, 1}},
                      View{"Scrolled", 2, {-4, -1}, false, {1, 1}, {0.3f, 0}},
                      View{"Turned", 2, {1, 0}, false, {1, 1}, {0, 0}, 30}),
    [](const auto& info) { return std::string(info.param.label); });

class PictureSizes : public DrawTest {
 protected:
  PictureSizes() : camera(addCamera(world())) { camera.backgroundColor = Color::black(); }
  Camera& camera;
};

// A camera zooming in from a picture smaller than the screen to one three times its size
// and back, then wavering about one zoom: the picture is kept at one size all the way, never
// larger than the screen, a new size is made about once a quarter octave of zoom and none
// while the camera only wavers.
TEST_F(PictureSizes, AZoomingCameraKeepsOneSizeAndMakesFew) {
  picture("grid", gridPicture());
  world().createObject("grid").AddComponent<SpriteRenderer>(Sprite::ofSize("grid", {16, 4}));
  const TextureCache& cache = renderer->textures();
  size_t mostKept = 0;
  int largest = 0;
  auto zoom = [&](float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
      camera.orthographicSize = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
      frames(1);
      mostKept = std::max(mostKept, cache.textureCount());
      largest = std::max(largest, cache.largestMade());
    }
  };
  zoom(5, 1.6f, 120);  // 288 to 900 pixels wide: 6.6 quarter octaves
  const int zoomingIn = cache.rasterCount();
  zoom(1.6f, 5, 120);
  const int zoomingOut = cache.rasterCount() - zoomingIn;
  EXPECT_EQ(mostKept, 1u) << "a big picture keeps one size at a time";
  EXPECT_LE(largest, kWidth);
  EXPECT_GE(zoomingIn, 3);
  EXPECT_LE(zoomingIn, 8);
  EXPECT_LE(zoomingOut, 8);
  const int before = cache.rasterCount();
  for (int i = 0; i < 120; ++i) {
    camera.orthographicSize = 3 * (i % 2 ? 1.04f : 0.96f);
    frames(1);
  }
  EXPECT_LE(cache.rasterCount() - before, 1) << "wavering about one zoom makes no new sizes";
  frames(TextureCache::kKeepFrames + 10);
  EXPECT_EQ(cache.textureCount(), 1u) << "the size left behind goes";
  EXPECT_TRUE(looksLike(atWorld({-1, 1, 0}), cellColour(3, 0), 16));
}

// A picture swinging between two sizes far apart, as a pulsing flame does, keeps both and
// makes neither again, whether from its SVG or from the disk cache.
TEST_F(PictureSizes, APictureSwingingBetweenTwoSizesKeepsBoth) {
  TempFolder cacheRoot;
  renderer->textures().useDiskCache(cacheRoot / "pictures");
  solidPicture("red", "#ff0000");
  GameObject& flame = world().createObject("flame");
  flame.AddComponent<SpriteRenderer>(Sprite::ofSize("red", {2, 2}));
  for (int i = 0; i < 120; ++i) {
    const float s = i % 20 < 10 ? 1.0f : 2.0f;  // 36 and 72 pixels, by turns every ten frames
    flame.transform.setLocalScale({s, s, 1});
    frames(1);
  }
  EXPECT_EQ(renderer->textures().rasterCount(), 2);
  EXPECT_EQ(renderer->textures().diskHitCount(), 0);
  EXPECT_EQ(renderer->textures().textureCount(), 2u);
}

// Two sprites of one picture drawn at sizes far apart keep a size each, without making
// either again frame after frame.
TEST_F(PictureSizes, OnePictureDrawnAtTwoSizesKeepsBoth) {
  solidPicture("red", "#ff0000");
  world().createObject("small").AddComponent<SpriteRenderer>(Sprite::ofSize("red", {1, 1}));
  GameObject& big = world().createObject("big");
  big.transform.setLocalPosition({4, 0, 0});
  big.AddComponent<SpriteRenderer>(Sprite::ofSize("red", {6, 6}));
  frames(30);
  EXPECT_EQ(renderer->textures().rasterCount(), 2);
  EXPECT_EQ(renderer->textures().textureCount(), 2u);
}

TEST_F(PictureSizes, APictureWhollyOffTheScreenIsNotRasterised) {
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  world().createObject("seen").AddComponent<SpriteRenderer>(Sprite::ofSize("blue", {2, 2}));
  GameObject& away = world().createObject("away");
  away.transform.setLocalPosition({30, 0, 0});
  away.AddComponent<SpriteRenderer>(Sprite::ofSize("red", {2, 2}));
  frames(2);
  EXPECT_EQ(renderer->textures().rasterCount(), 1) << "blue only";
  away.transform.setLocalPosition({0, 3, 0});  // comes into view
  frames(1);
  EXPECT_EQ(renderer->textures().rasterCount(), 2);
  EXPECT_TRUE(looksLike(atWorld({0, 3, 0}), kRed));
}

// What the scene no longer draws goes: a big picture soon, a small one a little later.
TEST_F(PictureSizes, PicturesNoLongerDrawnGoTheBigOnesFirst) {
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  GameObject& big = world().createObject("big");
  big.AddComponent<SpriteRenderer>(Sprite::ofSize("red", {10, 8}));  // 180 x 144 pixels: 45 % of the screen
  GameObject& small = world().createObject("small");
  small.AddComponent<SpriteRenderer>(Sprite::ofSize("blue", {2, 2}));
  frames(2);
  const TextureCache& cache = renderer->textures();
  ASSERT_EQ(cache.textureCount(), 2u);
  big.SetActive(false);
  small.SetActive(false);
  frames(TextureCache::kKeepLargeFrames + 10);
  EXPECT_EQ(cache.textureCount(), 1u) << "the big one is gone";
  EXPECT_EQ(cache.textureBytes(), 38u * 38 * 4) << "the small one stays a while";
  frames(TextureCache::kKeepFrames - TextureCache::kKeepLargeFrames);
  EXPECT_EQ(cache.textureCount(), 0u);
  big.SetActive(true);
  frames(1);
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kRed)) << "made again when it comes back";
}

// A picture drawn at the screen's size, whose bucket would be larger, is made at the
// screen's size: no larger, and no less sharp than drawn either.
TEST_F(PictureSizes, AFullScreenPictureIsMadeAtTheScreensSize) {
  picture("wide", svgPicture(160, 90, svgRect(0, 0, 160, 90, "#00ff00")));
  world().createObject("wide").AddComponent<SpriteRenderer>(
      Sprite::ofSize("wide", {static_cast<float>(kWidth) / 18, static_cast<float>(kHeight) / 18}));
  frames(2);
  EXPECT_EQ(renderer->textures().largestMade(), kWidth);
  EXPECT_EQ(renderer->textures().textureBytes(), size_t{kWidth} * kHeight * 4);
  EXPECT_EQ(countPixels(kGreen), kWidth * kHeight);
}

// The screen's ladder steps and the part of a picture rasterised for one drawn larger.
TEST(PictureParts, TheViewBoxIsNarrowedToThePartOrLeftAlone) {
  const std::string svg = "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 100' "
                          "width='400' height='100' preserveAspectRatio='xMidYMid'><rect width='400' height='100'/></svg>";
  const std::string part = TextureCache::partSvg(svg, {0.25f, 0.75f, 0.5f, 1}, 320, 180);
  EXPECT_NE(part.find("viewBox=\"100 0 200 50\""), std::string::npos) << part;
  EXPECT_NE(part.find("width=\"320\" height=\"180\""), std::string::npos) << part;
  EXPECT_NE(part.find("preserveAspectRatio=\"none\""), std::string::npos) << part;
  EXPECT_EQ(part.find("xMidYMid"), std::string::npos) << "the old fit is replaced";
  EXPECT_EQ(part.find("<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg'"), 0u);
  EXPECT_NE(part.find("><rect width='400' height='100'/></svg>"), std::string::npos) << "the content as it was";
  const char* uncut[] = {
      "<svg width='10cm' height='5cm' viewBox='0 0 400 100'></svg>",       // not pixels
      "<svg width='400' height='400' viewBox='0 0 400 100'></svg>",        // fitted into another shape
      "<svg viewBox='0 0 400'></svg>",                                     // a broken view box
      "<svg></svg>",                                                        // no size at all
      "<svgx width='400' height='100'></svgx>",                             // no svg root
      "<svg width='400' height='100></svg>",                                // an unclosed quote
  };
  for (const char* text : uncut) EXPECT_EQ(TextureCache::partSvg(text, {0, 0.5f, 0, 0.5f}, 10, 10), "") << text;
  EXPECT_NE(TextureCache::partSvg("<svg width='400px' height='100'></svg>", {0, 0.5f, 0, 1}, 10, 10)
                .find("viewBox=\"0 0 200 100\""),
            std::string::npos)
      << "no view box: the size is the view";
}

TEST(PictureParts, StepsBelowFollowTheSameLadder) {
  const std::pair<float, int> cases[] = {{0, 4}, {4, 4}, {4.9f, 4}, {38, 38}, {44, 38}, {1280, 1218},
                                         {5040, 4871}, {1e9f, TextureCache::kMaxScale}};
  for (auto [px, step] : cases) EXPECT_EQ(TextureCache::stepBelow(px), step) << px;
  for (float px : {5.0f, 300.0f, 1300.0f}) EXPECT_EQ(TextureCache::stepBelow(static_cast<float>(TextureCache::bucketFor(px))), TextureCache::bucketFor(px));
}

}  // namespace
