#include "app/autoplay.h"

#include <map>

#include "engine/physics/collider_2d.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/backend/sdl/ad_overlay.h"
#include "engine/render/screen_point.h"

namespace rt::app {

namespace {

using Step = AutoplayStep;
using K = AutoplayStep::Kind;

// How fast the player rubs a wash tool over the car, in screen pixels a second: a child's
// brisk rub.
constexpr double kRubSpeed = 700;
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

Step scene(const char* name, double settle) { return {.kind = K::Scene, .name = name, .seconds = settle}; }
Step tap(const char* target) { return {.kind = K::Tap, .name = target}; }
Step shot(const std::string& name) { return {.kind = K::Shot, .name = name}; }

// From the title through vehicle selection and the loading scene to mission selection.
std::vector<Step> toFireTruckMissions() {
  return {scene("MainMenu", 1.0), tap("@forLevel"), scene("VehicleSelection", 1.0), tap("@forFireTruck"),
          scene("MissionSelection", 1.0)};
}

// One fire: from the mission's button on mission selection to the end of the celebration:
// the gas held for the whole drive, then each flame held in turn until none is left.
std::vector<Step> fire(const char* button, const std::string& name) {
  return {tap(button),
          scene("FireTruck", 3.0),
          shot(name + "-opening"),
          {.kind = K::HoldWhile, .name = "Canvas/Controls/Gas", .shotName = name + "-drive", .shotAfter = 10.0},
          {.kind = K::HoldEach, .name = "fire", .seconds = 0.5, .shotName = name + "-floor"},
          {.kind = K::Wait, .seconds = 2.0},
          shot(name + "-celebration")};
}

// From the title through vehicle selection and the loading scene to the police car's
// missions (the police car unlocked: by the fire-truck missions, or in the data folder).
std::vector<Step> toPoliceMissions() {
  return {scene("MainMenu", 1.0), tap("@forLevel"), scene("VehicleSelection", 1.0), tap("@forCarPolice"),
          scene("MissionSelection", 1.0)};
}

// One chase: from the mission's button to the jail. The cut scene plays; the first thief is
// tapped where it waits by the car, then the gas is held to the end of the road, with a tap
// on each thief that comes within reach.
std::vector<Step> chase(const char* button, const std::string& name) {
  return {tap(button),
          scene("PoliceChase", 4.0),
          shot(name + "-robbery"),
          tap("FirstThief"),
          {.kind = K::Wait, .seconds = 1.5},
          shot(name + "-first-thief"),
          {.kind = K::Chase, .name = "Canvas/Controls/Gas", .shotName = name + "-chase", .shotAfter = 12.0, .tag = "Thief"},
          scene("JailScene", 0.5),
          shot(name + "-jail"),
          // The jail turns its cards by itself and opens the car wash: the soap rubbed over
          // every dirty spot, then the pump over every foamy one, and the wash ends in the title.
          scene("Washing", 0.5),
          {.kind = K::DragOver, .name = "Canvas/Sabun", .tag = "soap", .speed = kRubSpeed},
          shot(name + "-wash"),
          {.kind = K::DragOver, .name = "Canvas/WaterPump", .tag = "bubble", .speed = kRubSpeed},
          scene("MainMenu", 1.0)};
}

std::map<std::string, std::vector<Step>> makePlans() {
  std::map<std::string, std::vector<Step>> plans;
  // The house fire, back to mission selection.
  auto& house = plans["house"];
  house = toFireTruckMissions();
  for (Step& s : fire("@forhouse", "house")) house.push_back(s);
  house.push_back(scene("MissionSelection", 1.5));
  // The office opens with the house done, so its player puts the house out first; the
  // second finish of the launch leads to vehicle selection with the police car unlocked.
  auto& office = plans["office"];
  office = house;
  office.back().seconds = 1.0;
  for (Step& s : fire("@forOffice", "office")) office.push_back(s);
  office.push_back(scene("VehicleSelection", 1.5));
  // The police car's chases, through the jail and the car wash to the title: the bank once
  // the police car is unlocked; the jewellery shop opens once a bank chase has reached the
  // jail ("BankComplete"), so its player chases the bank robber first and then goes back
  // through the menus to the jewellery shop.
  auto& bank = plans["bank"];
  bank = toPoliceMissions();
  for (Step& s : chase("@forbankScene", "bank")) bank.push_back(s);
  auto& jewel = plans["jewel"];
  jewel = bank;
  for (Step& s : toPoliceMissions()) jewel.push_back(s);
  for (Step& s : chase("@forJewScene", "jewel")) jewel.push_back(s);
  return plans;
}

const std::map<std::string, std::vector<Step>>& plans() {
  static const auto p = makePlans();
  return p;
}

eng::InputTarget targetOf(const std::string& text) {
  eng::InputTarget t;
  t.text = text;
  if (!text.empty() && text[0] == '@') {
    t.kind = eng::InputTarget::Kind::Method;
    t.name = text.substr(1);
  } else {
    t.name = text;
  }
  return t;
}

// Where a target shows on the screen, if it is there and active.
std::optional<eng::vec2> locate(eng::World& w, const std::string& target) {
  eng::GameObject* o = eng::resolveInputTarget(w, targetOf(target));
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

const std::vector<AutoplayStep>* autoplayPlan(const std::string& mission) {
  auto it = plans().find(mission);
  return it == plans().end() ? nullptr : &it->second;
}

std::string autoplayMissions() {
  std::string out;
  for (const auto& [name, plan] : plans()) out += (out.empty() ? "" : ", ") + name;
  return out;
}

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
  if (closeAdvert(w, clock)) return;
  while (step_ < plan_.size()) {
    const AutoplayStep& s = plan_[step_];
    if (stepStart_ < 0) stepStart_ = clock;
    const bool busy = pressed_;
    if (!stepDone(w, s, clock)) return;
    const bool acted = busy != pressed_;
    next(clock);
    if (acted) return;
  }
}

bool Autoplay::dragOver(eng::World& w, const AutoplayStep& s, double clock) {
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
  const std::optional<eng::vec2> from = locate(w, s.name);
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

bool Autoplay::stepDone(eng::World& w, const AutoplayStep& s, double clock) {
  switch (s.kind) {
    case K::Scene:
      if (w.activeScene().name != s.name) {
        stepStart_ = clock;
        return false;
      }
      return clock - stepStart_ >= s.seconds;
    case K::Wait:
      return clock - stepStart_ >= s.seconds;
    case K::Shot:
      shot_ = s.name;
      return true;
    case K::Tap:
      if (pressed_) {
        release(w);
        return true;
      }
      if (auto at = locate(w, s.name)) press(w, *at);
      return false;
    case K::HoldWhile:
      if (!pressed_) {
        if (auto at = locate(w, s.name)) {
          press(w, *at);
          pressedAt_ = clock;
        }
        return false;
      }
      if (!s.shotName.empty() && !shotTaken_ && clock - pressedAt_ >= s.shotAfter) {
        shot_ = s.shotName;
        shotTaken_ = true;
      }
      if (locate(w, s.name)) return false;
      release(w);
      return true;
    case K::DragOver:
      return dragOver(w, s, clock);
    case K::HoldEach: {
      if (pressed_) {
        if (clock - pressedAt_ >= s.seconds) {
          release(w);
          stepStart_ = clock;  // the gap before the next press runs from here
        }
        return false;
      }
      if (clock - stepStart_ < kHoldGap) return false;
      const std::vector<eng::GameObject*> all = w.findAllWithTag(s.name);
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
          if (!s.shotName.empty()) shot_ = s.shotName + std::to_string(groups_);
          return false;  // the picture shows the floor before the first press
        }
        press(w, at);
        pressedAt_ = clock;
        return false;
      }
      return false;  // waiting for the camera to bring the next ones into view
    }
    case K::Chase: {
      if (tapping_) {  // the tap on a thief ends; the gas comes back next
        release(w);
        tapping_ = false;
        return false;
      }
      const std::optional<eng::vec2> gas = locate(w, s.name);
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
      if (!s.shotName.empty() && !shotTaken_ && clock - stepStart_ >= s.shotAfter) {
        shot_ = s.shotName;
        shotTaken_ = true;
      }
      return false;
    }
  }
  return false;
}

}  // namespace rt::app
