/*
 * Draws the banner and full-screen card of a StandInAds SDK over a frame that is already drawn,
 * and keeps the pointer and back key from the game while the card waits for a player. Two paths
 * meet in one shared Gate: update() runs once a frame, installs the input callbacks for a world it
 * has not seen and lets a finished hold close the card, while draw() reads the same Gate to show
 * the hold's progress. Layout functions work in screen pixels with y up; draw() stores the matrix
 * that out() applies just before each SDL call.
 */
#include "engine/backend/sdl/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/world/world.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/backend/sdl/text_cache.h"

namespace eng {

namespace {

constexpr const char* kBoldFont = "Comic Neue Bold";
constexpr const char* kPlainFont = "Comic Neue";

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// Null when the world's SDK is of another type; draw() and Gate::heldCard() both rely on that null
// to do nothing.
StandInAds* standIn(World& w) { return dynamic_cast<StandInAds*>(&w.ads()); }

}  // namespace

// ====================================================================== the pointer

// Shared with the gate that the world's input holds, so that the gate outlives the overlay
// harmlessly: once the overlay is gone it takes nothing.
struct AdOverlay::Gate {
  // Null until the first update(), so heldCard() finds no card before then.
  World* world = nullptr;
  float hold = kDefaultCloseHold;
  bool cardPress = false;   // a press that began on the card is in progress
  // Within a press this only goes from true to false: sliding back onto the button does not resume
  // the hold, a new press is needed.
  bool onClose = false;     // ... it began on the close button and has not left it
  double pressedAt = 0;     // ... since this moment of the frame clock
  bool gamePress = false;   // a press that the game took is in progress

  // The card is up and waits for a player.
  StandInAds* heldCard() const {
    StandInAds* sdk = world ? standIn(*world) : nullptr;
    return sdk && sdk->showingInterstitial() && sdk->cardCloser() == StandInAds::CardCloser::Player ? sdk : nullptr;
  }
  bool onButton(vec2 p) const { return closeButtonRect(world->screenSize()).contains(p); }
  // Unscaled, so a game that slows or stops its scaled time does not change how long the hold
  // takes.
  double now() const { return world->time().unscaledTime(); }

  // Returns true when the event is the card's and must not reach the game. Ownership is settled at
  // Down and kept until Up, whatever the card does in between, so neither side sees half a press.
  bool take(const PointerRawEvent& e) {
    StandInAds* sdk = heldCard();
    const bool card = sdk != nullptr;
    switch (e.action) {
      case PointerAction::Down:
        if (!card) {
          gamePress = true;
          return false;
        }
        cardPress = true;
        onClose = onButton(e.position);
        pressedAt = now();
        return true;
      case PointerAction::Move:
        // Tested before the card itself, so a press whose hold has just closed the card still has
        // its moves and release taken here.
        if (cardPress) {
          onClose = onClose && onButton(e.position);
          return true;
        }
        if (gamePress) return false;
        // A move with no press in progress, such as a hovering mouse, is kept from the game only
        // while the card is up.
        return card;
      case PointerAction::Up:
        if (cardPress) {
          cardPress = false;
          // Tap mode only: with a hold above 0 the closing is done by step(). The release point is
          // tested too, since it may lie off the button without a Move before it.
          if (hold <= 0 && onClose && card && onButton(e.position)) sdk->closeInterstitial();
          onClose = false;
          return true;
        }
        if (gamePress) {
          gamePress = false;
          return false;
        }
        return card;
    }
    return false;
  }

  float progress() const {
    // The hold <= 0 test also keeps the division below from dividing by zero.
    if (!cardPress || !onClose || hold <= 0 || !heldCard()) return 0;
    return static_cast<float>(std::clamp((now() - pressedAt) / hold, 0.0, 1.0));
  }

  // Once a frame: a full hold closes the card; the press goes on being the card's.
  void step() {
    StandInAds* sdk = heldCard();
    if (!sdk || !cardPress || !onClose || hold <= 0) return;
    // The small tolerance lets a hold that is complete but for rounding count in this frame
    // instead of the next.
    if (now() + 1e-6 >= pressedAt + hold) {
      // Cleared so that this press cannot close a second card; cardPress stays set so that take()
      // still claims the release.
      onClose = false;
      sdk->closeInterstitial();
    }
  }
};

// ====================================================================== the layout

float AdOverlay::bannerHeight(float screenHeight) { return smartBannerBand(AdPosition::Bottom, screenHeight).height; }

Rect AdOverlay::bannerRect(AdPosition position, vec2 screen) {
  const BannerBand band = smartBannerBand(position, screen.y);
  return {0, band.y, screen.x, band.height};
}

Rect AdOverlay::closeButtonRect(vec2 screen) {
  // About a fourteenth of the screen's height: big enough for a grown-up's finger, small
  // and out of the way for a child's.
  const float side = std::max(28.0f, std::round(screen.y * 0.075f));
  // On a 1280x720 screen the side is 54 and the margin 19 (18.9 rounded), so the square starts at
  // (1207, 647); with y up, that is the top-right corner.
  const float margin = std::round(side * 0.35f);
  return {screen.x - margin - side, screen.y - margin - side, side, side};
}

Rect AdOverlay::cardPanelRect(vec2 screen) {
  // For 1280x720 this gives a panel of 794x302 at (243, 209). Whole numbers keep the edges on
  // screen pixels.
  const vec2 size(std::round(screen.x * 0.62f), std::round(screen.y * 0.42f));
  return {std::round((screen.x - size.x) * 0.5f), std::round((screen.y - size.y) * 0.5f), size.x, size.y};
}

// ====================================================================== drawing

AdOverlay::AdOverlay(SDL_Renderer* target, TextCache& texts)
    : target_(target), texts_(texts), gate_(std::make_shared<Gate>()) {}

// Releasing gate_ makes the weak pointers in the input callbacks fail to lock, and from then on
// both callbacks return false.
AdOverlay::~AdOverlay() = default;

// A negative time becomes 0, which means tap mode. The Gate reads the value afresh each time, so a
// change also applies to a press in progress.
void AdOverlay::setCloseHoldSeconds(float seconds) { gate_->hold = std::max(0.0f, seconds); }
float AdOverlay::closeHoldSeconds() const { return gate_->hold; }
float AdOverlay::closeHoldProgress() const { return gate_->progress(); }

void AdOverlay::update(World& world) {
  // Compared before the pointer is overwritten; the callbacks are installed once per change of
  // world, while step() runs on every call.
  const bool first = gate_->world != &world;
  gate_->world = &world;
  gate_->step();
  if (!first) return;
  // The callback holds a weak pointer, so the world's input does not keep the Gate alive after the
  // overlay has gone.
  world.input().setPointerGate([gate = std::weak_ptr<Gate>(gate_)](const PointerRawEvent& e) {
    const std::shared_ptr<Gate> g = gate.lock();
    return g && g->take(e);
  });
  // The back key is the card's too while it waits for a player; it does not close it.
  world.input().setBackKeyGate([gate = std::weak_ptr<Gate>(gate_)] {
    const std::shared_ptr<Gate> g = gate.lock();
    return g && g->heldCard() != nullptr;
  });
}

// The w of 1 makes the matrix's translation apply, so this is for points, not for directions or
// lengths.
vec2 AdOverlay::out(vec2 screen) const { return vec2(toOutput_ * vec4(screen, 0.0f, 1.0f)); }

void AdOverlay::draw(World& world, const mat4& screenToOutput) {
  // Reset before the early return, so that with another SDK both flags read false and not what an
  // earlier draw left.
  drewBanner_ = drewCard_ = false;
  StandInAds* sdk = standIn(world);
  if (!sdk) return;
  // Must be set before any drawing helper runs, since they all place their shapes through it.
  toOutput_ = screenToOutput;
  const vec2 screen = world.screenSize();
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  if (const auto banner = sdk->visibleBanner()) {
    drawBanner(*banner, screen, world);
    drewBanner_ = true;
  }
  // Drawn after the banner so that the card covers it.
  if (sdk->showingInterstitial()) {
    drawCard(screen, world);
    drewCard_ = true;
  }
}

void AdOverlay::drawBanner(const BannerView& banner, vec2 screen, World& world) {
  const Rect r = bannerRect(banner.position(), screen);
  fill(r, kBannerColor);
  const float edge = std::max(1.0f, std::round(r.height * 0.04f));
  fill({r.x, r.y, r.width, edge}, kBannerEdgeColor);
  fill({r.x, r.yMax() - edge, r.width, edge}, kBannerEdgeColor);

  const float size = std::round(r.height * 0.45f);
  const float pad = std::round(r.height * 0.4f);
  // The matrix's y scale, in output pixels per screen pixel; abs() because y is flipped between
  // the two spaces.
  const float scale = std::abs(toOutput_[1][1]);
  // Fetched here only for its width, which a corner label needs to find its centre; text() below
  // does the drawing.
  const TextPicture pic = texts_.get(kBoldFont, "Test advert", static_cast<int>(std::lround(size * scale)), 0,
                                     TextAnchor::MiddleCenter, world.log());
  if (!pic.texture || scale <= 0) return;
  const float w = static_cast<float>(pic.width) / scale;
  float x = r.center().x;
  switch (banner.position()) {
    case AdPosition::TopLeft:
    // text() takes a centre, so half the width is added: on a 50 pixel strip the pad is 20, and a
    // label 100 wide is centred 70 from the left edge.
    case AdPosition::BottomLeft: x = r.x + pad + w * 0.5f; break;
    case AdPosition::TopRight:
    case AdPosition::BottomRight: x = r.xMax() - pad - w * 0.5f; break;
    default: break;
  }
  text(world, kBoldFont, "Test advert", size, {x, r.center().y}, kBannerTextColor);
}

void AdOverlay::drawCard(vec2 screen, World& world) {
  fill({0, 0, screen.x, screen.y}, kCardColor);
  const Rect panel = cardPanelRect(screen);
  fill(panel, kPanelColor);
  const vec2 c = panel.center();
  text(world, kBoldFont, "TEST ADVERT", std::round(screen.y * 0.13f), {c.x, c.y + panel.height * 0.12f},
       kCardTextColor);
  // How to close it, for the grown-up, in two short lines under the words.
  const std::string how = gate_->hold > 0 ? "hold the cross for " +
                                                std::to_string(static_cast<int>(std::lround(gate_->hold))) + " seconds"
                                          : "tap the cross";
  const float hint = std::max(12.0f, std::round(screen.y * 0.045f));
  fittedText(world, kPlainFont, "A grown-up can close it:", hint, panel.width * 0.92f,
             {c.x, c.y - panel.height * 0.18f}, kCardTextColor);
  fittedText(world, kPlainFont, how, hint, panel.width * 0.92f, {c.x, c.y - panel.height * 0.18f - hint * 1.15f},
             kCardTextColor);

  const Rect b = closeButtonRect(screen);
  const float radius = b.width * 0.5f;
  disc(b.center(), radius, kPanelColor);  // a white ring around the button
  // With a 54 pixel button the white disc has radius 27 and the blue one 23, which leaves a white
  // rim of 4.
  disc(b.center(), radius - std::max(2.0f, std::round(b.width * 0.08f)), kCloseColor);
  const float arm = b.width * 0.2f, thick = std::max(2.0f, b.width * 0.11f);
  bar(b.center() + vec2(-arm, -arm), b.center() + vec2(arm, arm), thick, kPanelColor);
  bar(b.center() + vec2(-arm, arm), b.center() + vec2(arm, -arm), thick, kPanelColor);
  // The progress ring lies outside the button: for 54 pixels it spans radius 27 to 38, and its 11
  // pixels fit in the margin of 19.
  if (const float done = gate_->progress(); done > 0)
    arc(b.center(), radius, radius + std::max(3.0f, std::round(b.width * 0.2f)), done, kHoldRingColor);
}

void AdOverlay::arc(vec2 centre, float inner, float outer, float fraction, Color c) {
  constexpr int kSides = 64;
  // Only as many of the 64 steps as the fraction needs: 0.51 gives 33 (32.64 rounded up), and the
  // min() below shortens the last step so that the ring ends exactly at the fraction.
  const int n = std::max(1, static_cast<int>(std::ceil(kSides * std::clamp(fraction, 0.0f, 1.0f))));
  const SDL_Color k = sdlColor(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(2 * (n + 1));
  idx.reserve(6 * n);
  for (int i = 0; i <= n; ++i) {
    // From straight up, clockwise on the screen (screen y points up).
    const float a = 1.5707963f - std::min(static_cast<float>(i) / kSides, fraction) * 6.2831853f;
    const vec2 d(std::cos(a), std::sin(a));
    const vec2 p = out(centre + inner * d), q = out(centre + outer * d);
    v.push_back({{p.x, p.y}, k, {0, 0}});
    v.push_back({{q.x, q.y}, k, {0, 0}});
    // Each step adds an inner and an outer vertex; two triangles join them to the previous pair.
    if (i > 0) idx.insert(idx.end(), {2 * i - 2, 2 * i - 1, 2 * i + 1, 2 * i - 2, 2 * i + 1, 2 * i});
  }
  SDL_RenderGeometry(target_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void AdOverlay::fill(const Rect& r, Color c) {
  // Top-left and bottom-right corners, since output y points down. Each edge is rounded by itself
  // and the size is their difference, so rectangles that share an edge meet without a gap: 10.4 to
  // 20.6 covers 10 to 21, a width of 11.
  const vec2 a = out({r.x, r.yMax()}), b = out({r.xMax(), r.y});
  const SDL_Rect px{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                    static_cast<int>(std::lround(b.x)) - static_cast<int>(std::lround(a.x)),
                    static_cast<int>(std::lround(b.y)) - static_cast<int>(std::lround(a.y))};
  const SDL_Color k = sdlColor(c);
  SDL_SetRenderDrawColor(target_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRect(target_, &px);
}

void AdOverlay::disc(vec2 centre, float radius, Color c) {
  constexpr int kSides = 48;
  const SDL_Color k = sdlColor(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(kSides + 1);
  idx.reserve(kSides * 3);
  const vec2 o = out(centre);
  v.push_back({{o.x, o.y}, k, {0, 0}});
  for (int i = 0; i < kSides; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / kSides;
    const vec2 p = out(centre + radius * vec2(std::cos(a), std::sin(a)));
    v.push_back({{p.x, p.y}, k, {0, 0}});
    // A fan around vertex 0; the modulo joins the last rim vertex (48) back to the first (1).
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % kSides});
  }
  SDL_RenderGeometry(target_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void AdOverlay::bar(vec2 from, vec2 to, float thickness, Color c) {
  const vec2 along = to - from;
  const float len = glm::length(along);
  // Guards the division by len below; a bar without length has no direction.
  if (len <= 0) return;
  const vec2 side = vec2(-along.y, along.x) / len * (thickness * 0.5f);
  const SDL_Color k = sdlColor(c);
  const vec2 p[4] = {out(from - side), out(from + side), out(to + side), out(to - side)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, k, {0, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(target_, nullptr, v, 4, idx, 6);
}

float AdOverlay::fittedText(World& world, const std::string& font, const std::string& line, float pixels,
                            float maxWidth, vec2 centre, Color c) {
  const float scale = std::abs(toOutput_[1][1]);
  if (scale <= 0 || pixels <= 0) return 0;
  const TextPicture pic =
      texts_.get(font, line, static_cast<int>(std::lround(pixels * scale)), 0, TextAnchor::MiddleCenter, world.log());
  const float width = static_cast<float>(pic.width) / scale;
  // The width grows roughly with the size, so one step is enough: 32 pixels giving a width of 400
  // with 300 allowed becomes 24. Rounding down keeps it on the narrow side.
  if (pic.texture && width > maxWidth) pixels = std::floor(pixels * maxWidth / width);
  return text(world, font, line, pixels, centre, c);
}

float AdOverlay::text(World& world, const std::string& font, const std::string& line, float pixels, vec2 centre,
                      Color c) {
  const float scale = std::abs(toOutput_[1][1]);  // output pixels per screen pixel
  if (scale <= 0 || pixels <= 0) return 0;
  const TextPicture pic =
      texts_.get(font, line, static_cast<int>(std::lround(pixels * scale)), 0, TextAnchor::MiddleCenter, world.log());
  if (!pic.texture) return 0;
  const vec2 o = out(centre);
  // The picture was made at output size, so it is drawn one to one and not stretched.
  const SDL_FRect dst{o.x - static_cast<float>(pic.width) * 0.5f, o.y - static_cast<float>(pic.height) * 0.5f,
                      static_cast<float>(pic.width), static_cast<float>(pic.height)};
  const SDL_Color k = sdlColor(c);
  SDL_SetTextureColorMod(pic.texture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(pic.texture, k.a);
  SDL_RenderCopyF(target_, pic.texture, nullptr, &dst);
  // The texture belongs to the cache and may be drawn again, so the tint is taken off after use.
  SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(pic.texture, 255);
  return static_cast<float>(pic.width) / scale;
}

}  // namespace eng
