#pragma once
// The mobile ad SDK as the ad manager sees it: start-up with a completion callback, one
// global request configuration, banner views and interstitials. The stand-in
// (headless/stand_in_ads.h) makes no network traffic: it finishes loads after a short
// delay and records every call.
//
// Threading and callbacks: everything runs on the main thread. Callbacks (the start-up
// completion, onLoaded, onFailedToLoad, onClosed) run inside AdSdk::update, never from
// inside the call that asked for them, so a callback may freely create, load or destroy ads.
//
// Lifetime: the SDK hands out shared objects; after destroy() every call on an object is
// ignored and its callbacks never run. Objects must not be used after the SDK is gone.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class WorldCore;

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* toString(AdPosition p);

// Banner sizes. A smart banner spans the screen's width at a height that suits the screen.
enum class AdSize { SmartBanner };

// The band of the screen a smart banner covers, in pixels from the bottom edge: the whole
// width, 50 pixels high on screens up to 720 pixels high and 90 above, at the bottom, the
// top or the middle as its position says (a corner position lies at its edge).
struct BannerBand {
  float y = 0, height = 0;
};
BannerBand smartBannerBand(AdPosition position, float screenHeight);

// The child-directed tag of ad requests.
enum class ChildDirectedTag { Unspecified, True, False };
const char* toString(ChildDirectedTag t);

// Applies to every ad request made after it is set.
struct RequestConfiguration {
  std::string maxAdContentRating;  // "G", "PG", "T", "MA"; empty leaves the network's default
  ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Requests an ad (a plain request: no keywords or extras). A loaded banner is shown
  // unless hide() was called.
  virtual void loadAd() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Removes the banner from the screen; every later call is ignored.
  virtual void destroy() = 0;

  virtual const std::string& adUnitId() const = 0;
  virtual AdPosition position() const = 0;
  virtual bool isLoaded() const = 0;
  // On the screen now: loaded, not hidden, not destroyed.
  virtual bool isVisible() const = 0;
  virtual bool isDestroyed() const = 0;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  // Requests an ad (a plain request). onLoaded or onFailedToLoad follows in a later update.
  virtual void load() = 0;
  // True once a load has finished and until the ad is shown: a shown ad must load again.
  virtual bool isLoaded() const = 0;
  // Shows the ad full screen if it is loaded; does nothing otherwise. onClosed follows
  // when the player closes it.
  virtual void show() = 0;
  // Frees the ad; every later call is ignored and no callback of it runs again.
  virtual void destroy() = 0;

  virtual const std::string& adUnitId() const = 0;
  virtual bool isDestroyed() const = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onClosed;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Called once by the world that owns the SDK.
  virtual void attach(WorldCore&) {}
  // Advances pending loads and runs due callbacks; called every frame with the unscaled
  // frame time.
  virtual void update(float unscaledDt) = 0;

  // Starts the SDK; onComplete runs in a later update (it may be empty).
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual void setRequestConfiguration(const RequestConfiguration& config) = 0;
  virtual const RequestConfiguration& requestConfiguration() const = 0;

  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace eng
