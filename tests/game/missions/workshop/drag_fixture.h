#pragma once
// The workshop's drag scenes built small, in place of the shipped ones: an assembly of two
// parts (a wheel and a seat, each with its slot) and a car wash of three spots, each with the
// grid hand, the scene manager and the sound manager. Pointer helpers drag along a path of
// canvas points as a finger does, one move a frame.
#include <string>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/Scenes.h"
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThingsNew.h"
#include "game/missions/workshop/waterCol.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// The screen is 1920 x 1080, so a canvas point is its screen point less half the screen.
inline eng::vec2 screenAt(eng::vec2 canvas) { return canvas + eng::vec2(960, 540); }

inline eng::GameObject& uiObject(eng::World& w, eng::GameObject& parent, const std::string& name, eng::vec2 pos,
                                 eng::vec2 size) {
  return addImage(w, parent, name, name, pos, size).gameObject();
}

// A picture with a configured tween that waits to be played (a nudge up).
inline eng::GameObject& tweened(eng::World& w, eng::GameObject& parent, const std::string& name, eng::vec2 pos) {
  eng::GameObject& o = uiObject(w, parent, name, pos, {300, 200});
  auto& t = o.AddComponent<eng::TweenAnimation>();
  t.kind = eng::TweenAnimation::Kind::LocalMove;
  t.endValue = eng::vec3(pos + eng::vec2(0, 40), 0);
  t.duration = 2;
  t.autoPlay = false;
  return o;
}

inline eng::GameObject& addGrid(eng::World& w, eng::GameObject& canvas, const std::vector<eng::GameObject*>& targets) {
  eng::GameObject& hand = uiObject(w, canvas, "Hand", {0, -450}, {120, 120});
  hand.findComponent<eng::Image>()->raycastTarget = false;
  auto& grid = w.createObject("Hints").AddComponent<IndicationsGrid>();
  grid.Indication = hand.ref();
  for (eng::GameObject* t : targets) grid.targets.push_back(t->ref());
  return hand;
}

// Parts at (-600, -300) and (-300, -300), their slots at (400, 200) and (600, -100); the
// wheel's slot is wider than high (scale 2, 1).
inline void buildAssembly(eng::World& w) {
  eng::Camera& cam = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  eng::GameObject& car = tweened(w, canvas, "Car", {0, 300});
  car.findComponent<eng::Image>()->setEnabled(false);
  eng::GameObject& slots = uiObject(w, canvas, "Slots", {0, 0}, {10, 10});
  eng::GameObject& wheelSlot = uiObject(w, slots, "WheelSlot", {400, 200}, {100, 100});
  wheelSlot.transform.setLocalScale({2, 1, 1});
  wheelSlot.AddComponent<eng::BoxCollider2D>(eng::vec2(100, 100));
  eng::GameObject& seatSlot = uiObject(w, slots, "SeatSlot", {600, -100}, {100, 100});
  seatSlot.AddComponent<eng::BoxCollider2D>(eng::vec2(100, 100));
  eng::GameObject& shadow = uiObject(w, canvas, "WheelShadow", {400, 200}, {100, 100});
  shadow.SetActive(false);
  eng::GameObject& spark = uiObject(w, canvas, "Spark", {0, 0}, {50, 50});
  spark.SetActive(false);
  eng::GameObject& parts = uiObject(w, canvas, "Parts", {0, 0}, {10, 10});
  eng::GameObject& wheel = uiObject(w, parts, "Wheel", {-600, -300}, {200, 200});
  eng::GameObject& seat = uiObject(w, parts, "Seat", {-300, -300}, {200, 200});
  eng::GameObject& front = uiObject(w, canvas, "Front", {0, 0}, {10, 10});
  eng::GameObject& wheelFitted = uiObject(w, canvas, "WheelFitted", {400, 200}, {100, 100});
  wheelFitted.SetActive(false);
  eng::GameObject& seatFitted = uiObject(w, canvas, "SeatFitted", {600, -100}, {100, 100});
  seatFitted.SetActive(false);
  eng::GameObject& celebration = uiObject(w, canvas, "Celebration", {0, 0}, {100, 100});
  celebration.SetActive(false);
  auto item = [&](eng::GameObject& o, eng::GameObject& slot, eng::GameObject& fitted, eng::GameObject& partner) {
    auto& m = o.AddComponent<MoveThingsNew>();
    m.ToColideWith = slot.ref();
    m.activeAfter = fitted.ref();
    m.BringItOnFront = front.ref();
    m.refSize = 1.2f;
    m.p = spark.ref();
    m.other = {partner.ref()};
    return &m;
  };
  item(wheel, wheelSlot, wheelFitted, seat)->Shadows = {shadow.ref()};
  item(seat, seatSlot, seatFitted, wheel);
  addGrid(w, canvas, {&wheel, &seat});
  auto& gm = w.createObject("Manager").AddComponent<GameManagerNew>();
  gm.AssemblyComplete = 4;  // two parts
  gm.CParticle = celebration.ref();
  gm.off = {slots.ref()};
  gm.car = car.ref();
  gm.tiref = tweened(w, canvas, "TyreFront", {100, 200}).ref();
  gm.tireb = tweened(w, canvas, "TyreBack", {-100, 200}).ref();
}

inline const eng::vec2 kSpots[] = {{-200, 100}, {0, 100}, {200, 100}};
inline const eng::vec2 kSoapHome{-700, -350};

// Three soap spots in a row; the soap at its home, the pump hidden off to the right with
// its spray (a child also named "WaterPump") pointing up.
inline void buildWash(eng::World& w) {
  eng::Camera& cam = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  eng::GameObject& car = tweened(w, canvas, "Car", {0, 100});
  eng::GameObject& dirt = uiObject(w, canvas, "Dirt", {0, 100}, {600, 300});
  eng::GameObject& spots = uiObject(w, canvas, "Spots", {0, 0}, {10, 10});
  std::vector<eng::GameObject*> list;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& s = uiObject(w, spots, "Spot" + std::to_string(i), kSpots[i], {120, 120});
    s.tag = "soap";
    s.findComponent<eng::Image>()->raycastTarget = false;
    s.findComponent<eng::Image>()->setEnabled(false);
    s.AddComponent<eng::BoxCollider2D>(eng::vec2(120, 120));
    s.AddComponent<waterCol>();
    list.push_back(&s);
  }
  eng::GameObject& soap = uiObject(w, canvas, "Sabun", kSoapHome, {200, 200});
  soap.AddComponent<MoveThingsNew>();
  eng::GameObject& pump = uiObject(w, canvas, "WaterPump", {1200, -300}, {200, 200});
  pump.AddComponent<MoveThingsNew>();
  eng::GameObject& spray = w.createObject("WaterPump", &pump);
  spray.setLayer(5);
  spray.transform.setLocalPosition({0, 100, 0});
  auto& ps = spray.AddComponent<eng::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.simulationSpace = eng::SimulationSpace::World;
  ps.main.startSpeed = eng::MinMax(8);
  ps.main.startLifetime = eng::MinMax(1);
  ps.main.startSize = eng::MinMax(0.1f);
  ps.emission.rateOverTime = 60;
  ps.shape.angle = 0;
  ps.collision.enabled = true;
  ps.collision.lifetimeLoss = 1;
  spray.SetActive(false);
  pump.SetActive(false);
  eng::GameObject& confetti = uiObject(w, canvas, "Confetti", {0, 300}, {100, 100});
  confetti.SetActive(false);
  addGrid(w, canvas, list);
  auto& gm = w.createObject("Manager").AddComponent<GameManagerNew>();
  gm.soapC = 3;
  gm.water = 3;
  gm.soap = soap.ref();
  gm.pipe = pump.ref();
  gm.dirt = dirt.ref();
  gm.par = {confetti.ref()};
  gm.car = car.ref();
  gm.cars = {eng::Sprite::fromPixels("wash_car_red", {300, 200}), eng::Sprite::fromPixels("wash_car_blue", {300, 200})};
  gm.tiref = tweened(w, canvas, "TyreFront", {100, 0}).ref();
  gm.tireb = tweened(w, canvas, "TyreBack", {-100, 0}).ref();
}

// A game world in one of the two scenes built above.
struct DragScene {
  GameWorld gw;
  explicit DragScene(SceneId which) {
    const bool wash = which.index == scene::Washing.index;
    gw->setBuildList(buildListWith({eng::SceneEntry(which.index, std::string(which.name), wash ? buildWash : buildAssembly)}));
    gw->loadSceneNow(which.index);
    gw.frames(2);
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& obj(const std::string& name) { return objectNamed(w(), name); }
  GameManagerNew& manager() { return *obj("Manager").findComponent<GameManagerNew>(); }
  IndicationsGrid& grid() { return *obj("Hints").findComponent<IndicationsGrid>(); }
  eng::vec2 canvasOf(const std::string& name) {
    return screenPointOf(w(), obj(name)) - eng::vec2(960, 540);
  }
  // Press at `from`, then a move a frame at 1200 canvas units a second (a child's brisk
  // swipe) through each point of `path`; the pointer stays down.
  void pressAndDrag(eng::vec2 from, const std::vector<eng::vec2>& path) {
    press(w(), screenAt(from));
    eng::vec2 at = from;
    for (eng::vec2 to : path) {
      const int n = std::max(1, static_cast<int>(glm::length(to - at) / 20));
      for (int i = 1; i <= n; ++i) moveTo(w(), screenAt(at + (to - at) * (static_cast<float>(i) / n)));
      at = to;
    }
  }
  void letGo(eng::vec2 at) { release(w(), screenAt(at)); }
  int sounds(const std::string& op, const std::string& clip) {
    int n = 0;
    for (const SoundOp& s : gw.sounds())
      if (s.op == op && s.clip == clip) ++n;
    return n;
  }
  int soundsStarting(const std::string& op, const std::string& clipStart) {
    int n = 0;
    for (const SoundOp& s : gw.sounds())
      if (s.op == op && s.clip.starts_with(clipStart)) ++n;
    return n;
  }
  bool near(eng::vec2 a, eng::vec2 b, float within = 2) { return glm::length(a - b) <= within; }
};

}  // namespace rt::test
