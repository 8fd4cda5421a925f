// The window on SDL's offscreen video driver: its events reach the world's input in the
// world's screen pixels of the letterboxed picture, and closing it ends the game.
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/render/geometry.h"
#include "tests/support/test_world.h"

using namespace eng;

namespace {

// An output size and the box expected for it, written {x, y, width, height} in output pixels, with
// y counted down from the top.
struct Fit {
  const char* label;
  int width, height;
  Letterbox box;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is printed by its
// label and not as raw bytes.
void PrintTo(const Fit& c, std::ostream* os) { *os << c.label; }

class LetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, KeepsSixteenByNineCentred) {
  EXPECT_EQ(Letterbox::fit(GetParam().width, GetParam().height), GetParam().box);
}

// The picture takes the largest 16:9 size that fits, fractions dropped. For 1000 x 400 the height
// decides: 400 * 16 / 9 = 711.1 gives 711, and half of the remaining 289 puts x at 144. For 500 x
// 500 the width decides: 281 high, with (500 - 281) / 2 = 109 above. An output without width gives
// an empty box at the origin.
INSTANTIATE_TEST_SUITE_P(Cases, LetterboxFit,
                         ::testing::Values(Fit{"Exact", 1280, 720, {0, 0, 1280, 720}},
                                           Fit{"Wider", 1000, 400, {144, 0, 711, 400}},
                                           Fit{"Taller", 640, 600, {0, 120, 640, 360}},
                                           Fit{"Square", 500, 500, {0, 109, 500, 281}},
                                           Fit{"Nothing", 0, 720, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LetterboxPoints, OutputAndScreenPointsConvertBothWays) {
  const Letterbox b = Letterbox::fit(1000, 400);
  // Output y runs down and screen y runs up, so the picture's lower edge, output y 400, becomes 0;
  // x loses the 144 pixels of the left bar.
  EXPECT_EQ(b.toScreen({144, 400}), vec2(0, 0)) << "bottom-left of the picture";
  EXPECT_EQ(b.toScreen({855, 0}), vec2(711, 400)) << "top-right";
  EXPECT_EQ(b.toOutput(b.toScreen({300, 123})), vec2(300, 123));
  EXPECT_LT(b.toScreen({100, 200}).x, 0) << "a point on the bar lies outside the screen";
  EXPECT_EQ(windowToOutput({100, 50}, {500, 200}, {1000, 400}), vec2(200, 100)) << "a high-density window";
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    // The hints come before open(), because SDL chooses its video driver when the video subsystem
    // starts; set later, they would not affect this window.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL behind the window surface
    SdlWindow::Settings s;
    s.width = 640;
    s.height = 360;
    s.hidden = true;
    s.vsync = false;
    std::string error;
    window = SdlWindow::open(s, error);
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the failure is only recorded
    // here. A test on this fixture must therefore check window itself before it follows the
    // pointer.
    if (!window) ADD_FAILURE() << "no offscreen window: " << error;
  }

  // SDL copies the event into its queue and e is itself a copy, so a caller may change its event
  // and push it again.
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void keyEvent(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window->window());
    e.key.keysym.sym = k;
    push(e);
  }
  // Hands the window's events to the world and runs its frame.
  bool step() {
    // The events go in first, so that the frame after them sees them as its own input. The frame
    // still runs when pump() returns false.
    const bool open = window->pump(tw.world());
    tw.frames(1);
    return open;
  }

  std::unique_ptr<SdlWindow> window;
  rt::test::TestWorld tw;
};

struct Click {
  const char* label;
  int windowW, windowH;
  int x, y;      // window point
  vec2 screen;   // where the game sees it
};
void PrintTo(const Click& c, std::ostream* os) { *os << c.label; }

class WindowClick : public WindowTest, public ::testing::WithParamInterface<Click> {};

TEST_P(WindowClick, ReachesTheGameInScreenPixelsOfThePicture) {
  ASSERT_TRUE(window);
  const Click& c = GetParam();
  SDL_SetWindowSize(window->window(), c.windowW, c.windowH);
  // Set to something other than the picture, so the safe area check below passes only if step()
  // replaces it.
  tw->setSafeArea({1, 2, 3, 4});
  mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
  ASSERT_TRUE(step());
  const Letterbox box = Letterbox::fit(c.windowW, c.windowH);
  EXPECT_EQ(tw->screenSize(), box.size()) << "the world's screen is the picture";
  EXPECT_EQ(tw->safeArea(), Rect::fromMinMax({0, 0}, box.size())) << "all of a desktop window's picture is safe";
  EXPECT_TRUE(tw->input().pointerPressedThisFrame());
  EXPECT_EQ(tw->input().pointerPosition(), c.screen);
  mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
  step();
  EXPECT_TRUE(tw->input().pointerReleasedThisFrame());
}

// The expected points by hand: 720 - 700 = 20; with side bars, 154 - 144 = 10 and 400 - 380 = 20;
// with bars above and below, the picture ends at 120 + 360 = 480, so 480 - 470 = 10.
INSTANTIATE_TEST_SUITE_P(Cases, WindowClick,
                         ::testing::Values(Click{"Exact", 1280, 720, 100, 700, {100, 20}},
                                           Click{"BarsLeftAndRight", 1000, 400, 154, 380, {10, 20}},
                                           Click{"BarsAboveAndBelow", 640, 600, 50, 470, {50, 10}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WindowTest, TouchesArriveOnceAsThePointer) {
  ASSERT_TRUE(window);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 5;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  push(e);
  e.tfinger.fingerId = 6;  // a second finger does not press
  e.tfinger.x = 0.9f;
  push(e);
  ASSERT_TRUE(step());
  ASSERT_EQ(tw->input().frameEvents().size(), 1u);
  // SDL gives finger positions as fractions of the window, with y down: 0.25 * 640 = 160 and (1 -
  // 0.75) * 360 = 90. Had the second finger moved the pointer, x would be 576.
  EXPECT_EQ(tw->input().pointerPosition(), vec2(160, 90));
}

TEST_F(WindowTest, ArrowKeysAndADDriveTheHorizontalAxis) {
  ASSERT_TRUE(window);
  const std::pair<SDL_Keycode, float> keys[] = {{SDLK_LEFT, -1}, {SDLK_a, -1}, {SDLK_RIGHT, 1}, {SDLK_d, 1}};
  for (auto [k, value] : keys) {
    keyEvent(SDL_KEYDOWN, k);
    step();
    EXPECT_EQ(tw->input().horizontalRaw(), value) << SDL_GetKeyName(k);
    keyEvent(SDL_KEYUP, k);
    step();
    EXPECT_EQ(tw->input().horizontalRaw(), 0) << SDL_GetKeyName(k);
  }
  keyEvent(SDL_KEYDOWN, SDLK_SPACE);
  step();
  EXPECT_EQ(tw->input().horizontalRaw(), 0) << "other keys do nothing";
}

TEST_F(WindowTest, EscapeAndThePhonesBackKeyPressTheBackKeyOnce) {
  ASSERT_TRUE(window);
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    keyEvent(SDL_KEYDOWN, k);
    step();
    EXPECT_TRUE(tw->input().backPressedThisFrame()) << SDL_GetKeyName(k);
    step();
    EXPECT_FALSE(tw->input().backPressedThisFrame()) << SDL_GetKeyName(k) << ": held, it presses once";
    keyEvent(SDL_KEYUP, k);
    step();
    EXPECT_FALSE(tw->input().backPressedThisFrame()) << SDL_GetKeyName(k);
    EXPECT_EQ(tw->input().horizontalRaw(), 0) << SDL_GetKeyName(k);
  }
  // Pressed and let go between two frames: still one press.
  keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
  // Both events are queued before the one step(), so the key is already up when the frame runs;
  // the press has to be remembered apart from the held state.
  keyEvent(SDL_KEYUP, SDLK_ESCAPE);
  step();
  EXPECT_TRUE(tw->input().backPressedThisFrame());
  // Known by its scancode alone (a phone's back key may come without a key code).
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(window->window());
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  push(e);
  step();
  EXPECT_TRUE(tw->input().backPressedThisFrame());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheGame) {
  ASSERT_TRUE(window);
  EXPECT_TRUE(step());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // No SDL_QUIT is pushed, so the closing has to be recognised from this window event itself.
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(window->window());
  push(e);
  EXPECT_FALSE(step());
  EXPECT_TRUE(window->closed());
}

}  // namespace
