#include "app/autoplay.h"

#include <algorithm>
#include <sstream>
#include <type_traits>

#include "engine/physics/collider_2d.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/backend/sdl/ad_overlay.h"
#include "engine/render/screen_point.h"

namespace rt::app {

namespace {

// Clocks are sums of float frame times; this much slack keeps a hold of 0.5 s to 30 frames.
constexpr double kClockSlack = 1e-6;
// Seconds between letting go of one flame and pressing the next.
constexpr double kHoldGap = 0.2;
// Presses keep out of the top corners, this share of the screen's height and of its width
// from each side: the back and settings buttons sit there, and a press on one would leave
// the mission or pause it.
constexpr float kTopMargin = 0.8f;
constexpr float kCornerWidth = 0.15f;
// When HoldEach turns to a new group (the next floor comes into view), it waits this long
// before pressing, so that the camera has come to rest there for the picture.
constexpr double kGroupSettle = 1.6;

// How long the player holds an advert card's close button before it lets go and tries again:
// the grown-up hold and a little more, so that a card closed by a tap (the grown-up check
// switched off) closes at the release.
constexpr double kAdvertHold = eng::AdOverlay::kDefaultCloseHold + 0.5;

// Where a target shows on the screen, if it is there and active (a screen point always is).
std::optional<eng::vec2> locate(eng::World& w, const eng::InputTarget& target) {
  if (target.kind == eng::InputTarget::Kind::Point) return target.point * w.screenSize();
  eng::GameObject* o = eng::resolveInputTarget(w, target);
  if (!o) return std::nullopt;
  return eng::screenPointOf(w, *o);
}

// A thief within a finger's reach while the car drives: in the middle of the screen, where
// neither pedal nor the card row is.
constexpr float kReachLeft = 0.3f, kReachRight = 0.78f, kReachBottom = 0.1f, kReachTop = 0.75f;

std::optional<eng::vec2> inReach(eng::World& w, const std::string& tag) {
  const eng::vec2 size = w.screenSize();
  for (eng::GameObject* o : w.findAllWithTag(tag)) {
    if (!o->activeInHierarchy()) continue;
    const eng::Ref<eng::Collider2D> box = o->GetComponent<eng::Collider2D>();
    if (!box || !box->enabled()) continue;
    const eng::vec2 at = eng::screenPointOf(w, *o);
    if (at.x > size.x * kReachLeft && at.x < size.x * kReachRight && at.y > size.y * kReachBottom &&
        at.y < size.y * kReachTop)
      return at;
  }
  return std::nullopt;
}

bool onScreen(const eng::World& w, eng::vec2 p) {
  const eng::vec2 s = w.screenSize();
  const bool inCorner = p.y > s.y * kTopMargin && (p.x < s.x * kCornerWidth || p.x > s.x * (1 - kCornerWidth));
  return p.x >= 0 && p.x <= s.x && p.y >= 0 && p.y <= s.y && !inCorner;
}

}  // namespace

std::optional<std::string> Autoplay::takeShot() {
  std::optional<std::string> s;
  s.swap(shot_);
  return s;
}

void Autoplay::press(eng::World& w, eng::vec2 at) {
  w.input().queuePointer(eng::PointerAction::Down, at);
  pressed_ = true;
  pressAt_ = at;
}

void Autoplay::release(eng::World& w) {
  w.input().queuePointer(eng::PointerAction::Up, pressAt_);
  pressed_ = false;
}

void Autoplay::next(double clock) {
  ++step_;
  stepStart_ = -1;
  lastGroup_ = nullptr;
  groups_ = 0;
  settling_ = false;
  shotTaken_ = false;
  finishedAt_ = clock;
}

bool Autoplay::closeAdvert(eng::World& w, double clock) {
  const auto* sdk = dynamic_cast<const eng::StandInAds*>(&w.ads());
  const bool waiting =
      sdk && sdk->showingInterstitial() && sdk->cardCloser() == eng::StandInAds::CardCloser::Player;
  if (advertPressed_) {
    // The card takes the whole press, its release too; once the card is gone, the finger
    // comes off and the plan goes on from the next frame.
    if (waiting && clock - advertPressedAt_ < kAdvertHold) return true;
    w.input().queuePointer(eng::PointerAction::Up, advertAt_);
    advertPressed_ = false;
    return true;
  }
  if (!waiting) return false;
  if (pressed_) {  // a press of the plan's, begun before the card: it ends in the game
    release(w);
    return true;
  }
  advertAt_ = eng::AdOverlay::closeButtonRect(w.screenSize()).center();
  w.input().queuePointer(eng::PointerAction::Down, advertAt_);
  advertPressed_ = true;
  advertPressedAt_ = clock;
  return true;
}

// One pointer event at most a frame: a step that queues one is done on a later frame.
void Autoplay::feed(eng::World& w, double clock) {
  if (failure_) return;
  const double sinceLast = lastFed_ < 0 ? 0 : clock - lastFed_;
  lastFed_ = clock;
  if (closeAdvert(w, clock)) {
    began_ += sinceLast;  // the card is no wait of the step's
    return;
  }
  while (step_ < plan_.size()) {
    const AutoplayStep& s = plan_[step_];
    if (stepStart_ < 0) stepStart_ = began_ = clock;
    const bool busy = pressed_;
    if (!stepDone(w, s, clock)) {
      if (waitsForTheGame(s.action) && clock - began_ > s.limit + kClockSlack) {
        std::ostringstream why;
        why << s.file << ":" << s.line << ": the step waited more than " << s.limit << " s for "
            << whatItWaitsFor(s) << " (its limit; \"within SECONDS\" at the end of its line sets another)";
        failure_ = why.str();
        if (pressed_) release(w);
      }
      return;
    }
    const bool acted = busy != pressed_;
    next(clock);
    if (acted) return;
  }
}

bool Autoplay::stepDone(eng::World& w, const AutoplayStep& s, double clock) {
  return std::visit([&](const auto& a) { return act(w, a, clock); }, s.action);
}

bool Autoplay::act(eng::World& w, const step::Scene& s, double clock) {
  if (w.activeScene().name != s.name) {
    stepStart_ = clock;
    return false;
  }
  return clock - stepStart_ >= s.settle;
}

bool Autoplay::act(eng::World&, const step::Wait& s, double clock) { return clock - stepStart_ >= s.seconds; }

bool Autoplay::act(eng::World&, const step::Shot& s, double) {
  shot_ = s.name;
  return true;
}

bool Autoplay::act(eng::World& w, const step::Key& s, double) {
  if (s.key == eng::InputKey::Escape)
    w.input().setBackKey(s.down);
  else
    w.input().setKey(s.key == eng::InputKey::Left, s.down);
  return true;
}

bool Autoplay::act(eng::World& w, const step::Tap& s, double) {
  if (pressed_) {
    release(w);
    return true;
  }
  if (auto at = locate(w, s.target)) press(w, *at);
  return false;
}

bool Autoplay::act(eng::World& w, const step::Hold& s, double clock) {
  if (!pressed_) {
    if (auto at = locate(w, s.target)) {
      press(w, *at);
      pressedAt_ = clock;
    }
    return false;
  }
  if (clock + kClockSlack < pressedAt_ + s.seconds) return false;
  release(w);
  return true;
}

bool Autoplay::act(eng::World& w, const step::HoldUntilGone& s, double clock) {
  if (!pressed_) {
    if (auto at = locate(w, s.target)) {
      press(w, *at);
      pressedAt_ = clock;
    }
    return false;
  }
  if (!s.shot.empty() && !shotTaken_ && clock - pressedAt_ >= s.shotAfter) {
    shot_ = s.shot;
    shotTaken_ = true;
  }
  if (locate(w, s.target)) return false;
  release(w);
  return true;
}

bool Autoplay::act(eng::World& w, const step::Drag& s, double clock) {
  if (!pressed_) {
    const std::optional<eng::vec2> from = locate(w, s.from), to = locate(w, s.to);
    if (!from || !to) return false;
    press(w, *from);
    pressedAt_ = clock;
    dragFrom_ = *from;
    dragTo_ = *to;
    dragging_ = true;
    return false;
  }
  if (dragging_) {  // one move a frame along the line, the last one at its end
    const bool timeUp = clock + kClockSlack >= pressedAt_ + s.seconds;
    const double f = timeUp ? 1.0 : std::clamp((clock - pressedAt_) / s.seconds, 0.0, 1.0);
    pressAt_ = dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(f);
    w.input().queuePointer(eng::PointerAction::Move, pressAt_);
    dragging_ = !timeUp;
    return false;
  }
  release(w);
  return true;
}

bool Autoplay::act(eng::World& w, const step::DragOver& s, double clock) {
  if (pressed_) {
    // One move a frame towards the next point, at the step's pace; the release at the last.
    double budget = s.speed * (clock - lastMove_);
    lastMove_ = clock;
    eng::vec2 at = pressAt_;
    while (!path_.empty() && budget > 0) {
      const eng::vec2 to = path_.front();
      const double left = glm::length(to - at);
      if (left > budget) {
        at += (to - at) * static_cast<float>(budget / left);
        break;
      }
      budget -= left;
      at = to;
      path_.erase(path_.begin());
    }
    if (at != pressAt_) {
      w.input().queuePointer(eng::PointerAction::Move, at);
      pressAt_ = at;
      return false;
    }
    if (path_.empty()) {
      release(w);
      stepStart_ = clock;  // the gap before the next drag runs from here
    }
    return false;
  }
  if (clock - stepStart_ < kHoldGap) return false;
  std::vector<eng::vec2> left;
  for (const eng::GameObject* o : w.findAllWithTag(s.tag)) {
    if (!o->activeInHierarchy()) continue;
    if (const auto* c = o->findComponent<eng::Collider2D>(); c && !c->enabled()) continue;
    const eng::vec2 p = eng::screenPointOf(w, *o);
    if (onScreen(w, p)) left.push_back(p);
  }
  if (left.empty()) return true;
  const std::optional<eng::vec2> from = locate(w, s.tool);
  if (!from || !onScreen(w, *from)) return false;  // not there yet
  // Nearest first, from where the finger is.
  path_.clear();
  eng::vec2 at = *from;
  while (!left.empty()) {
    auto best = left.begin();
    for (auto it = left.begin(); it != left.end(); ++it)
      if (glm::length(*it - at) < glm::length(*best - at)) best = it;
    at = *best;
    path_.push_back(at);
    left.erase(best);
  }
  press(w, *from);
  lastMove_ = clock;
  return false;
}

bool Autoplay::act(eng::World& w, const step::HoldEach& s, double clock) {
  if (pressed_) {
    if (clock - pressedAt_ >= s.seconds) {
      release(w);
      stepStart_ = clock;  // the gap before the next press runs from here
    }
    return false;
  }
  if (clock - stepStart_ < kHoldGap) return false;
  const std::vector<eng::GameObject*> all = w.findAllWithTag(s.tag);
  if (all.empty()) return true;
  for (const eng::GameObject* o : all) {
    const eng::vec2 at = eng::screenPointOf(w, *o);
    if (!onScreen(w, at)) continue;
    const eng::Transform* group = o->transform.parent();
    const eng::GameObject* g = group ? &group->gameObject() : nullptr;
    if (g != lastGroup_) {
      lastGroup_ = g;
      settling_ = true;
      stepStart_ = clock;
      return false;
    }
    if (settling_) {
      if (clock - stepStart_ < kGroupSettle) return false;
      settling_ = false;
      ++groups_;  // counted once the camera rests on it: groups passed on the way do not count
      if (!s.shot.empty()) shot_ = s.shot + std::to_string(groups_);
      return false;  // the picture shows the group before the first press
    }
    press(w, at);
    pressedAt_ = clock;
    return false;
  }
  return false;  // waiting for the camera to bring the next ones into view
}

bool Autoplay::act(eng::World& w, const step::Chase& s, double clock) {
  if (tapping_) {  // the tap on a thief ends; the gas comes back next
    release(w);
    tapping_ = false;
    return false;
  }
  const std::optional<eng::vec2> gas = locate(w, s.gas);
  if (!gas) {
    if (!pressed_) return true;
    release(w);
    return false;
  }
  if (auto thief = inReach(w, s.tag)) {
    if (pressed_) {
      release(w);  // off the gas first: one finger
      return false;
    }
    press(w, *thief);
    tapping_ = true;
    return false;
  }
  if (!pressed_) {
    press(w, *gas);
    pressedAt_ = clock;
  }
  if (!s.shot.empty() && !shotTaken_ && clock - stepStart_ >= s.shotAfter) {
    shot_ = s.shot;
    shotTaken_ = true;
  }
  return false;
}

std::unique_ptr<Autoplay> loadAutoplay(const std::string& value, std::vector<std::string>& errors) {
  const std::string file = autoplayPlanFile(value);
  if (file.empty()) {
    errors.push_back("--autoplay has no player for \"" + value + "\" (it has: " + autoplayMissions() +
                     "; or give a .plan file)");
    return nullptr;
  }
  AutoplayPlanParse plan = loadAutoplayPlan(file);
  for (const eng::InputScriptError& e : plan.errors) errors.push_back(e.message());
  if (!plan.ok()) return nullptr;
  return std::make_unique<Autoplay>(std::move(plan.steps));
}

}  // namespace rt::app
