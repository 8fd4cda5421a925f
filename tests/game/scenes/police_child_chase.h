#pragma once
// The police chase played as a small child plays it, with one finger (multi-touch is off):
// the first thief tapped, then the gas held; when a thief of the road comes on the screen
// the child lets go of the gas, taps at the thief 0.5 to 1.5 s later, off its middle by up
// to a finger's width (12 mm on a 6-inch phone: 170 px at 1920 wide) in any direction, and
// goes back to the gas. One try a thief, each tap through the pointer, so a tap that lands
// on a pedal or a card is theirs. Every draw comes from the seed.
#include <algorithm>
#include "engine/render/drawable.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/rect_transform.h"
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/core/GameManager.h"
#include "game/missions/police/DinoThiefRun.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

struct ChildChase {
  int caught = 0;   // thieves of the road caught
  int thieves = 0;  // thieves of the road on the chosen track
  std::string track;
  bool reachedJail = false;
  // Tries at whose moment the thief's picture overlapped the police car's, a pedal's or
  // the banner's strip at the bottom of the screen (90 of 1080 pixels).
  std::vector<std::string> covered;
};

// A screen rectangle, origin bottom-left.
struct ScreenBox {
  eng::vec2 min{1e9f}, max{-1e9f};
  void add(eng::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Where the object's pictures (it and, unless `alone`, its active children) are drawn on the
// screen.
inline ScreenBox drawnBox(eng::World& w, const eng::GameObject& o, bool alone = false) {
  ScreenBox box;
  std::vector<const eng::GameObject*> todo{&o};
  while (!todo.empty()) {
    const eng::GameObject* g = todo.back();
    todo.pop_back();
    if (!g->activeInHierarchy() || g->name == "Glow") continue;  // the figure, not the light behind it
    if (const auto* d = g->findComponent<eng::Drawable>()) {
      const eng::Bounds b = d->bounds();
      box.add(screenPointOfWorld(w, b.center - b.size * 0.5f));
      box.add(screenPointOfWorld(w, b.center + b.size * 0.5f));
    }
    if (!alone)
      for (const eng::Transform* c : g->transform.children()) todo.push_back(&c->gameObject());
  }
  return box;
}

// Where a UI element's rectangle lies on the screen.
inline ScreenBox rectBox(eng::World& w, const eng::GameObject& o) {
  ScreenBox box;
  w.events().layout();
  const auto* rect = o.findComponent<eng::RectTransform>();
  for (const eng::vec3& c : rect->GetWorldCorners()) box.add(rect->canvas()->worldToScreen(c));
  return box;
}

// A finger's width at 1920 pixels wide.
inline constexpr float kFingerPixels = 170;

inline ChildChase chaseLikeAChild(bool bank, uint64_t seed) {
  GameWorld gw(seed);
  GameManager::Instance().forBank = bank;
  GameManager::Instance().forJew = !bank;
  ChildChase out;
  if (!gw->loadSceneNow("PoliceChase")) return out;
  eng::World& w = gw.world();
  eng::Random child(seed * 7919 + 13);
  const eng::vec2 screen = w.screenSize();
  const float finger = kFingerPixels * screen.x / 1920;
  auto onScreen = [&](eng::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; };

  eng::GameObject& first = *w.findAny("FirstThief");
  for (int i = 0; i < 40 * 60 && !first.activeInHierarchy(); ++i) gw.frames(1);
  gw.seconds(1);
  gw.tap("FirstThief");
  eng::GameObject& gas = *w.findAny("Canvas/Controls/Gas");
  eng::GameObject& brake = *w.findAny("Canvas/Controls/Brake");
  eng::GameObject& car = *w.findAny("PoliceCar/Car/Body");
  for (int i = 0; i < 5 * 60 && !gas.activeInHierarchy(); ++i) gw.frames(1);

  // The road's thieves on the track the robbery chose.
  std::vector<DinoThiefRun*> thieves;
  for (eng::Script* s : scriptsOf(gw))
    if (auto* t = dynamic_cast<DinoThiefRun*>(s); t && t->gameObject().activeInHierarchy()) thieves.push_back(t);
  out.thieves = static_cast<int>(thieves.size());
  if (!thieves.empty()) out.track = thieves.front()->gameObject().transform.parent()->gameObject().name;

  struct Try {
    DinoThiefRun* thief;
    double at;
  };
  std::vector<Try> tries;  // in the order the thieves came on the screen
  std::vector<DinoThiefRun*> noticed;
  bool onGas = false;
  double clock = 0;
  const double limit = 150;
  while (clock < limit && w.activeScene().name == "PoliceChase") {
    out.caught = 0;  // read while the chase's objects live
    for (DinoThiefRun* t : thieves) out.caught += t->Collided;
    for (DinoThiefRun* t : thieves) {
      if (std::find(noticed.begin(), noticed.end(), t) != noticed.end()) continue;
      if (!t->dino->activeInHierarchy() || !onScreen(screenPointOf(w, *t->dino))) continue;
      noticed.push_back(t);
      tries.push_back({t, clock + child.range(0.5f, 1.5f)});
    }
    if (!tries.empty()) {
      if (onGas) {  // off the gas first: one finger
        release(w, screenPointOf(w, gas));
        onGas = false;
        clock += kFrame;
        continue;
      }
      if (clock >= tries.front().at) {
        DinoThiefRun* thief = tries.front().thief;
        tries.erase(tries.begin());
        // The child aims at the middle of the figure it sees (a caught or hidden thief: where
        // its box was), and the finger lands off it.
        const ScreenBox figure = drawnBox(w, *thief->dino);
        const eng::vec2 middle = thief->dino->activeInHierarchy() ? (figure.min + figure.max) * 0.5f : screenPointOf(w, *thief->dino);
        const float angle = child.range(0.0f, 6.2831853f);
        const float r = finger * std::sqrt(child.value());  // evenly over the finger's disc
        const eng::vec2 aim = middle + r * eng::vec2(std::cos(angle), std::sin(angle));
        if (thief->dino->activeInHierarchy()) {
          ScreenBox banner;
          banner.add({0, 0});
          banner.add({screen.x, screen.y * 90 / 1080});
          const std::pair<const char*, ScreenBox> near[] = {{"gas", rectBox(w, gas)},
                                                            {"brake", rectBox(w, brake)},
                                                            {"banner", banner},
                                                            {"car", drawnBox(w, car, true)}};  // not the thieves riding on it
          for (const auto& [what, b] : near)
            if (figure.overlaps(b)) {
              out.covered.push_back(thief->gameObject().name + " by the " + what);
              break;
            }
        }
        tap(w, aim);
        clock += 2 * kFrame;
        continue;
      }
    } else if (!onGas && gas.activeInHierarchy()) {
      press(w, screenPointOf(w, gas));
      onGas = true;
      clock += kFrame;
      continue;
    }
    gw.frames(1);
    clock += kFrame;
  }
  out.reachedJail = w.activeScene().name == "JailScene";
  return out;
}

}  // namespace rt::test
