// A sprite written without a size takes its picture's own: the SVG's width and height (or
// its viewBox), a PNG's header; with no picture to ask it keeps 100 x 100 pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/picture_size.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/assets/scene_fixture.h"

using namespace eng;
using rt::test::Holder;
using rt::test::TempFolder;
using rt::test::writeText;

namespace {

// One row of the SVG table. The title also becomes the test's name, and a w of 0 tells the test to
// expect a refusal.
struct SvgCase {
  const char* title;
  const char* text;
  float w, h;  // 0: no size
};
// GoogleTest finds this through the namespace of SvgCase and prints the title instead of the
// struct's raw bytes.
void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.title; }

// Width and height count when both are plain numbers or px; otherwise the size is the last two
// numbers of the viewBox, so -5,-5,64,32 means 64 x 32. The two sources do not mix: width 70 with
// no height gives 50 x 25, not 70 x 25. A closing svg tag is not needed, but the opening tag must
// end.
const SvgCase kSvgs[] = {
    {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">)", 400, 300},
    {"in px, over the viewBox", R"(<svg viewBox="0 0 10 10" width="120px" height=" 80.5px ">)", 120, 80.5f},
    {"viewBox alone", R"(<svg viewBox="0 0 1920 540"><path d="M 0 0"/></svg>)", 1920, 540},
    {"viewBox with commas", R"(<svg viewBox="-5,-5,64,32"/>)", 64, 32},
    {"other units fall back to the viewBox", R"(<svg width="100%" height="4em" viewBox="0 0 50 25">)", 50, 25},
    {"one side missing falls back to the viewBox", R"(<svg width="70" viewBox="0 0 50 25">)", 50, 25},
    {"declaration, comment and doctype first",
     "<?xml version=\"1.0\"?>\n<!-- a <svg width=\"1\" height=\"1\"> in a comment -->\n<!DOCTYPE svg>\n"
     "<svg\n  width='96'\n  height='48'>",
     96, 48},
    {"attribute names that only end in width", R"(<svg stroke-width="3" data-height="9" viewBox="0 0 8 6">)", 8, 6},
    {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", 0, 0},
    {"zero width", R"(<svg width="0" height="10">)", 0, 0},
    {"another root element", R"(<html><svg width="10" height="10"></svg></html>)", 0, 0},
    {"a tag that never ends", R"(<svg width="10" height="10")", 0, 0},
    {"empty", "", 0, 0},
};

class SvgSizes : public ::testing::TestWithParam<SvgCase> {};

// Builds the first 29 bytes of a PNG: signature, chunk length, IHDR, both sides as four bytes with
// the highest first, then five more bytes. A side of 640 becomes 00 00 02 80. The literals with
// zero bytes are passed with their length, as they would otherwise end at the first zero.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  return b + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace

TEST_P(SvgSizes, ComeFromTheRootElement) {
  const SvgCase& c = GetParam();
  std::string fault;
  const std::optional<vec2> size = svgPixelSize(c.text, &fault);
  if (c.w == 0) {
    EXPECT_FALSE(size.has_value());
    EXPECT_FALSE(fault.empty());
  } else {
    ASSERT_TRUE(size.has_value()) << fault;
    EXPECT_EQ(*size, vec2(c.w, c.h));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SvgSizes, ::testing::ValuesIn(kSvgs), [](const auto& info) {
  // GoogleTest takes just letters, digits and underscores in these names, so "in px, over the
  // viewBox" becomes in_px__over_the_viewBox. Titles must still differ after this change.
  std::string n;
  for (const char* p = info.param.title; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(PngSizes, ComeFromTheHeader) {
  EXPECT_EQ(pngPixelSize(pngHeader(640, 2)), vec2(640, 2));
  // 70000 is 0x11170, so a reader that took just the low two bytes would get 4464.
  EXPECT_EQ(pngPixelSize(pngHeader(70000, 300)), vec2(70000, 300)) << "all four bytes of each side";
  std::string notPng = pngHeader(10, 10);
  notPng[1] = 'Q';
  EXPECT_FALSE(pngPixelSize(notPng));
  // 20 bytes end right after the width, so the height is missing.
  EXPECT_FALSE(pngPixelSize(pngHeader(10, 10).substr(0, 20))) << "cut short";
  EXPECT_FALSE(pngPixelSize(pngHeader(0, 10)));
}

namespace {

// A game folder of its own: prefabs/ beside sprites/.
struct OwnSizes : ::testing::Test {
  // Declared first and so destroyed last, after the loader and the world.
  TempFolder folder;
  rt::test::TestWorld tw;
  std::unique_ptr<SceneLoader> loader;
  void SetUp() override {
    std::filesystem::create_directories(folder / "prefabs");
    std::filesystem::create_directories(folder / "sprites/props");
    writeText(folder / "sprites/crate.svg", R"(<svg viewBox="0 0 120 120" width="120" height="120"></svg>)");
    writeText(folder / "sprites/props/plank.svg", R"(<svg viewBox="0 0 320 40"></svg>)");
    writeText(folder / "sprites/photo.png", pngHeader(256, 128));
    writeText(folder / "sprites/blank.svg", "<svg><rect/></svg>");
    writeText(folder / "prefabs/Box.json",
              R"({"name": "Box", "components": [{"SpriteRenderer": {"sprite": "crate"}}]})");
    // The loader is given just the prefabs folder; sprites/ is not named to it.
    loader = std::make_unique<SceneLoader>(rt::test::testRegistry(), folder / "prefabs");
  }
  // Each call writes the same test.json, so load the returned path before calling again.
  std::string scene(const std::string& text) {
    writeText(folder / "test.json", text);
    return folder / "test.json";
  }
  const Sprite& spriteOf(const std::string& path) {
    return *tw->findAny(path)->findComponent<SpriteRenderer>()->sprite;
  }
};

}  // namespace

TEST_F(OwnSizes, ASpriteWithoutPixelsIsAsLargeAsItsPicture) {
  loader->load(tw.world(), scene(R"({"objects": [
    {"name": "ByName", "components": [{"SpriteRenderer": {"sprite": "crate"}}]},
    {"name": "InFolder", "components": [{"SpriteRenderer": {"sprite": {"name": "props/plank", "pivot": [0, 0]}}}]},
    {"name": "Texture", "components": [{"SpriteRenderer": {"sprite": {"name": "snap", "texture": "photo"}}}]},
    {"name": "Given", "components": [{"SpriteRenderer": {"sprite": {"name": "crate", "pixels": [150, 150]}}}]},
    {"name": "Scaled", "components": [{"SpriteRenderer": {"sprite": {"name": "crate", "pixelsPerUnit": 60}}}]},
    {"name": "Missing", "components": [{"SpriteRenderer": {"sprite": "ghost"}}]},
    {"prefab": "Box", "name": "FromPrefab"},
    {"prefab": "Box", "name": "Overridden", "components": [{"SpriteRenderer": {"sprite": {"name": "photo"}}}]},
    {"name": "K", "components": [{"Holder": {"picture": "props/plank"}}]}
  ]})"));
  // Texture is sized by its texture photo, as its name snap has no file. Given keeps its own 150
  // although the crate is 120. Missing has no picture and gets 100 x 100. Overridden takes photo's
  // size, not the 120 of the crate it replaces.
  const std::pair<const char*, vec2> pixels[] = {
      {"ByName", {120, 120}},  {"InFolder", {320, 40}},   {"Texture", {256, 128}},
      {"Given", {150, 150}},   {"Scaled", {120, 120}},    {"Missing", {100, 100}},
      {"FromPrefab", {120, 120}}, {"Overridden", {256, 128}},
  };
  for (const auto& [path, px] : pixels) EXPECT_EQ(spriteOf(path).pixelSize, px) << path;
  // 120 pixels at 60 per unit make 2 units; the next check uses the default of 100, so 320 becomes
  // 3.2.
  EXPECT_EQ(spriteOf("Scaled").size(), vec2(2, 2)) << "pixels per unit still divide";
  EXPECT_EQ(spriteOf("InFolder").size(), vec2(3.2f, 0.4f));
  EXPECT_EQ(tw->findAny("K")->findComponent<Holder>()->picture->pixelSize, vec2(320, 40)) << "a script's sprite too";
}

// A picture that exists but gives no size is an error, while a missing one is not. Writing pixels
// in the scene makes such a picture usable.
TEST_F(OwnSizes, APictureThatGivesNoSizeIsRefusedUnlessTheSpriteGivesOne) {
  loader->load(tw.world(), scene(R"({"objects": [
    {"name": "Given", "components": [{"SpriteRenderer": {"sprite": {"name": "blank", "pixels": [10, 20]}}}]}]})"));
  EXPECT_EQ(spriteOf("Given").pixelSize, vec2(10, 20));
  try {
    loader->load(tw.world(), scene(R"({"objects": [
      {"name": "A", "children": [{"name": "B", "components": [{"SpriteRenderer": {"sprite": {"name": "blank"}}}]}]}]})"));
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    // The error names the object by its path through its parents, and the field down to the key at
    // fault.
    EXPECT_EQ(e.object(), "A/B");
    EXPECT_EQ(e.field(), "SpriteRenderer.sprite.name");
    EXPECT_NE(e.reason().find("blank.svg gives no size"), std::string::npos) << e.reason();
    EXPECT_NE(e.reason().find("\"pixels\""), std::string::npos) << e.reason();
  }
}
