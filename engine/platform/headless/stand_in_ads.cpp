/*
 * Imitates an ad SDK on a frame clock: a request only notes what is due, and update() finishes it
 * in a later frame. Ads hold a reference to the StandInAds that made them and share its clock,
 * record and single showing_ slot, so it must outlive any use of them. It holds the ads weakly in
 * return, so the caller's shared_ptr decides how long an ad lives. Game callbacks run only from
 * update(), once the frame's due work has been gathered.
 */
#include "engine/platform/headless/stand_in_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world_core.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times are floats; 30 frames of 1/60 s make 0.5 s
}

// ====================================================================== the banner

class StandInAds::Banner final : public BannerView {
 public:
  Banner(StandInAds& sdk, std::string unit, AdPosition pos) : sdk_(sdk), unit_(std::move(unit)), pos_(pos) {}

  void loadAd() override {
    if (destroyed_) return;
    sdk_.record("sdk.banner.load", unit_);
    // A reload takes the banner off the screen until the new load finishes.
    loaded_ = false;
    // Asking again while a load is pending restarts its delay: asked at 0 s and again at 0.3 s, it
    // finishes once, at 0.8 s.
    sdk_.startLoad(load_);
  }
  void show() override {
    if (destroyed_) return;
    sdk_.record("sdk.banner.show", unit_);
    hidden_ = false;
  }
  void hide() override {
    if (destroyed_) return;
    sdk_.record("sdk.banner.hide", unit_);
    hidden_ = true;
  }
  void destroy() override {
    if (destroyed_) return;
    sdk_.record("sdk.banner.destroy", unit_);
    destroyed_ = true;
    loaded_ = false;
    // The SDK still advances a destroyed banner while someone holds it, so the pending load is
    // cancelled or it would set loaded_ again.
    load_.active = false;
  }

  const std::string& adUnitId() const override { return unit_; }
  AdPosition position() const override { return pos_; }
  bool isLoaded() const override { return loaded_; }
  bool isVisible() const override { return loaded_ && !hidden_ && !destroyed_; }
  bool isDestroyed() const override { return destroyed_; }

  void advance() {
    if (!sdk_.advance(load_)) return;
    if (sdk_.loadsFail_) {
      sdk_.record("sdk.banner.failed", unit_);
    } else {
      loaded_ = true;
      sdk_.record("sdk.banner.loaded", unit_);
    }
  }

 private:
  StandInAds& sdk_;
  std::string unit_;
  AdPosition pos_;
  PendingLoad load_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

// ====================================================================== the interstitial

class StandInAds::Inter final : public Interstitial, public std::enable_shared_from_this<StandInAds::Inter> {
 public:
  Inter(StandInAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

  void load() override {
    if (destroyed_) return;
    sdk_.record("sdk.interstitial.load", unit_);
    loaded_ = false;
    sdk_.startLoad(load_);
  }
  bool isLoaded() const override { return loaded_; }
  void show() override {
    if (destroyed_) return;
    const bool shown = loaded_ && !sdk_.showing_;  // one card at a time
    if (!shown) {
      if (sdk_.trace_) sdk_.trace_->event("ad", {{"op", "sdk.interstitial.show"}, {"unit", unit_}, {"shown", false}});
      // Uses note() because the line above has already traced the call with its shown field;
      // record() would trace it twice.
      sdk_.note("sdk.interstitial.show", unit_, "shown=false");
      return;
    }
    sdk_.record("sdk.interstitial.show", unit_);
    loaded_ = false;  // an ad is shown once
    sdk_.showing_ = true;
    sdk_.shownAt_ = sdk_.now();
    sdk_.shownUnit_ = unit_;
    // Held weakly, with the unit copied beside it, so the card can stay up and be closed after the
    // game has dropped the ad.
    sdk_.shown_ = weak_from_this();
  }
  // Leaves a card that is already up in place: showing_ belongs to the SDK and ends in
  // closeInterstitial(). The destroyed flag then keeps onClosed from running.
  void destroy() override {
    if (destroyed_) return;
    sdk_.record("sdk.interstitial.destroy", unit_);
    destroyed_ = true;
    loaded_ = false;
    load_.active = false;
  }
  const std::string& adUnitId() const override { return unit_; }
  bool isDestroyed() const override { return destroyed_; }

  // Returns the callback to run for a finished load, if any.
  std::function<void()> advance() {
    if (!sdk_.advance(load_)) return {};
    // The result runs later in the same update, and an earlier callback may have destroyed or
    // released this ad by then, so the lambda checks again when it runs.
    auto self = weak_from_this();
    if (sdk_.loadsFail_) {
      sdk_.record("sdk.interstitial.failed", unit_);
      return [self] {
        // A copy: the callback may replace the object's callbacks or drop the object.
        if (auto p = self.lock(); p && !p->destroyed_ && p->onFailedToLoad) std::function(p->onFailedToLoad)("No fill");
      };
    }
    loaded_ = true;
    sdk_.record("sdk.interstitial.loaded", unit_);
    return [self] {
      if (auto p = self.lock(); p && !p->destroyed_ && p->onLoaded) std::function(p->onLoaded)();
    };
  }

 private:
  StandInAds& sdk_;
  std::string unit_;
  PendingLoad load_;
  bool loaded_ = false, destroyed_ = false;
};

// ====================================================================== the SDK

StandInAds::StandInAds() = default;
StandInAds::~StandInAds() = default;

void StandInAds::attach(WorldCore& world) {
  world_ = &world;
  trace_ = &world.trace();
  log_ = &world.log();
}

void StandInAds::record(std::string op, const std::string& unit) {
  if (trace_) {
    if (unit.empty())
      trace_->event("ad", {{"op", op}});
    else
      trace_->event("ad", {{"op", op}, {"unit", unit}});
  }
  note(std::move(op), unit);
}

void StandInAds::note(std::string op, const std::string& unit, std::string detail) {
  // The lambda runs for a call the list drops and adds it to the per-op tally, which keeps count()
  // whole.
  calls_.push_back({std::move(op), unit, std::move(detail)}, [this](const Call& gone) { ++droppedByOp_[gone.op]; });
}

int StandInAds::count(std::string_view op) const {
  int n = static_cast<int>(std::count_if(calls().begin(), calls().end(), [&](const Call& c) { return c.op == op; }));
  if (auto it = droppedByOp_.find(op); it != droppedByOp_.end()) n += it->second;
  return n;
}

void StandInAds::initialize(std::function<void()> onComplete) {
  record("sdk.initialize", "");
  // A missing callback is still queued, as one that does nothing: update() sets initialized_
  // because the queue is not empty, and calling an empty std::function would throw.
  pendingInits_.push_back(onComplete ? std::move(onComplete) : [] {});
}

void StandInAds::setRequestConfiguration(const RequestConfiguration& config) {
  config_ = config;
  const char* child = toString(config.tagForChildDirectedTreatment);
  if (trace_)
    trace_->event("ad", {{"op", "sdk.configure"}, {"rating", config.maxAdContentRating}, {"childDirected", child}});
  note("sdk.configure", "", "rating=" + config.maxAdContentRating + " childDirected=" + child);
}

std::shared_ptr<BannerView> StandInAds::createBanner(const std::string& adUnitId, AdSize, AdPosition position) {
  if (trace_)
    trace_->event("ad", {{"op", "sdk.banner.create"}, {"unit", adUnitId}, {"position", toString(position)}});
  note("sdk.banner.create", adUnitId, std::string("position=") + toString(position));
  auto b = std::make_shared<Banner>(*this, adUnitId, position);
  banners_.push_back(b);
  return b;
}

std::shared_ptr<Interstitial> StandInAds::createInterstitial(const std::string& adUnitId) {
  record("sdk.interstitial.create", adUnitId);
  auto i = std::make_shared<Inter>(*this, adUnitId);
  interstitials_.push_back(i);
  return i;
}

bool StandInAds::closeInterstitial() {
  if (!showing_) return false;
  showing_ = false;
  record("sdk.interstitial.closed", shownUnit_);
  // Only queued here, so a caller outside update() never has game code run inside its own call.
  pendingClosed_.push_back(shown_);
  shown_.reset();
  shownUnit_.clear();
  return true;
}

std::shared_ptr<const BannerView> StandInAds::visibleBanner() const {
  // Banners are appended as they are created, so walking backwards finds the newest first.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (auto b = it->lock(); b && b->isVisible()) return b;
  return nullptr;
}

double StandInAds::now() const { return world_ ? world_->time().unscaledTime() : ownClock_; }

void StandInAds::startLoad(PendingLoad& load) {
  load.active = true;
  load.readyAt = now() + kLoadDelay;
}

bool StandInAds::advance(PendingLoad& load) {
  // The tolerance absorbs rounding: a load due at 0.5 s finishes in a frame whose clock reads
  // 0.4999995. Clearing active below makes it report once.
  if (!load.active || now() + kEpsilon < load.readyAt) return false;
  load.active = false;
  return true;
}

void StandInAds::runGuarded(const char* what, const std::string& unit, const std::function<void()>& f) {
  // Callbacks are game code: a missing reference inside one is one log line, not a crash.
  try {
    f();
  } catch (const std::exception& e) {
    if (log_) log_->error(std::string("The ad callback ") + what + (unit.empty() ? "" : " (" + unit + ")") + " failed: " + e.what());
  }
}

void StandInAds::update(float unscaledDt) {
  ownClock_ += unscaledDt;
  const float upFor = closer_ == CardCloser::Itself ? kSelfCloseDelay : kSkipDelay;
  // Comes before pendingClosed_ is taken, so a card that times out in this frame gets its onClosed
  // in this same update.
  if (showing_ && now() + kEpsilon >= shownAt_ + upFor) closeInterstitial();
  // Everything due is collected first; callbacks may then create, load and destroy freely
  // (a load they ask for counts its delay from this frame).
  auto inits = std::move(pendingInits_);
  // A moved-from vector has no promised content, so it is cleared. Callbacks can then queue new
  // entries in the members while the loops below walk the local copies.
  pendingInits_.clear();
  auto closed = std::move(pendingClosed_);
  pendingClosed_.clear();
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });
  // Banners finish in place because their advance() runs no game code. Interstitial callbacks are
  // collected instead, since one that creates an ad would grow the list being walked.
  for (const auto& w : banners_)
    if (auto b = w.lock()) b->advance();
  std::vector<std::pair<std::string, std::function<void()>>> loadResults;
  for (const auto& w : interstitials_)
    if (auto i = w.lock())
      if (auto cb = i->advance()) loadResults.emplace_back(i->adUnitId(), std::move(cb));

  // Set before the callbacks run, so that they already see initialized() as true.
  if (!inits.empty()) initialized_ = true;
  for (auto& f : inits) runGuarded("of the start-up", "", f);
  for (auto& [unit, f] : loadResults) runGuarded("of a load", unit, f);
  for (auto& w : closed) {
    auto i = w.lock();
    // Checked for each ad at its turn, as a callback run just before may have destroyed it. The
    // local i keeps the ad alive during the call, and the copied function survives onClosed being
    // replaced.
    if (i && !i->isDestroyed() && i->onClosed) runGuarded("onClosed", i->adUnitId(), std::function(i->onClosed));
  }
}

}  // namespace eng
