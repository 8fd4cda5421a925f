#pragma once
// A world that draws into an offscreen picture (SDL's software renderer, no display), with
// its own asset folder of test pictures, and readers for the drawn pixels.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "tests/engine/platform/temp_folder.h"

namespace rt::test {

// 0..255 channels, for comparing with drawn pixels.
struct Rgb {
  int r, g, b;
};

inline Rgb rgbOf(const eng::Color& c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

inline bool near(const SDL_Color& got, Rgb want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

inline ::testing::AssertionResult looksLike(const SDL_Color& got, Rgb want, int tolerance = 12) {
  const bool ok = near(got, want, tolerance);
  char text[96];
  std::snprintf(text, sizeof text, "drawn (%d, %d, %d), expected (%d, %d, %d)", got.r, got.g, got.b, want.r, want.g,
                want.b);
  return ok ? ::testing::AssertionSuccess() << text : ::testing::AssertionFailure() << text;
}

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// An SVG picture of w x h units: `body` drawn on it.
inline std::string svgPicture(int w, int h, const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
         "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'>" + body + "</svg>";
}

inline std::string svgRect(int x, int y, int w, int h, const std::string& fill) {
  return "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(w) +
         "' height='" + std::to_string(h) + "' fill='" + fill + "'/>";
}

class DrawTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;  // 16:9, so the picture fills the target

  DrawTest() {
    std::filesystem::create_directories(assets / "sprites");
    target_ = std::make_unique<eng::OffscreenTarget>(kWidth, kHeight);
    eng::WorldConfig cfg;
    cfg.screenSize = {kWidth, kHeight};
    auto r = std::make_unique<eng::SdlRenderer>(target_->renderer(), assets.path());
    renderer = r.get();
    cfg.renderer = std::move(r);
    world_ = std::make_unique<eng::World>(std::move(cfg));
    world_->log().setQuiet(true);
  }

  eng::World& world() { return *world_; }
  // Runs frames; each is drawn at its drawing step.
  void frames(int n = 1) { world_->runFrames(n); }

  // A picture in the test's sprite folder.
  void picture(const std::string& name, const std::string& svg) { writeText(assets / ("sprites/" + name + ".svg"), svg); }
  void solidPicture(const std::string& name, const std::string& fill) {
    picture(name, svgPicture(100, 100, svgRect(0, 0, 100, 100, fill)));
  }

  SDL_Color at(eng::vec2 screen) const {
    return target_->pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
  }
  SDL_Color atWorld(eng::vec3 p) { return at(eng::vec2(world_->mainCamera()->WorldToScreenPoint(p))); }

  // Pixels of the whole picture that look like `colour`.
  int countPixels(Rgb colour, int tolerance = 40) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += near(target_->pixel(x, y), colour, tolerance);
    return n;
  }

  int logLinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : world_->log().lines()) n += l.text.find(part) != std::string::npos;
    return n;
  }

  TempFolder assets;
  eng::SdlRenderer* renderer = nullptr;

 private:
  std::unique_ptr<eng::OffscreenTarget> target_;  // outlives the world, which draws into it
  std::unique_ptr<eng::World> world_;
};

}  // namespace rt::test
