#pragma once
// The ad SDK stand-in: no network traffic. Start-up completes on the next update; a load
// finishes in the first update at least kLoadDelay seconds of unscaled time after it was
// asked for and reports loaded, or failed when loads are set to fail.
// Showing a loaded interstitial puts up a full-screen card; a shown interstitial must load
// again. Who takes the card down is the run's choice (CardCloser): in the window a player
// may close it (closeInterstitial, through the drawn card's close control, sdl/ad_overlay.h),
// and otherwise it closes itself after kSkipDelay, as a skippable advert does, so a child
// alone is never stuck on it; a headless run has nobody to look at it, so there the card
// closes itself after kSelfCloseDelay, as if someone had looked at it and closed it. A
// loaded banner is on the screen at its position unless hidden. Every call is traced as
// {"ev":"ad","op":"sdk.<object>.<call>","unit":...} once attached to a world, and kept in
// calls(): the most recent ones, at least kKeptCalls (engine/core/recent_list.h), so that a
// long run does not grow the record without end; count() counts every call of the run.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/recent_list.h"
#include "engine/platform/ad_sdk.h"

namespace eng {

class Log;
class Trace;

class StandInAds : public AdSdk {
 public:
  static constexpr size_t kKeptCalls = 1000;
  static constexpr float kLoadDelay = 0.5f;  // seconds of unscaled time from request to loaded
  static constexpr float kSelfCloseDelay = 1.0f;  // seconds of unscaled time a card stays up itself
  static constexpr float kSkipDelay = 5.0f;  // seconds of unscaled time a card waits for a player

  // Player: a card stays until closeInterstitial, or closes in the first update kSkipDelay
  // after it was shown (the default: windows and tests).
  // Itself: a card closes in the first update kSelfCloseDelay after it was shown.
  enum class CardCloser { Player, Itself };

  struct Call {
    std::string op;      // "sdk.interstitial.load"
    std::string unit;    // the ad unit, or "" for calls on the SDK itself
    std::string detail;  // "rating=G childDirected=true", "position=Bottom", "shown=false" or ""
  };

  StandInAds();
  ~StandInAds() override;

  void attach(WorldCore& world) override;
  void update(float unscaledDt) override;

  void initialize(std::function<void()> onComplete) override;
  void setRequestConfiguration(const RequestConfiguration& config) override;
  const RequestConfiguration& requestConfiguration() const override { return config_; }
  std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;

  // ---- the stand-in's own side: what the window draws and the player does ----
  bool initialized() const { return initialized_; }
  // An interstitial card is up (drawn over everything until the player closes it).
  bool showingInterstitial() const { return showing_; }
  const std::string& shownInterstitialUnit() const { return shownUnit_; }
  // The player closes the card: traced at once, onClosed of the shown interstitial runs in
  // the next update (not when it was destroyed meanwhile). False when no card is up.
  bool closeInterstitial();
  // The banner on the screen (the newest visible one), or nullptr.
  std::shared_ptr<const BannerView> visibleBanner() const;
  void setCardCloser(CardCloser c) { closer_ = c; }
  CardCloser cardCloser() const { return closer_; }
  // From now on loads fail with onFailedToLoad("No fill") instead of loading.
  void setLoadsFail(bool fail) { loadsFail_ = fail; }

  // ---- the record ----
  const std::vector<Call>& calls() const { return calls_.items(); }
  size_t droppedCalls() const { return calls_.dropped(); }
  // Calls of this op, dropped ones included.
  int count(std::string_view op) const;
  void clearCalls() {
    calls_.clear();
    droppedByOp_.clear();
  }

 private:
  class Banner;
  class Inter;
  friend class Banner;
  friend class Inter;

  // A load in flight, due kLoadDelay after the moment it was asked for.
  struct PendingLoad {
    bool active = false;
    double readyAt = 0;
  };

  void record(std::string op, const std::string& unit);  // traced and kept
  void note(std::string op, const std::string& unit, std::string detail = {});  // kept only
  void runGuarded(const char* what, const std::string& unit, const std::function<void()>& f);
  void startLoad(PendingLoad& load);
  bool advance(PendingLoad& load);  // true when the load finishes in this update
  // Unscaled seconds: the world's frame clock once attached, else the sum of update times.
  double now() const;

  WorldCore* world_ = nullptr;
  Trace* trace_ = nullptr;
  Log* log_ = nullptr;
  double ownClock_ = 0;
  bool initialized_ = false;
  bool loadsFail_ = false;
  bool showing_ = false;
  CardCloser closer_ = CardCloser::Player;
  double shownAt_ = 0;
  std::string shownUnit_;
  std::weak_ptr<Inter> shown_;
  RequestConfiguration config_;
  std::vector<std::function<void()>> pendingInits_;
  std::vector<std::weak_ptr<Inter>> pendingClosed_;
  std::vector<std::weak_ptr<Banner>> banners_;
  std::vector<std::weak_ptr<Inter>> interstitials_;
  RecentList<Call> calls_{kKeptCalls};
  std::map<std::string, int, std::less<>> droppedByOp_;
};

}  // namespace eng
