#pragma once
// The stand-in ad SDK's adverts as the player sees them, drawn by SdlRenderer over the frame
// (in the window and in headless screenshots alike):
//   - the visible banner: a strip across the whole width of the screen, 50 screen pixels high
//     on screens up to 720 pixels high and 90 above (the smart banner's heights), at the top,
//     the bottom or the middle of the screen as its position says; for a corner position its
//     label sits at that corner's end of the strip;
//   - an interstitial, while StandInAds::showingInterstitial(): a full-screen card over
//     everything, a calm plain blue with "TEST ADVERT" in large letters on a white panel, and
//     a small round close button in the top-right corner.
//
// While the card is up and the SDK waits for a player to close it (StandInAds::CardCloser::
// Player) it takes the pointer (see Input::setPointerGate): a press that begins while the
// card shows, with its moves and its release, never reaches the game. Closing is for a
// grown-up: the close button must be held down for closeHoldSeconds() (3 s unless set;
// meanwhile a ring around it fills up). Sliding off the button or letting go early starts
// over. When the hold is full the card closes through StandInAds::closeInterstitial(), which
// reports the close to whoever showed the ad (onClosed in the SDK's next update); the rest
// of that press is the card's too. With a hold of 0 a tap on the button (press and release
// both on it) closes. Presses anywhere else on the card do nothing, so a child tapping the
// middle of it stays on the card. A press the game already had in progress when the card
// came up still ends in the game, so nothing below is left held. The back key (Escape, a
// phone's back key) is the card's as well (see Input::setBackKeyGate): pressed while the card
// waits for a player it never reaches the game, and it does not close the card either.
// Nobody need close it: StandInAds::kSkipDelay after it came up the card closes by itself,
// as a skippable advert does, so a child alone gets back to the game; the hold is the
// grown-up's quicker way.
//
// A card that closes itself (a headless run) is drawn but never takes the pointer. With an
// ad SDK other than the stand-in, nothing is drawn and the pointer is never taken.
// All sizes are in the world's screen pixels (origin bottom-left).
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/platform/ad_sdk.h"
#include "engine/render/geometry.h"

struct SDL_Renderer;

namespace eng {

class StandInAds;
class TextCache;
class World;

class AdOverlay {
 public:
  // The colours of the pictures, for anyone who checks what was drawn.
  static constexpr Color kCardColor{0.80f, 0.91f, 0.97f, 1};      // calm sky blue
  static constexpr Color kPanelColor{1, 1, 1, 1};
  static constexpr Color kCardTextColor{0.13f, 0.24f, 0.45f, 1};  // deep blue
  static constexpr Color kCloseColor{0.13f, 0.24f, 0.45f, 1};
  static constexpr Color kHoldRingColor{1.0f, 0.66f, 0.12f, 1};  // warm orange, filling up
  static constexpr Color kBannerColor{1.0f, 0.96f, 0.84f, 1};     // pale cream
  static constexpr Color kBannerEdgeColor{0.55f, 0.55f, 0.55f, 1};
  static constexpr Color kBannerTextColor{0.25f, 0.25f, 0.25f, 1};

  // ---- where things are, in screen pixels ----
  static float bannerHeight(float screenHeight);  // 50, or 90 above 720 pixels high
  static Rect bannerRect(AdPosition position, vec2 screen);
  // The close button's square (the round button fills it); a tap inside it closes the card.
  static Rect closeButtonRect(vec2 screen);
  // The white panel in the middle of the card, behind the words.
  static Rect cardPanelRect(vec2 screen);
  static constexpr float kDefaultCloseHold = 3.0f;  // seconds of unscaled time

  // `target` and `texts` are not owned and must outlive this.
  AdOverlay(SDL_Renderer* target, TextCache& texts);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // How long the close button must be held; 0 makes it a plain tap.
  void setCloseHoldSeconds(float seconds);
  float closeHoldSeconds() const;

  // Gives the world's pointer and back key to the card while it shows and closes the card
  // once the hold is full. Call every frame, drawn or not; the gates let everything through
  // once this overlay is gone.
  void update(World& world);
  // Draws the banner and the card for the world's ad SDK now, over what is drawn already.
  // `screenToOutput` maps the world's screen pixels to the target's output pixels.
  void draw(World& world, const mat4& screenToOutput);

  // What the last draw showed.
  bool drewBanner() const { return drewBanner_; }
  bool drewCard() const { return drewCard_; }
  // How far the hold on the close button is, 0..1 (0 when nobody holds it).
  float closeHoldProgress() const;

 private:
  struct Gate;

  void drawBanner(const BannerView& banner, vec2 screen, World& world);
  void drawCard(vec2 screen, World& world);
  void fill(const Rect& screenRect, Color c);
  void disc(vec2 centre, float radius, Color c);
  void bar(vec2 from, vec2 to, float thickness, Color c);
  // The part of a ring from 12 o'clock clockwise, `fraction` of the way round.
  void arc(vec2 centre, float inner, float outer, float fraction, Color c);
  // A line of text, its height `pixels`, placed with its centre at `centre` (screen).
  // Returns its width in screen pixels (0 when the font cannot be had).
  float text(World& world, const std::string& font, const std::string& line, float pixels, vec2 centre, Color c);
  // The same, made smaller when it would be wider than `maxWidth`.
  float fittedText(World& world, const std::string& font, const std::string& line, float pixels, float maxWidth,
                   vec2 centre, Color c);
  vec2 out(vec2 screen) const;

  SDL_Renderer* target_;
  TextCache& texts_;
  std::shared_ptr<Gate> gate_;
  mat4 toOutput_{1.0f};
  bool drewBanner_ = false, drewCard_ = false;
};

}  // namespace eng
