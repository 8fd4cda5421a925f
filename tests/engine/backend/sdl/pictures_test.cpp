// Sprite pictures: rasterised per size bucket and kept, a missing or broken file shown as
// a checker with one log line, and the drawn frame saved as PNG.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// Draws sprites through the renderer, then reads back pixels, log lines and the texture cache's
// counters. The constructor gives the world a camera with a black background, so a spot where
// nothing was drawn reads black. Tests write their picture files before the first frame that needs
// them. The counters add up over the whole test, so each expected number depends on the frames run
// before it. The sizes rest on 18 pixels a world unit: a sprite 2 units wide covers 36 pixels.
class PictureTest : public DrawTest {
 protected:
  PictureTest() { addCamera(world()).backgroundColor = Color::black(); }
  // The object is named after its picture, and the default of 4 x 4 units is the size that
  // checker() samples.
  SpriteRenderer& sprite(const std::string& picture, vec3 pos, vec2 size = {4, 4}) {
    GameObject& o = world().createObject(picture);
    o.transform.setLocalPosition(pos);
    return o.AddComponent<SpriteRenderer>(Sprite::ofSize(picture, size));
  }
  // Magenta and white pixels inside the 4 x 4 unit square around a world point.
  std::pair<int, int> checker(vec3 centre) {
    // Samples stop at 1.8 units where the sprite's edge is at 2, which leaves 3.6 pixels so that
    // blended edge pixels are not read as a third colour.
    int magenta = 0, white = 0, other = 0;
    for (float y = -1.8f; y <= 1.8f; y += 0.2f)
      for (float x = -1.8f; x <= 1.8f; x += 0.2f) {
        const SDL_Color c = atWorld(centre + vec3(x, y, 0));
        magenta += near(c, kMagenta, 12);
        white += near(c, kWhite, 12);
        other += !near(c, kMagenta, 12) && !near(c, kWhite, 12);
      }
    EXPECT_EQ(other, 0) << "only the checker's two colours inside the sprite";
    return {magenta, white};
  }
};

struct BadPicture {
  const char* label;
  const char* content;  // nullptr: no file at all
  const char* logged;
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case
// instead of the struct's raw bytes.
void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.label; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class PlaceholderPicture : public PictureTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(PlaceholderPicture, IsACheckerOfTheSpritesSizeWithOneLogLine) {
  // The pointer is tested, not the length, so a case with empty text still writes a file and only
  // nullptr leaves the picture missing.
  if (GetParam().content) picture("broken", GetParam().content);
  sprite("broken", {-4, 0, 0});
  sprite("broken", {4, 0, 0}).transform().setLocalScale({0.5f, 0.5f, 1});  // asked for at two sizes
  frames(3);
  const auto [magenta, white] = checker({-4, 0, 0});
  EXPECT_GT(magenta, 20);
  EXPECT_GT(white, 20);
  // The sprite's upper edge is at y = 2, so 2.3 lies about 5 pixels above it.
  EXPECT_TRUE(looksLike(atWorld({-4, 2.3f, 0}), kBlack)) << "nothing beyond the sprite's size";
  // At half scale the second sprite reaches from y = -1 to 1, so this point is inside it. Either
  // colour will do, because which square falls here is not part of the rule.
  EXPECT_TRUE(looksLike(atWorld({4, 0.5f, 0}), kMagenta, 12) || looksLike(atWorld({4, 0.5f, 0}), kWhite, 12));
  // Two sprites, two sizes and three frames ask for the same bad picture, so a message logged per
  // size or per frame would push these counts above 1.
  EXPECT_EQ(logLinesWith("\"broken\""), 1);
  EXPECT_EQ(logLinesWith(GetParam().logged), 1);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderPicture,
                         ::testing::Values(BadPicture{"Missing", nullptr, "is missing"},
                                           BadPicture{"Empty", "", "cannot be drawn"},
                                           BadPicture{"NotSvg", "this is not a picture", "cannot be drawn"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PictureTest, ANameThatLeadsOutOfTheSpriteFolderIsDrawnAsAPlaceholder) {
  solidPicture("../outside", "#ff0000");  // a picture beside the sprite folder, not in it
  // The folder has to exist for "sub/../../outside" to lead anywhere on systems that resolve a
  // path step by step. Without it the file would merely seem missing and the name check would go
  // untested.
  std::filesystem::create_directories(assets / "sprites/sub");
  const char* names[] = {"../outside", "sub/../../outside"};
  for (int i = 0; i < 2; ++i) sprite(names[i], {i == 0 ? -4.0f : 4.0f, 0, 0});
  frames(3);
  for (int i = 0; i < 2; ++i) {
    const auto [magenta, white] = checker({i == 0 ? -4.0f : 4.0f, 0, 0});
    EXPECT_GT(magenta, 20) << names[i];
    EXPECT_EQ(logLinesWith(std::string("\"") + names[i] + "\" is not a plain name"), 1) << names[i];
  }
  // The file outside is a valid, solid red picture, so a single red pixel would show that it had
  // been loaded.
  EXPECT_EQ(countPixels(kRed), 0) << "the outside picture is never read";
}

TEST_F(PictureTest, APictureIsRasterisedOncePerSizeBucket) {
  solidPicture("red", "#ff0000");
  SpriteRenderer& s = sprite("red", {0, 0, 0}, {2, 2});  // 36 pixels: the 38 bucket
  sprite("red", {5, 0, 0}, {2, 2});
  frames(3);
  // Two sprites share one raster because picture and bucket are the same, and the later frames add
  // none.
  EXPECT_EQ(renderer->textures().rasterCount(), 1);
  s.transform().setLocalScale({3, 3, 1});  // 108 pixels: the 108 bucket
  frames(2);
  EXPECT_EQ(renderer->textures().rasterCount(), 2);
  s.transform().setLocalScale({1.05f, 1.05f, 1});  // 37.8 pixels: back in the 38 bucket
  frames(2);
  // The 38-pixel raster was kept while the sprite was large, so shrinking it finds that one again
  // and the count stays at 2.
  EXPECT_EQ(renderer->textures().rasterCount(), 2);
  EXPECT_TRUE(looksLike(atWorld({0, 0.9f, 0}), kRed));
  EXPECT_EQ(world().log().errorCount(), 0);
}

// Built on DrawTest because each scene adds its own camera, where PictureTest would already have
// put one into the world.
TEST_F(DrawTest, ThePicturesOfASceneThatWasLeftGoWithTheNextScenesFirstFrame) {
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  solidPicture("green", "#00ff00");
  // The inner lambda copies the picture pointer because it runs when the scene loads, long after
  // the outer call has returned. The pointer stays valid since string literals live as long as the
  // program.
  auto scene = [&](const char* picture) {
    return [picture](World& w) {
      addCamera(w).backgroundColor = Color::black();
      w.createObject(picture).AddComponent<SpriteRenderer>(Sprite::ofSize(picture, {2, 2}));
    };
  };
  world().setBuildList({{0, "Red", scene("red")}, {1, "Blue", scene("blue")}});
  GameObject& kept = world().createObject("kept");  // drawn in every scene
  kept.transform.setLocalPosition({3, 0, 0});
  kept.AddComponent<SpriteRenderer>(Sprite::ofSize("green", {2, 2}));
  world().dontDestroyOnLoad(kept);
  ASSERT_TRUE(world().loadSceneNow(0));
  frames(2);
  TextureCache& cache = renderer->textures();
  EXPECT_EQ(cache.textureCount(), 2u) << "red and green";
  // 38 x 38 pixels at 4 bytes each are 5776 bytes, so the two textures make 11552.
  EXPECT_EQ(cache.textureBytes(), 2u * 38 * 38 * 4) << "each in the 38-pixel bucket";

  world().loadScene(1);
  frames(1);  // the load happens at the end of this frame, still drawn with red
  EXPECT_EQ(cache.textureCount(), 2u);
  frames(1);  // the first frame of the blue scene
  EXPECT_EQ(cache.textureCount(), 2u) << "blue and green; red is gone";
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kBlue));
  EXPECT_TRUE(looksLike(atWorld({3, 0, 0}), kGreen));
  EXPECT_EQ(cache.rasterCount(), 3) << "green was not made again";

  world().loadScene(0);
  // The first of these frames ends with the load and the second draws red again, which adds the
  // fourth raster after red, green and blue.
  frames(2);
  EXPECT_EQ(cache.rasterCount(), 4) << "red made again when its scene comes back";
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), kRed));
  EXPECT_EQ(cache.textureCount(), 2u);
}

TEST_F(PictureTest, FreedMemoryIsReturnedOnlyAfterFramesThatChangePictures) {
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  SpriteRenderer& s = sprite("red", {0, 0, 0}, {2, 2});
  SpriteRenderer& later = sprite("blue", {5, 0, 0}, {2, 2});
  frames(1);
  // Must refer to the renderer's live counters, since the same name is read again after more
  // frames.
  const auto& stats = renderer->stats();
  EXPECT_EQ(stats.memoryReturns, 1) << "after the frame that rasterised red and blue";
  frames(20);
  EXPECT_EQ(stats.memoryReturns, 1) << "steady frames do not pay for it";
  s.transform().setLocalScale({3, 3, 1});  // a new size of red
  frames(1);
  EXPECT_EQ(stats.memoryReturns, 2);
  EXPECT_EQ(renderer->textures().freedCount(), 0) << "red's old size is kept a while";
  later.gameObject().SetActive(false);
  // Red's 38-pixel raster was last drawn one frame before blue's, yet both go with a single
  // further memory return. What stays is red at 108 pixels.
  frames(TextureCache::kKeepFrames + 60);  // it and blue, no longer drawn, are freed on the way
  EXPECT_EQ(stats.memoryReturns, 3);
  EXPECT_EQ(renderer->textures().freedCount(), 2);
  EXPECT_EQ(renderer->textures().textureCount(), 1u);
}

TEST(TextureBuckets, QuarterOctavesWithinBounds) {
  // Buckets are powers of two in quarter steps, rounded to whole pixels, and a size takes the
  // first one that is not smaller. 36 lies above 32 and gets 38 (2 to the power 5.25), while 38.5
  // just misses that and gets 45 (2 to the power 5.5). Sizes under 4 get 4 and huge ones stop at
  // kMaxBucket.
  const std::pair<float, int> cases[] = {{0, 4},       {3, 4},       {4, 4},       {4.5f, 5},    {36, 38},
                                         {38, 38},     {38.5f, 45},  {300, 304},   {512, 512},   {720, 724},
                                         {1280, 1448}, {1920, 2048}, {4000, 4096}, {99999, TextureCache::kMaxBucket}};
  for (auto [px, bucket] : cases) EXPECT_EQ(TextureCache::bucketFor(px), bucket) << px;
}

TEST_F(PictureTest, TheLastFrameIsSavedAsPng) {
  std::string error;
  EXPECT_FALSE(renderer->saveLastFrame(assets / "none.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos);
  solidPicture("red", "#ff0000");
  sprite("red", {-3, 2, 0}, {2, 2});
  frames(2);
  const std::string file = assets / "shot.png";
  ASSERT_TRUE(renderer->saveLastFrame(file, error)) << error;
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // The loader picks a surface format to suit the file. Converting to 32 bits a pixel lets the
  // lambda below read each one as a Uint32.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, kWidth);
  EXPECT_EQ(argb->h, kHeight);
  auto pixel = [&](vec2 screen) {  // rows run down in the file
    // Screen y counts up from the bottom, so y = 126 in a picture 180 high is row 53. The row
    // offset is taken in bytes because pitch is a byte count and may include padding.
    const int row = kHeight - 1 - static_cast<int>(screen.y);
    const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch)
        [static_cast<int>(screen.x)];
    SDL_Color c;
    SDL_GetRGBA(v, argb->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  const vec2 where(world().mainCamera()->WorldToScreenPoint({-3, 2, 0}));
  EXPECT_TRUE(looksLike(pixel(where), kRed));
  // The sprite reaches 18 pixels to each side of its centre, so 30 pixels to the right is
  // background.
  EXPECT_TRUE(looksLike(pixel({where.x + 30, where.y}), kBlack));
  SDL_FreeSurface(argb);
  EXPECT_FALSE(renderer->saveLastFrame(assets / "no/such/folder/shot.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  if (std::filesystem::exists("/dev/full")) {  // a full disk is a failure too, not 0 bytes "saved"
    // Clears the "cannot write" text of the previous failure, so that the message checked next can
    // only come from this call.
    error.clear();
    EXPECT_FALSE(renderer->saveLastFrame("/dev/full", error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  }
}

}  // namespace
