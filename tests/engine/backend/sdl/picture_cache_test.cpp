// Pictures kept on disk between runs: a kept picture draws the very pixels a fresh
// rasterisation does, a changed picture is rasterised again, and a damaged file or a
// folder that cannot be written never costs more than a rasterisation.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/backend/sdl/raster_disk_cache.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;
namespace fs = std::filesystem;

namespace {

// Edges, a gradient and half-transparent parts: every rasteriser detail shows in the pixels.
std::string detailedPicture(const std::string& fill) {
  // `fill` goes into the gradient and the circle. The circle is opaque, so its middle at (60, 50)
  // shows the plain fill colour, which the tests read to tell which picture was drawn.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
         "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='" +
         fill +
         "'/><stop offset='1' stop-color='#203040' stop-opacity='0.5'/></linearGradient></defs>"
         "<rect x='3' y='3' width='194' height='94' rx='20' fill='url(#g)' stroke='#ffee00' stroke-width='5'/>"
         "<circle cx='60' cy='50' r='31.3' fill='" +
         fill + "'/></svg>";
}

// Copies row by row because a surface's pitch may be wider than its pixels; padding would spoil a
// byte comparison. Expects 4 bytes a pixel.
std::vector<unsigned char> pixelsOf(SDL_Surface* s) {
  std::vector<unsigned char> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch);
    out.insert(out.end(), row, row + size_t(s->w) * 4);
  }
  return out;
}

// Returns null if the picture cannot be read; the caller frees the surface. The stream reads `svg`
// in place and is not closed by the loader, so it is closed here.
SDL_Surface* rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

TEST(RasterDiskCache, KeepsTheRasterisedPixelsOfThatPictureAndBucketOnly) {
  TempFolder dir;
  RasterDiskCache cache(dir / "pictures");  // made by the first write
  Log log;
  log.setQuiet(true);
  const std::string svg = detailedPicture("#e53935");
  SDL_Surface* fresh = rasterise(svg, 256, 128);
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(cache.store("truck", svg, 256, 128, fresh, log));

  RasterDiskCache::Pixels kept;
  ASSERT_TRUE(cache.load("truck", svg, 256, 128, kept));
  EXPECT_EQ(kept.width, fresh->w);
  EXPECT_EQ(kept.height, fresh->h);
  const std::vector<unsigned char> keptBytes(kept.rgba.get(), kept.rgba.get() + size_t(kept.width) * kept.height * 4);
  // The kept bytes are in RGBA order, so comparing them with the surface's memory means something
  // only if the surface has that order too.
  ASSERT_EQ(fresh->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_TRUE(keptBytes == pixelsOf(fresh)) << "byte for byte";

  // The edit keeps the text's length, so the cache has to look at the content to see that it is
  // another picture.
  std::string edited = svg;
  edited[edited.find("#e53935") + 1] = 'f';  // one byte of the picture changed
  RasterDiskCache::Pixels none;
  EXPECT_FALSE(cache.load("truck", edited, 256, 128, none));
  EXPECT_FALSE(cache.load("truck", svg, 256, 256, none)) << "another bucket";
  EXPECT_FALSE(cache.load("tree", svg, 256, 128, none)) << "another picture";
  EXPECT_EQ(none.rgba, nullptr);
  // The rasteriser rounds up: a picture fitted to 108 x 54 can come out 109 x 55.
  SDL_Surface* over = SDL_CreateRGBSurfaceWithFormat(0, 109, 55, 32, SDL_PIXELFORMAT_RGBA32);
  // Neighbouring bytes and rows get different values, so a shifted row or a wrong width would
  // show.
  for (int i = 0; i < over->pitch * over->h; ++i) static_cast<unsigned char*>(over->pixels)[i] = (unsigned char)(i * 7);
  // The bucket asked for, 108 x 54, names the file, while the pixels' own size of 109 x 55 is what
  // load gives back.
  ASSERT_TRUE(cache.store("wide", svg, 108, 54, over, log));
  RasterDiskCache::Pixels wide;
  ASSERT_TRUE(cache.load("wide", svg, 108, 54, wide));
  EXPECT_EQ(wide.width, 109);
  EXPECT_TRUE(std::vector<unsigned char>(wide.rgba.get(), wide.rgba.get() + 109 * 55 * 4) == pixelsOf(over));
  SDL_FreeSurface(over);
  // Taken away so that the folder should hold the truck's file alone when it is listed below.
  std::filesystem::remove(cache.fileFor("wide", 108, 54));

  // Written whole and renamed: nothing but the one file is left in the folder.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(cache.folder())) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"truck-256x128.px"});
  EXPECT_EQ(log.errorCount(), 0);
  SDL_FreeSurface(fresh);
}

// One run of the drawer: a fresh world drawing one 8 x 4 unit sprite of picture "truck"
// (144 x 72 pixels: the 152 x 76 bucket), its picture cache in `cacheFolder`.
struct GameRun {
  static constexpr int kW = 320, kH = 180;  // 16:9, 18 pixels a unit
  std::unique_ptr<OffscreenTarget> target = std::make_unique<OffscreenTarget>(kW, kH);
  std::unique_ptr<World> world;
  SdlRenderer* renderer = nullptr;

  GameRun(const std::string& assets, const std::string& cacheFolder, int frames = 2) {
    WorldConfig cfg;
    cfg.screenSize = {kW, kH};
    auto r = std::make_unique<SdlRenderer>(target->renderer(), assets);
    // Set before the first frame, so that the truck's first drawing already looks in the folder.
    r->textures().useDiskCache(cacheFolder);
    renderer = r.get();
    cfg.renderer = std::move(r);
    world = std::make_unique<World>(std::move(cfg));
    world->log().setQuiet(true);
    addCamera(*world).backgroundColor = Color::black();
    world->createObject("truck").AddComponent<SpriteRenderer>(Sprite::ofSize("truck", {8, 4}));
    world->runFrames(frames);
  }
  ~GameRun() { world.reset(); }  // before the target it draws into
  std::vector<SDL_Color> frame() const {
    std::vector<SDL_Color> px;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.push_back(target->pixel(x, y));
    return px;
  }
  // At a point of the picture's own units (200 x 100, y down), where it is drawn.
  SDL_Color atPicture(float px, float py) const {
    // 200 picture units cover 144 pixels, 0.72 a unit, and (100, 50) is the screen's centre. The
    // circle's middle at (60, 50) is 28.8 pixels to the left, so it is read at (131, 90).
    return target->pixel(static_cast<int>(kW / 2 + (px - 100) * 0.72f), static_cast<int>(kH / 2 + (50 - py) * 0.72f));
  }
  int rasters() const { return renderer->textures().rasterCount(); }
  int hits() const { return renderer->textures().diskHitCount(); }
};

constexpr Rgb kTruckRed{229, 57, 53}, kBlueAfter{30, 136, 229};

bool sameFrames(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
  return true;
}

class PictureCacheTest : public ::testing::Test {
 protected:
  PictureCacheTest() {
    fs::create_directories(assets / "sprites");
    setPicture("#e53935");
  }
  void setPicture(const std::string& fill) { writeText(assets / "sprites/truck.svg", detailedPicture(fill)); }
  // The truck is drawn at 144 x 72 pixels but made at its bucket, and the bucket is what the file
  // name holds.
  std::string file() const { return cache + "/truck-152x76.px"; }

  TempFolder assets, root;
  // Built from `root`, so it must be declared after it. The folder is not made here; the cache
  // does that at its first write.
  std::string cache = root / "cache/pictures";
};

TEST_F(PictureCacheTest, ASecondRunDrawsTheKeptPicturePixelForPixel) {
  std::vector<SDL_Color> first;
  {
    GameRun run(assets.path(), cache);
    EXPECT_EQ(run.rasters(), 1);
    EXPECT_EQ(run.hits(), 0);
    first = run.frame();
  }
  ASSERT_TRUE(fs::is_regular_file(file()));
  GameRun second(assets.path(), cache);
  EXPECT_EQ(second.rasters(), 0) << "nothing rasterised";
  EXPECT_EQ(second.hits(), 1);
  EXPECT_TRUE(looksLike(second.atPicture(60, 50), kTruckRed)) << "the circle";
  EXPECT_TRUE(sameFrames(second.frame(), first));
  EXPECT_EQ(second.world->log().errorCount(), 0);
}

TEST_F(PictureCacheTest, AChangedPictureIsRasterisedAgainAndReplacesItsFile) {
  { GameRun run(assets.path(), cache); }
  // Same name, same length of text, another colour: the file kept from the first run has the right
  // name and size but must not be used.
  setPicture("#1e88e5");
  {
    GameRun changed(assets.path(), cache);
    EXPECT_EQ(changed.rasters(), 1);
    EXPECT_EQ(changed.hits(), 0);
    EXPECT_TRUE(looksLike(changed.atPicture(60, 50), kBlueAfter)) << "the new colour, not the kept one";
  }
  // A third run shows that the file now holds the new picture: a hit that draws the new colour.
  GameRun after(assets.path(), cache);
  EXPECT_EQ(after.hits(), 1);
  EXPECT_TRUE(looksLike(after.atPicture(60, 50), kBlueAfter));
  EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 1) << "one file, replaced";
}

struct Damage {
  const char* label;
  void (*apply)(std::string& bytes);
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

void put32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
uint32_t get32(const std::string& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

class DamagedCacheFile : public PictureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheFile, IsNotUsedThePictureIsRasterisedAndTheFileMadeAgain) {
  std::vector<SDL_Color> good;
  {
    GameRun run(assets.path(), cache);
    good = run.frame();
  }
  std::string bytes = readText(file());
  // A header of 64 bytes and 46 208 of pixels. The damages below cut and write at fixed offsets,
  // so this stops the test if the layout is another.
  ASSERT_EQ(bytes.size(), 64u + 152 * 76 * 4);
  GetParam().apply(bytes);
  writeText(file(), bytes);
  {
    GameRun damaged(assets.path(), cache);
    EXPECT_EQ(damaged.hits(), 0);
    EXPECT_EQ(damaged.rasters(), 1);
    EXPECT_TRUE(sameFrames(damaged.frame(), good)) << "drawn as from a fresh rasterisation";
    EXPECT_EQ(damaged.world->log().errorCount(), 0) << "a damaged cache is no fault of the game";
  }
  GameRun after(assets.path(), cache);
  EXPECT_EQ(after.hits(), 1) << "the file was written again";
}

// The rows differ in what could notice them. Cut, emptied or lengthened files have the wrong size.
// OnePixelChanged keeps size and header and flips bits of the byte at 23 136, among the pixels, so
// a check of the content is needed to see it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCacheFile,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"HeaderCut", [](std::string& b) { b.resize(40); }},
                      Damage{"PixelsCut", [](std::string& b) { b.resize(b.size() - 1000); }},
                      Damage{"BytesAdded", [](std::string& b) { b += "tail"; }},
                      Damage{"OnePixelChanged", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
                      Damage{"GarbageHeader", [](std::string& b) { std::memset(b.data(), 0x7f, 64); }},
                      // The same number of pixels, laid out as other rows.
                      Damage{"SizeSwapped",
                             [](std::string& b) {
                               // Width is at byte 20 and height at 24. 76 x 152 needs as many
                               // bytes as 152 x 76, so the file's length still fits the swapped
                               // header.
                               const uint32_t w = get32(b, 20), h = get32(b, 24);
                               put32(b, 20, h);
                               put32(b, 24, w);
                             }},
                      Damage{"AllZero", [](std::string& b) { b.assign(b.size(), '\0'); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenStillDrawsWithOneLogLine) {
  // Makes the parent folder, so that the next line can put a plain file where the cache wants its
  // own folder.
  fs::create_directories(root / "cache");
  writeText(cache, "a file where the folder should be");
  writeText(assets / "sprites/tree.svg", detailedPicture("#43a047"));
  // One frame first, so that the truck's failed write comes before the tree exists; the tree then
  // gives a second occasion to log.
  GameRun run(assets.path(), cache, 1);
  GameObject& tree = run.world->createObject("tree");
  tree.transform.setLocalPosition({0, 3, 0});
  tree.AddComponent<SpriteRenderer>(Sprite::ofSize("tree", {2, 1}));
  run.world->runFrames(2);
  EXPECT_EQ(run.rasters(), 2);
  EXPECT_TRUE(looksLike(run.atPicture(60, 50), kTruckRed));
  EXPECT_EQ(run.world->log().errorCount(), 1) << "one line for the folder, not one per picture";
  EXPECT_TRUE(run.world->log().containsPart("Picture cache " + cache + " not written"));
  EXPECT_TRUE(fs::is_regular_file(cache)) << "the file in its way is left alone";
}

}  // namespace

namespace {

// A 32 x 32 surface of one colour: 4 160 bytes in its file with the header.
SDL_Surface* solidSurface(unsigned char shade) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  std::memset(s->pixels, shade, size_t(s->pitch) * s->h);
  return s;
}

// Counts regular files directly in the folder, whoever made them, and does not go into subfolders.
// The folder must exist, as the iterator throws otherwise.
uint64_t folderBytes(const std::string& folder) {
  uint64_t n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

// Sets a file's last use, in seconds before now.
void usedAgo(const std::string& path, int seconds) {
  // Set explicitly, so that the order of use does not hang on how finely the file system keeps
  // time.
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

TEST(RasterDiskCacheBound, StaysUnderItsBoundRemovingTheLeastRecentlyUsed) {
  TempFolder dir;
  const std::string folder = dir / "pictures";
  // 4 160 bytes a file, so the bound of 83 200 holds exactly 20 of them.
  constexpr uint64_t kFile = 64 + 32 * 32 * 4, kBound = 20 * kFile;
  RasterDiskCache cache(folder, kBound);
  Log log;
  log.setQuiet(true);
  SDL_Surface* px = solidSurface(0x40);
  const std::string svg = "<svg/>";
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(cache.store("early" + std::to_string(i), svg, 32, 32, px, log));
    // early0 is the oldest at 1000 seconds and early9 the newest at 991.
    usedAgo(cache.fileFor("early" + std::to_string(i), 32, 32), 1000 - i);
  }
  // Read again, the first early picture is used again: it outlasts the other early ones.
  RasterDiskCache::Pixels kept;
  ASSERT_TRUE(cache.load("early0", svg, 32, 32, kept));
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(cache.store("picture" + std::to_string(i), svg, 32, 32, px, log));
    ASSERT_LE(folderBytes(folder), kBound) << "after " << i << " more";
  }
  // 210 files are stored and 20 fit, so at least 190 have to go.
  EXPECT_GT(cache.removedCount(), 180);
  EXPECT_EQ(cache.bytesUsed(), folderBytes(folder));
  EXPECT_TRUE(fs::exists(cache.fileFor("picture199", 32, 32))) << "the newest stays";
  EXPECT_FALSE(fs::exists(cache.fileFor("picture0", 32, 32)));
  EXPECT_FALSE(fs::exists(cache.fileFor("early1", 32, 32)));
  EXPECT_TRUE(cache.load("picture199", svg, 32, 32, kept));
  SDL_FreeSurface(px);
  EXPECT_EQ(log.errorCount(), 0);
}

// Whatever else is in the folder (or wherever its name leads) is never removed, even when
// it is old and the folder is over its bound.
TEST(RasterDiskCacheBound, RemovesOnlyItsOwnFiles) {
  TempFolder dir;
  const std::string folder = dir / "pictures";
  fs::create_directories(folder + "/sub");
  const std::string outside = dir / "precious.px";
  // Files that a careless sweep could take: one with the cache's own ending, one in a subfolder
  // and one reached through the link made below.
  const std::string foreign[] = {folder + "/notes.txt", folder + "/foreign.px", folder + "/sub/inner.px", outside};
  for (const std::string& f : foreign) {
    // Each is twice the bound by itself and older than the cache's files, so by size and age these
    // would go first.
    writeText(f, std::string(20000, 'x'));
    usedAgo(f, 100000);
  }
  fs::create_symlink(outside, folder + "/link.px");
  // Two files of 4 160 bytes fit in 10 000, so the ten stores below force removals.
  RasterDiskCache cache(folder, 10000);
  Log log;
  log.setQuiet(true);
  SDL_Surface* px = solidSurface(0x80);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(cache.store("p" + std::to_string(i), "<svg/>", 32, 32, px, log));
  SDL_FreeSurface(px);
  for (const std::string& f : foreign) EXPECT_EQ(readText(f), std::string(20000, 'x')) << f;
  EXPECT_TRUE(fs::is_symlink(folder + "/link.px"));
  EXPECT_TRUE(fs::exists(cache.fileFor("p9", 32, 32)));
  EXPECT_FALSE(fs::exists(cache.fileFor("p0", 32, 32))) << "its own old files still go";
}

// Through the drawer: a scene of many pictures, then another, keeps its folder bounded, and
// the pictures still come from it where they fit.
TEST_F(DrawTest, ADrawerDrawingManyPicturesKeepsItsCacheFolderBounded) {
  TempFolder root;
  const std::string folder = root / "pictures";
  constexpr uint64_t kBound = 100000;  // about six pictures of 38 x 38 pixels
  renderer->textures().useDiskCache(folder, kBound);
  addCamera(world()).backgroundColor = Color::black();
  std::vector<GameObject*> shown;
  // Forty names make forty pictures, though the colours repeat. Each gets a frame of its own, so
  // the bound is checked after every new picture.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "p" + std::to_string(i);
    solidPicture(name, i % 2 ? "#ff0000" : "#0000ff");
    GameObject& o = world().createObject(name);
    // Eight columns by five rows, centred from (-8, -4) to (7.4, 4), so that the pictures are on
    // the screen and get rasterised.
    o.transform.setLocalPosition({-8 + (i % 8) * 2.2f, -4 + (i / 8) * 2.0f, 0});
    o.AddComponent<SpriteRenderer>(Sprite::ofSize(name, {2, 2}));
    frames(1);
    ASSERT_LE(folderBytes(folder), kBound) << "after " << i + 1 << " pictures";
  }
  // Forty and no more: a picture whose file was removed is still drawn from its texture.
  EXPECT_EQ(renderer->textures().rasterCount(), 40);
  constexpr uint64_t kFile = 64 + 38 * 38 * 4;
  // A file is 64 + 5 776 = 5 840 bytes and 17 fit within the bound, so at least 23 of the 40 have
  // to go.
  EXPECT_GE(renderer->textures().diskCache()->removedCount(), static_cast<int>(40 - kBound / kFile));
  EXPECT_EQ(world().log().errorCount(), 0);
}

}  // namespace
