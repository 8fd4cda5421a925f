// The world's drawables on the screen: where they are, in which order, turned, tinted,
// repeated, through several cameras and over the sky.
#include <gtest/gtest.h>

#include "engine/backend/sdl/quad_batch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// The camera of these tests: 10 world units high on a 180-pixel screen, so 18 pixels a unit.
Camera& camera(World& w, vec3 pos = {0, 0, -10}, float ortho = 5) {
  Camera& c = addCamera(w, pos, ortho);
  // Black stands for "nothing drawn here": tests probe for kBlack beyond a sprite's edges and work
  // out half-transparent colours over it. A test that needs another backdrop sets its own after
  // this call.
  c.backgroundColor = Color::black();
  return c;
}

// Puts a picture from the sprite folder on a new object. `size` is in world units, whatever size
// the SVG itself has. The picture must be written under the same name before the frame that draws
// it; the returned renderer is there to turn, tint or sort the sprite before that frame.
SpriteRenderer& sprite(World& w, const std::string& name, const std::string& picture, vec3 pos, vec2 size) {
  GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(pos);
  return o.AddComponent<SpriteRenderer>(Sprite::ofSize(picture, size));
}

// `ortho` is half the height the camera sees, in world units; `turnZ` is in degrees.
struct Placement {
  const char* label;
  vec3 object, camera;
  float ortho, turnZ;
};
// GoogleTest finds this by argument-dependent lookup and prints the label when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const Placement& c, std::ostream* os) { *os << c.label; }

// GoogleTest builds a new fixture for each case, so a case starts with a world that has no objects
// from the one before.
class SpritePlacement : public DrawTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, DrawnWhereItsObjectIsAtItsSize) {
  const Placement& p = GetParam();
  solidPicture("red", "#ff0000");
  camera(world(), p.camera, p.ortho);
  SpriteRenderer& r = sprite(world(), "box", "red", p.object, {2, 1});
  r.transform().setLocalEulerAngles({0, 0, p.turnZ});
  frames();
  const Transform& t = r.transform();
  // The probes are given in the sprite's own space and go through its transform, so one set serves
  // the moved, zoomed and turned cases alike. A 2 x 1 sprite reaches 1 unit sideways and 0.5 up
  // from its middle: (0.8, 0.35) is inside, 1.3 and 0.7 are outside. atWorld() goes through the
  // main camera, so a camera must exist by now.
  EXPECT_TRUE(looksLike(atWorld(t.position()), kRed)) << "at the object";
  EXPECT_TRUE(looksLike(atWorld(t.transformPoint({0.8f, 0.35f, 0})), kRed)) << "inside its rectangle";
  EXPECT_TRUE(looksLike(atWorld(t.transformPoint({1.3f, 0, 0})), kBlack)) << "beyond its right edge";
  EXPECT_TRUE(looksLike(atWorld(t.transformPoint({0, 0.7f, 0})), kBlack)) << "above its top edge";
  // Not blank, and as large as it should be: 2 x 1 units at 18 / (ortho / 5) pixels a unit.
  const float unit = 18.0f * 5.0f / p.ortho;
  // At ortho 5 a unit is 18 pixels, giving 2 * 18 * 18 = 648 red pixels; at ortho 2.5 it is 36
  // pixels, giving 2592. The 12 percent margin, about 78 pixels of 648, leaves room for the rim,
  // where a turned edge covers pixels only in part.
  const int expected = static_cast<int>(2 * unit * unit);
  EXPECT_NEAR(countPixels(kRed), expected, expected * 0.12);
}

// MovedZoomedCamera changes both mappings at once: the object is 1 unit right of the camera and 1
// below it, at 36 pixels a unit, so it lands 36 pixels right of the screen's middle and 36 below.
INSTANTIATE_TEST_SUITE_P(Cases, SpritePlacement,
                         ::testing::Values(Placement{"AtTheOrigin", {0, 0, 0}, {0, 0, -10}, 5, 0},
                                           Placement{"OffCentre", {3, -2, 0}, {0, 0, -10}, 5, 0},
                                           Placement{"MovedZoomedCamera", {3, -2, 0}, {2, -1, -10}, 2.5f, 0},
                                           Placement{"TurnedAboutZ", {-5, 2, 0}, {0, 0, -10}, 5, 35}),
                         [](const auto& info) { return std::string(info.param.label); });

// Sorting keys of two overlapping sprites. `firstOnTop` tells whether the one created first should
// cover the other.
struct Overlap {
  const char* label;
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  bool firstOnTop;
};
void PrintTo(const Overlap& c, std::ostream* os) { *os << c.label; }

class DrawingOrder : public DrawTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(DrawingOrder, TheLaterInDrawingOrderCoversTheOther) {
  const Overlap& o = GetParam();
  solidPicture("red", "#ff0000");
  solidPicture("blue", "#0000ff");
  camera(world());
  // The first sprite spans x -2 to 1 and the second -1 to 2, so they share -1 to 1. The probes at
  // -1.5, 0 and 1.5 each fall well inside one of the three zones.
  SpriteRenderer& first = sprite(world(), "first", "red", {-0.5f, 0, 0}, {3, 3});
  first.sortingLayerName = o.firstLayer;
  first.sortingOrder = o.firstOrder;
  SpriteRenderer& second = sprite(world(), "second", "blue", {0.5f, 0, 0}, {3, 3});
  second.sortingLayerName = o.secondLayer;
  second.sortingOrder = o.secondOrder;
  frames();
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), o.firstOnTop ? kRed : kBlue)) << "where they overlap";
  EXPECT_TRUE(looksLike(atWorld({-1.5f, 0, 0}), kRed)) << "the first alone";
  EXPECT_TRUE(looksLike(atWorld({1.5f, 0, 0}), kBlue)) << "the second alone";
}

// The layer is compared first, then the order within it, then creation: Drag at order -3 still
// covers Work at order 10. The red sprite is created first and would lose a tie, so where it is
// expected on top, its keys alone put it there.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingOrder,
                         ::testing::Values(Overlap{"HigherLayerWins", "Work", 0, "Default", 0, true},
                                           Overlap{"HigherLayerBeatsOrder", "Drag", -3, "Work", 10, true},
                                           Overlap{"HigherOrderInLayer", "Default", 5, "Default", 1, true},
                                           Overlap{"SameKeysLaterCreatedOnTop", "Default", 0, "Default", 0, false},
                                           Overlap{"UnknownLayerIsDefault", "Background", 0, "NoSuchLayer", 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// `euler` is in degrees; `left` and `right` are the colours expected on the screen, not in the
// picture.
struct Turn {
  const char* label;
  vec3 euler;
  bool flipX;
  Rgb left, right;
};
void PrintTo(const Turn& c, std::ostream* os) { *os << c.label; }

class Mirroring : public DrawTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(Mirroring, AnAsymmetricFigureShowsTheSideItFaces) {
  const Turn& t = GetParam();
  // Green on the left, blue on the right, a yellow band along the bottom.
  picture("figure", svgPicture(200, 100, svgRect(0, 0, 100, 100, "#00ff00") + svgRect(100, 0, 100, 100, "#0000ff") +
                                             svgRect(0, 80, 200, 20, "#ffff00")));
  camera(world());
  SpriteRenderer& r = sprite(world(), "figure", "figure", {0, 0, 0}, {4, 2});
  r.flipX = t.flipX;
  r.transform().setLocalEulerAngles(t.euler);
  frames();
  // The 4 x 2 figure has its halves centred at x -1 and 1. Its yellow band is 0.4 units high, at y
  // -1 to -0.6, or 0.6 to 1 when upside down, so probes at y 0.3 miss it either way.
  EXPECT_TRUE(looksLike(atWorld({-1, 0.3f, 0}), t.left)) << "left of the middle";
  EXPECT_TRUE(looksLike(atWorld({1, 0.3f, 0}), t.right)) << "right of the middle";
}

// A half turn about Y and flipX each swap left and right, so together they cancel out. A half turn
// about X swaps only top and bottom, while one about Z swaps both pairs.
INSTANTIATE_TEST_SUITE_P(Cases, Mirroring,
                         ::testing::Values(Turn{"Unturned", {0, 0, 0}, false, kGreen, kBlue},
                                           Turn{"FacingLeft", {0, 180, 0}, false, kBlue, kGreen},
                                           Turn{"FlippedX", {0, 0, 0}, true, kBlue, kGreen},
                                           Turn{"FlippedAndFacingLeft", {0, 180, 0}, true, kGreen, kBlue},
                                           Turn{"UpsideDownAboutX", {180, 0, 0}, false, kGreen, kBlue},
                                           Turn{"HalfTurnAboutZ", {0, 0, 180}, false, kBlue, kGreen}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DrawTest, TurnsAboutXAndYForeshortenTheFigure) {
  solidPicture("red", "#ff0000");
  camera(world());
  SpriteRenderer& card = sprite(world(), "card", "red", {-4, 0, 0}, {2, 2});
  card.transform().setLocalEulerAngles({0, 60, 0});  // half its width shows
  SpriteRenderer& lid = sprite(world(), "lid", "red", {4, 0, 0}, {2, 2});
  lid.transform().setLocalEulerAngles({60, 0, 0});  // half its height shows
  SpriteRenderer& edge = sprite(world(), "edge", "red", {0, 3, 0}, {2, 2});
  edge.transform().setLocalEulerAngles({0, 90, 0});  // seen edge-on: nothing
  frames();
  // cos 60 is 0.5, so the card covers x -4.5 to -3.5 at full height and the lid y -0.5 to 0.5 at
  // full width. Each black probe, at -4.7 and 0.7, lies where the unturned sprite would have been
  // red, so ignoring the turn fails the test.
  EXPECT_TRUE(looksLike(atWorld({-4.4f, 0.8f, 0}), kRed));
  EXPECT_TRUE(looksLike(atWorld({-4.7f, 0, 0}), kBlack));
  EXPECT_TRUE(looksLike(atWorld({4.8f, 0.4f, 0}), kRed));
  EXPECT_TRUE(looksLike(atWorld({4, 0.7f, 0}), kBlack));
  EXPECT_TRUE(looksLike(atWorld({0, 3, 0}), kBlack));
}

// `drawn` is the colour expected after blending over the black background.
struct Tint {
  const char* label;
  Color rendererColour, materialColour;
  Rgb drawn;
};
void PrintTo(const Tint& c, std::ostream* os) { *os << c.label; }

class Tinting : public DrawTest, public ::testing::WithParamInterface<Tint> {};

TEST_P(Tinting, ColourAndAlphaMultiplyThePicture) {
  const Tint& t = GetParam();
  // White is 1 in each channel, so what is drawn is the product of the two colours alone.
  solidPicture("white", "#ffffff");
  camera(world());
  SpriteRenderer& r = sprite(world(), "s", "white", {0, 0, 0}, {2, 2});
  r.color = t.rendererColour;
  r.material.color = t.materialColour;
  frames();
  EXPECT_TRUE(looksLike(atWorld({0, 0, 0}), t.drawn));
}

// HalfAlpha over black gives 0.5 * 255, about 128. In MaterialTimesRenderer, (1, 1, 0) times (0,
// 1, 1) leaves only green.
INSTANTIATE_TEST_SUITE_P(Cases, Tinting,
                         ::testing::Values(Tint{"Untinted", Color::white(), Color::white(), kWhite},
                                           Tint{"Red", {1, 0, 0, 1}, Color::white(), kRed},
                                           Tint{"HalfAlpha", {0, 0, 1, 0.5f}, Color::white(), {0, 0, 128}},
                                           Tint{"MaterialTimesRenderer", {1, 1, 0, 1}, {0, 1, 1, 1}, kGreen},
                                           Tint{"Invisible", {1, 1, 1, 0}, Color::white(), kBlack}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DrawTest, CamerasDrawByDepthIntoTheirViewports) {
  solidPicture("red", "#ff0000");
  // Created first but deeper: the right half, looking far to the right.
  GameObject& o = world().createObject("Side Camera");
  o.transform.setLocalPosition({100, 0, -10});
  Camera& side = o.AddComponent<Camera>();
  // A viewport in fractions of the screen: x from 160 to 320 pixels over the full height, so its
  // middle is pixel (240, 90).
  side.rect = {0.5f, 0, 0.5f, 1};
  side.depth = 1;
  side.backgroundColor = {0, 0, 1, 1};
  Camera& main = camera(world());
  main.backgroundColor = {0, 1, 0, 1};
  // The main camera sees less than 9 units to each side, so this object at x 100 can show only
  // through the side camera.
  sprite(world(), "far", "red", {100, 0, 0}, {1, 1});
  frames();
  // Probed in screen pixels, because atWorld() maps through the main camera only.
  EXPECT_TRUE(looksLike(at({80, 90}), kGreen)) << "the main camera's half";
  EXPECT_TRUE(looksLike(at({200, 150}), kBlue)) << "the side camera clears its own viewport over it";
  EXPECT_TRUE(looksLike(at({240, 90}), kRed)) << "the side camera's object, in the middle of its viewport";
}

TEST_F(DrawTest, TheSkyFillsTheScreenBehindEverything) {
  picture("dawn", svgPicture(200, 100, svgRect(0, 0, 100, 100, "#ff0000") + svgRect(100, 0, 100, 100, "#0000ff")));
  solidPicture("green", "#00ff00");
  Camera& cam = camera(world());
  cam.backgroundColor = Color::white();  // not used under a sky
  sprite(world(), "s", "green", {0, 0, 0}, {1, 1});
  // Without a texture the sky is filled with the material's colour alone, yellow here; the second
  // half of the test gives the same sky a picture.
  Material sky;
  sky.color = {1, 1, 0, 1};
  world().renderSettings().skybox = sky;
  frames();
  EXPECT_TRUE(looksLike(at({40, 40}), kYellow));
  EXPECT_TRUE(looksLike(at({160, 90}), kGreen));
  world().renderSettings().skybox->mainTexture = "dawn";
  // Back to white, so that the yellow of the first half does not tint the picture.
  world().renderSettings().skybox->color = Color::white();
  frames();
  EXPECT_TRUE(looksLike(at({40, 40}), kRed)) << "its texture stretched over the screen";
  EXPECT_TRUE(looksLike(at({280, 140}), kBlue));
  EXPECT_TRUE(looksLike(at({160, 90}), kGreen));
}

// `offset` counts whole copies of the texture, so 0.5 shifts by half a copy; `greenFirst` is the
// colour expected in the leftmost band.
struct Scroll {
  const char* label;
  float offset;
  bool greenFirst;
};
void PrintTo(const Scroll& c, std::ostream* os) { *os << c.label; }

class ScrollingTexture : public DrawTest, public ::testing::WithParamInterface<Scroll> {};

TEST_P(ScrollingTexture, RepeatsByScaleAndShiftsByOffset) {
  picture("halves", svgPicture(200, 100, svgRect(0, 0, 100, 100, "#00ff00") + svgRect(100, 0, 100, 100, "#0000ff")));
  camera(world());
  GameObject& o = world().createObject("ground");
  auto& quad = o.AddComponent<MeshRenderer>();
  quad.size = {8, 2};
  quad.material.mainTexture = "halves";
  quad.material.mainTextureScale = {2, 1};
  quad.material.mainTextureOffset = {GetParam().offset, 0};
  frames();
  // Two copies across 8 units: four bands of 2 units.
  const bool g = GetParam().greenFirst;
  for (int band = 0; band < 4; ++band) {
    // Even bands have the colour of the first one and odd bands the other.
    const bool green = (band % 2 == 0) == g;
    EXPECT_TRUE(looksLike(atWorld({-3.0f + 2.0f * static_cast<float>(band), 0, 0}), green ? kGreen : kBlue))
        << "band " << band;
  }
  EXPECT_TRUE(looksLike(atWorld({4.5f, 0, 0}), kBlack)) << "nothing beyond the quad";
}

// Only the fraction of the offset matters: 1 looks like 0, while -0.5 and 1000.5 both start in the
// middle of a copy, so with blue.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollingTexture,
                         ::testing::Values(Scroll{"NoOffset", 0, true}, Scroll{"HalfACopy", 0.5f, false},
                                           Scroll{"WholeCopy", 1, true}, Scroll{"Backwards", -0.5f, false},
                                           Scroll{"LongScrolled", 1000.5f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RepeatSpans, CutsAtTheTexturesSeams) {
  RepeatSpan s[8];
  // t0 and t1 are fractions of the way across the quad, s0 and s1 positions within one copy of the
  // texture. The count is asserted before the entries are read, since the array starts
  // uninitialised and is reused by the later calls.
  ASSERT_EQ(repeatSpans(0, 1, s, 8), 1);
  EXPECT_FLOAT_EQ(s[0].t0, 0);
  EXPECT_FLOAT_EQ(s[0].t1, 1);
  EXPECT_FLOAT_EQ(s[0].s0, 0);
  EXPECT_FLOAT_EQ(s[0].s1, 1);

  // The window is 2 copies long and its first seam lies 0.75 in, so the first span ends at 0.75 /
  // 2 = 0.375 of the quad.
  ASSERT_EQ(repeatSpans(0.25f, 2.25f, s, 8), 3);  // 0.25..1, 1..2, 2..2.25
  EXPECT_FLOAT_EQ(s[0].t1, 0.375f);
  EXPECT_FLOAT_EQ(s[0].s0, 0.25f);
  EXPECT_FLOAT_EQ(s[1].s0, 0);
  EXPECT_FLOAT_EQ(s[1].s1, 1);
  EXPECT_FLOAT_EQ(s[2].s1, 0.25f);
  EXPECT_FLOAT_EQ(s[2].t1, 1);

  ASSERT_EQ(repeatSpans(1, 0, s, 8), 1);  // reversed: mirrored
  EXPECT_FLOAT_EQ(s[0].s0, 1);
  EXPECT_FLOAT_EQ(s[0].s1, 0);

  // 100 copies would need far more than the 8 spans there is room for.
  ASSERT_EQ(repeatSpans(0, 100, s, 8), 1) << "too many copies: one stretched copy";
}

}  // namespace

namespace {

TEST_F(DrawTest, BlitsAndTrianglesDrawTheSamePicture) {
  picture("figure", svgPicture(200, 100, svgRect(0, 0, 100, 100, "#00ff00") + svgRect(100, 0, 100, 100, "#0000ff") +
                                             svgRect(0, 80, 200, 20, "#ffff00")));
  picture("halves", svgPicture(200, 100, svgRect(0, 0, 100, 100, "#ff0000") + svgRect(100, 0, 100, 100, "#ffffff")));
  camera(world());
  // Turned every way a blit can take (an exact quarter turn would trip SDL's own shortcut
  // for software triangles, which ignores the turn of the texture).
  const vec3 turns[] = {{0, 0, 0}, {0, 180, 0}, {180, 0, 0}, {0, 0, 30}, {0, 60, 0}, {0, 0, 89.5f}};
  // Six figures 2 units wide stand 2.4 apart, from x -6 to 6, so they do not overlap. The odd ones
  // are also tinted and partly see-through, and the last is flipped upside down as well.
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer& r = sprite(world(), "f", "figure", {-6.0f + 2.4f * static_cast<float>(i), 2, 0}, {2, 1});
    r.transform().setLocalEulerAngles(turns[i]);
    r.flipY = i == 5;
    if (i % 2) r.color = {1, 0.5f, 0.5f, 0.6f};
  }
  GameObject& o = world().createObject("ground");
  o.transform.setLocalPosition({0, -2, 0});
  auto& quad = o.AddComponent<MeshRenderer>();
  quad.size = {12, 2};
  quad.material.mainTexture = "halves";
  quad.material.mainTextureScale = {3, 1};
  // The window runs from 0.3 to 3.3, so the quad begins and ends inside a copy and three seams
  // fall within it.
  quad.material.mainTextureOffset = {0.3f, 0};
  GameObject& plain = world().createObject("plain");
  plain.transform.setLocalPosition({5, -4, 0});
  plain.AddComponent<MeshRenderer>().material.color = {0, 1, 1, 0.5f};

  // Draws a frame and copies its pixels, with (x, y) at index y * kWidth + x, the layout the
  // comparison relies on. From here on the name hides the fixture's picture(), so picture files
  // have to be written above.
  auto picture = [&] {
    frames();
    std::vector<SDL_Color> px;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) px.push_back(at({x + 0.5f, y + 0.5f}));
    return px;
  };
  const std::vector<SDL_Color> blits = picture();
  // The scene stays as it is and only the way of filling changes, so differences between the two
  // captures come from that.
  renderer->setBlitRectangles(false);
  const std::vector<SDL_Color> triangles = picture();
  // Compared away from edges, where the two ways of filling may round a pixel differently.
  // What may still differ: a blit turned by an odd angle goes through SDL's rotozoom, which
  // can place it a pixel or two off, and a repeat's seams are rounded to whole texels.
  auto rgb = [](SDL_Color c) { return Rgb{c.r, c.g, c.b}; };
  int inside = 0, differ = 0, drawn = 0;
  // The outermost pixels are left out because the 3 x 3 neighbourhood below would reach past the
  // picture.
  for (int y = 1; y + 1 < kHeight; ++y)
    for (int x = 1; x + 1 < kWidth; ++x) {
      const SDL_Color c = triangles[static_cast<size_t>(y * kWidth + x)];
      bool flat = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) flat = flat && near(triangles[static_cast<size_t>((y + dy) * kWidth + x + dx)], rgb(c), 24);
      // Skips pixels near an edge and the empty background, which would match trivially and thin
      // out the share of differences.
      if (!flat || near(c, kBlack, 8)) continue;
      ++inside;
      differ += !near(blits[static_cast<size_t>(y * kWidth + x)], rgb(c), 24);
    }
  for (const SDL_Color& c : triangles) drawn += !near(c, kBlack, 8);
  // These two keep the comparison from passing on too little: the ground alone is 216 x 36 = 7776
  // pixels, and over half of what is drawn must be compared.
  EXPECT_GT(drawn, 5000) << "the scene shows";
  EXPECT_GT(inside, drawn / 2);
  // Fewer than 2 percent may differ: with 8000 pixels compared, at most 159.
  EXPECT_LT(differ, inside / 50);
}

}  // namespace
