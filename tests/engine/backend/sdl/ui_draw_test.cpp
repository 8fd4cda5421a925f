// Canvases on the screen: elements where their rectangles are, in front of the world and
// of lower canvases, filled images, slider fills, button tints and texts.
#include <gtest/gtest.h>

#include "engine/backend/sdl/text_cache.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/text.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// On the 320 x 180 test screen a 1920 x 1080 canvas has 6 canvas units a pixel.
class UiDrawTest : public DrawTest {
 protected:
  // Sets up a black world with one canvas, on which the tests place elements, run a frame and read
  // single pixels back. Canvas positions count from the centre, which is pixel (160, 90), and are
  // divided by 6: a position of (-600, 300) lands at (60, 140). The black background makes
  // "nothing drawn here" something a test can check.
  UiDrawTest() : cam(addCamera(world())), canvas(addCanvas(world())) { cam.backgroundColor = Color::black(); }

  // Without a parent the element goes directly on the canvas. The component is dereferenced
  // unchecked, so this relies on addElement having given the object an Image.
  Image& image(const std::string& name, const ElementSpec& s, Color c, GameObject* parent = nullptr) {
    RectTransform& rt = addElement(world(), parent ? *parent : canvas.gameObject(), name, s);
    Image& img = *rt.gameObject().findComponent<Image>();
    img.color = c;
    return img;
  }

  // Both are references to components that live in the world, so they are valid only as long as it
  // is.
  Camera& cam;
  Canvas& canvas;
};

struct Placed {
  const char* label;
  ElementSpec element;
  vec2 centre;  // on the screen, worked out by hand
  vec2 half;    // half its size in pixels
};
void PrintTo(const Placed& c, std::ostream* os) { *os << c.label; }

class UiPlacement : public UiDrawTest, public ::testing::WithParamInterface<Placed> {};

TEST_P(UiPlacement, ImageDrawnOnItsRectangle) {
  const Placed& p = GetParam();
  Image& img = image("img", p.element, {1, 1, 0, 1});
  frames();
  // Checks the computed layout apart from the pixels, so a failure tells a wrong rectangle from
  // wrong drawing.
  EXPECT_NEAR(canvas.worldToScreen(img.rectTransform()->worldCenter()).x, p.centre.x, 0.01);
  EXPECT_NEAR(canvas.worldToScreen(img.rectTransform()->worldCenter()).y, p.centre.y, 0.01);
  EXPECT_TRUE(looksLike(at(p.centre), kYellow)) << "its centre";
  // Samples lie 2 pixels inside the edges and 3 outside, so a blended or rounded edge pixel does
  // not decide the result.
  EXPECT_TRUE(looksLike(at(p.centre + p.half - vec2(2)), kYellow)) << "near its top-right corner";
  EXPECT_TRUE(looksLike(at(p.centre - p.half + vec2(2)), kYellow)) << "near its bottom-left corner";
  EXPECT_TRUE(looksLike(at(p.centre - vec2(p.half.x + 3, 0)), kBlack)) << "left of it";
  EXPECT_TRUE(looksLike(at(p.centre - vec2(0, p.half.y + 3)), kBlack)) << "below it";
}

// An element's values are lower anchor, upper anchor, pivot, position and size. In the corner case
// the pivot (1, 1) sits on pixel (320, 180) and the size is 50 x 25 pixels, so the centre is (295,
// 167.5). In the stretched case the anchors span the full 1920 units and the size of -120 is added
// to that: 1800 units or 300 pixels, half of which is 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPlacement,
    ::testing::Values(Placed{"Centred", {}, {160, 90}, {8.33f, 8.33f}},
                      Placed{"Offset", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-600, 300}, {240, 120}}, {60, 140}, {20, 10}},
                      Placed{"TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 150}}, {295, 167.5f}, {25, 12.5f}},
                      Placed{"StretchedAlongTheBottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-120, 120}}, {160, 20}, {150, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiDrawTest, CanvasesDrawInFrontOfTheWorldBySortingOrder) {
  solidPicture("red", "#ff0000");
  // 108 pixels square around the centre, on the frontmost layer.
  world().createObject("thing").AddComponent<SpriteRenderer>(Sprite::ofSize("red", {6, 6})).sortingLayerName = "Front";
  ElementSpec left{}, right{};
  left.size = right.size = {300, 300};  // 50 pixels square
  left.position = {-150, 100};          // x 110..160, y 82..132
  right.position = {100, 100};          // x 152..202
  image("low", left, {0, 1, 0, 1});     // on the canvas of order 0
  // Made before the canvas of order -1, so creation order and sorting order disagree and only the
  // latter gives the expected picture.
  Canvas& high = addCanvas(world(), "High", 1);
  image("high", right, {0, 0, 1, 1}, &high.gameObject());
  // Created last but drawn first of the canvases.
  Canvas& lowest = addCanvas(world(), "Lowest", -1);
  ElementSpec strip{};
  strip.size = {1500, 150};  // y 28..52
  strip.position = {0, -300};
  image("lowest", strip, {1, 1, 0, 1}, &lowest.gameObject());
  frames();
  // The sprite covers x 106 to 214 and y 36 to 144, so this point is near its upper right corner
  // and clear of the three elements.
  EXPECT_TRUE(looksLike(at({210, 140}), kRed)) << "the world where no element is";
  EXPECT_TRUE(looksLike(at({120, 110}), kGreen)) << "a UI element over the world";
  // The two squares overlap only between x = 152 and 160, and 156 is the middle of that strip.
  EXPECT_TRUE(looksLike(at({156, 110}), kBlue)) << "the higher canvas over the lower";
  // The sprite's lower edge is at y = 36: at 45 the strip has red behind it, at 30 only the
  // background.
  EXPECT_TRUE(looksLike(at({160, 45}), kYellow)) << "the lowest canvas still over the world";
  EXPECT_TRUE(looksLike(at({160, 30}), kYellow)) << "and beside it";
}

TEST_F(UiDrawTest, FilledImagesAndSliderFillsShowTheirShare) {
  ElementSpec bar{};
  bar.size = {1200, 120};  // 200 x 20 pixels from x = 60
  bar.position = {0, 200};
  Image& health = image("health", bar, {1, 1, 0, 1});
  health.type = Image::Type::Filled;
  // A quarter of 200 pixels ends at x = 110, and the samples at 105 and 115 stand 5 pixels to
  // either side.
  health.setFillAmount(0.25f);

  // A slider along the bottom whose fill stretches with its value.
  ElementSpec track{};
  track.size = {1200, 120};
  track.position = {0, -200};
  // Fully transparent, so the track adds no colour and the part without fill stays black.
  Image& back = image("slider", track, {0, 0, 0, 0});
  Slider& slider = back.gameObject().AddComponent<Slider>();
  // Anchors at the parent's corners with no extra size make the fill as large as its track until
  // the slider changes it.
  ElementSpec fillShape{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  Image& fill = image("fill", fillShape, {0, 0, 1, 1}, &back.gameObject());
  slider.fillRect = Ref<RectTransform>(fill.rectTransform());
  slider.setValue(0.5f);
  frames();
  // The bars sit 200 canvas units above and below the centre, which is 33.3 pixels, so these are
  // the heights of their middle lines.
  const float top = 90 + 200 / 6.0f, bottom = 90 - 200 / 6.0f;
  EXPECT_TRUE(looksLike(at({65, top}), kYellow));
  EXPECT_TRUE(looksLike(at({105, top}), kYellow));
  EXPECT_TRUE(looksLike(at({115, top}), kBlack)) << "beyond a quarter of the bar";
  EXPECT_TRUE(looksLike(at({155, bottom}), kBlue));
  EXPECT_TRUE(looksLike(at({165, bottom}), kBlack)) << "beyond half of the slider";
  // At half the fill ended at x = 160. A second frame after the change shows that it follows the
  // value, now up to 260.
  slider.setValue(1);
  frames();
  EXPECT_TRUE(looksLike(at({255, bottom}), kBlue));
}

// A slider whose fill is a filled image cuts the fill's picture at the value instead of
// squeezing it: the fill keeps the whole track as its rectangle.
TEST_F(UiDrawTest, ASliderCutsAFilledFillAtTheValue) {
  ElementSpec track{};
  track.size = {1200, 120};  // 200 x 20 pixels from x = 60, y 80..100
  Image& back = image("slider", track, {0, 0, 0, 0});
  Slider& slider = back.gameObject().AddComponent<Slider>();
  ElementSpec whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  Image& fill = image("fill", whole, {0, 0, 1, 1}, &back.gameObject());
  fill.type = Image::Type::Filled;
  // Starts at nothing, so the 0.25 read back below can only have come from the slider.
  fill.setFillAmount(0);
  slider.fillRect = Ref<RectTransform>(fill.rectTransform());
  slider.setValue(0.25f);
  frames();
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
  EXPECT_EQ(fill.rectTransform()->anchorMax(), vec2(1, 1)) << "the rectangle stays";
  EXPECT_TRUE(looksLike(at({105, 90}), kBlue)) << "the first quarter shows";
  EXPECT_TRUE(looksLike(at({115, 90}), kBlack)) << "and no more";
  slider.setValue(0);
  frames();
  // One pixel inside the left edge, where even a thin remaining sliver would be seen.
  EXPECT_TRUE(looksLike(at({61, 90}), kBlack)) << "at nothing, nothing shows";
}

// The expected colour is what reaches the screen, after the tint has coloured the white picture
// and been blended over black.
struct ButtonState {
  const char* label;
  bool interactable, pressed;
  Rgb drawn;  // a white picture over black
};
void PrintTo(const ButtonState& c, std::ostream* os) { *os << c.label; }

class ButtonTint : public UiDrawTest, public ::testing::WithParamInterface<ButtonState> {};

TEST_P(ButtonTint, TheTargetGraphicShowsTheButtonsState) {
  // The default element is centred on the canvas, so the pixel read below is the middle of the
  // button.
  Button& b = addButton(world(), canvas.gameObject(), "button", {});
  b.interactable = GetParam().interactable;
  b.setPressed(GetParam().pressed);
  frames();
  EXPECT_TRUE(looksLike(at({160, 90}), GetParam().drawn));
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonTint,
                         ::testing::Values(ButtonState{"Normal", true, false, kWhite},
                                           ButtonState{"Pressed", true, true, {199, 199, 199}},
                                           ButtonState{"NotInteractable", false, false, {100, 100, 100}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Where a text's red pixels lie, relative to the centre of its rectangle; how many there are.
struct Ink {
  // Only pixels inside the rectangle enter count and mean. The others are tallied in outside, so
  // stray ink cannot shift the mean. With no ink the mean stays at zero.
  int count = 0;
  vec2 mean{0.0f};
  int outside = 0;
};

class TextDrawTest : public UiDrawTest {
 protected:
  // The rectangle covers x 60 to 260 and y 40 to 140, the same bounds that ink() has written out,
  // so a change to one needs the other.
  Text& text(const std::string& s, TextAnchor a, const std::string& font = "Comic Neue") {
    GameObject& o = world().createObject("label", &canvas.gameObject());
    auto& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta({1200, 600});  // 200 x 100 pixels around the centre
    rt.setAnchoredPosition({0, 0});
    Text& t = o.AddComponent<Text>(s);
    t.color = {1, 0, 0, 1};
    t.fontSize = 120;  // 20 pixels
    t.alignment = a;
    t.font = font;
    return t;
  }
  Ink ink() const {
    Ink k;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Reads at pixel centres. The thresholds let through red that is partly blended with black
        // at the edges of letters and drop the background.
        const SDL_Color c = at({x + 0.5f, y + 0.5f});
        if (c.r < 100 || c.g > 80) continue;
        const bool inside = x >= 60 && x < 260 && y >= 40 && y < 140;
        if (!inside) {
          ++k.outside;
          continue;
        }
        ++k.count;
        k.mean += vec2(static_cast<float>(x) - 160, static_cast<float>(y) - 90);
      }
    // Skipped when nothing was found, which would divide by zero.
    if (k.count) k.mean /= static_cast<float>(k.count);
    return k;
  }
};

TEST_F(TextDrawTest, TextsDrawInTheirRectangleWhereTheirAlignmentSays) {
  const std::pair<TextAnchor, vec2> cases[] = {
      {TextAnchor::MiddleCenter, {0, 0}}, {TextAnchor::UpperLeft, {-1, 1}}, {TextAnchor::LowerRight, {1, -1}},
      {TextAnchor::MiddleLeft, {-1, 0}},  {TextAnchor::UpperCenter, {0, 1}},
  };
  // One text is used for all the cases, so each round also shows that a new alignment takes effect
  // on a text already drawn.
  Text& t = text("Hello", TextAnchor::MiddleCenter);
  for (const auto& [anchor, side] : cases) {
    t.alignment = anchor;
    frames();
    const Ink k = ink();
    SCOPED_TRACE(static_cast<int>(anchor));
    EXPECT_GT(k.count, 40) << "the text shows";
    EXPECT_EQ(k.outside, 0) << "nothing outside its rectangle";
    // A short word: well off the centre towards the side its alignment names.
    for (int axis = 0; axis < 2; ++axis) {
      // Multiplying by the side's sign lets one check serve both directions: for LowerRight a mean
      // y of -35 becomes 35 and passes. Along a centred axis 6 pixels are allowed, as the ink of a
      // word is not symmetric.
      const float m = k.mean[axis];
      if (side[axis] == 0)
        EXPECT_NEAR(m, 0, 6) << "axis " << axis;
      else
        EXPECT_GT(m * side[axis], 25) << "axis " << axis;
    }
  }
}

// The name is plain but has no file, and such a text is left out, unlike the names in the next
// test, which fall back to the default font.
TEST_F(TextDrawTest, AMissingFontIsOneLogLineAndDrawsNothing) {
  text("Hello", TextAnchor::MiddleCenter, "No Such Font");
  frames(3);
  EXPECT_EQ(ink().count, 0);
  EXPECT_EQ(logLinesWith("Font \"No Such Font\" is missing"), 1);
}

TEST_F(TextDrawTest, AFontNameThatLeadsOutOfTheFontFolderDrawsInTheDefaultFont) {
  // Beside the font folder, not in it: a file that is no font at all.
  std::filesystem::create_directories(assets / "fonts/sub");
  // The file name carries the "-Regular.otf" that is added to a font's name, so "../Outside" would
  // reach exactly this file if it were used as a path.
  writeText(assets / "Outside-Regular.otf", "not a font");
  Text& t = text("Hello", TextAnchor::MiddleCenter);
  // Spaces are dropped when a name is turned into a file name, so ". ./Outside" would become
  // "../Outside". It has to be refused as well, although it holds no ".." as written.
  for (const char* name : {"../Outside", "sub/../../Outside", ". ./Outside"}) {
    t.font = name;
    frames(2);
    EXPECT_GT(ink().count, 40) << name;
    EXPECT_EQ(logLinesWith(std::string("Font \"") + name + "\" is not a plain name"), 1) << name;
  }
  EXPECT_EQ(logLinesWith("cannot be opened"), 0) << "the file outside is never read";
}

// Style words at the end move behind a hyphen, the remaining spaces go, and a name without a style
// gets Regular. Only the first candidate in the list is checked, and no font file is needed for
// it.
TEST(FontFiles, NamesAsTheGameWritesThemFindTheirFiles) {
  EXPECT_EQ(TextCache::fileNamesFor("Comic Neue").front(), "ComicNeue-Regular.otf");
  EXPECT_EQ(TextCache::fileNamesFor("Comic Neue Bold").front(), "ComicNeue-Bold.otf");
  EXPECT_EQ(TextCache::fileNamesFor("Comic Neue Bold Italic").front(), "ComicNeue-BoldItalic.otf");
}

}  // namespace
