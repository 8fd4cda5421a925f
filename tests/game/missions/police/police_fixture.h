#pragma once
// The chase built in code, small: the main camera with its follow (off), the sound manager,
// a canvas with the card row (off-screen above until they slide in), the gas, brake and
// distance bar, the cut-scene car with spinning tyres, the physics car (hidden, floating:
// no gravity) with its body picture, the first thief with its hand and back image, the
// driving input and run manager (off), the getaway's animators and the chase's effects.
// Thieves for the road are added by addRoadThief. Every other scene of the list is an
// empty one, so that leaving the chase shows what of it goes on running.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/animator.h"
#include "engine/fx/animator_controller.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/driving/CarInput.h"
#include "game/driving/GameManager1.h"
#include "game/missions/police/AnimController.h"
#include "game/missions/police/DinoThiefRun.h"
#include "game/missions/police/dinoControl.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/animator_states.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// Seconds from forCutScene to the hand-over's end, and a card's slide.
inline constexpr double kToCarMove = 3.2;
inline constexpr double kHandOver = 0.5;
inline constexpr double kCardSlide = 0.3;
inline constexpr double kChaseFrame = 1.0 / 60;

inline bool played(const std::vector<SoundOp>& ops, const SoundOp& op) {
  return std::find(ops.begin(), ops.end(), op) != ops.end();
}

inline eng::AnimatorControllerRef statesController(const std::vector<std::string>& names) { return test::namedStates(names); }

inline eng::GameObject& hiddenPart(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(false);
  return o;
}

inline eng::GameObject& withAnimator(eng::GameObject& o, const std::vector<std::string>& states) {
  o.AddComponent<eng::Animator>().setController(statesController(states));
  return o;
}

// The number of card slots the next chase scene is built with.
inline int& chaseCardSlots() {
  static int n = 3;
  return n;
}

inline void buildChase(eng::World& w) {
  eng::Camera& cam = addMainCamera(w, 6);
  cam.transform().setLocalPosition({0, -6, -10});
  cam.gameObject().AddComponent<SmoothFollow2D>().setEnabled(false);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);

  dinoControl& c = w.createObject("Chase").AddComponent<dinoControl>();
  for (int i = 0; i < chaseCardSlots(); ++i) {
    eng::Image& card = addImage(w, canvas, "Card" + std::to_string(i), "card_empty", {-600.0f + 200 * i, 700}, {150, 200});
    eng::GameObject& tick = hiddenPart(w, "Tick", &card.gameObject());
    tick.AddComponent<eng::RectTransform>();
    card.gameObject().SetActive(false);
    c.cards.push_back(card.gameObject().ref());
  }
  c.fill = eng::Sprite::ofSize("card_filled", {1.5f, 2});
  c.race = addImage(w, canvas, "Gas", "gas", {800, -400}, {200, 200}).gameObject().ref();
  c.brake = addImage(w, canvas, "Brake", "brake", {-800, -400}, {200, 200}).gameObject().ref();
  c.distanceSlider = addImage(w, canvas, "DistanceBar", "bar", {0, 450}, {800, 40}).gameObject().ref();
  for (auto* o : {&c.race, &c.brake, &c.distanceSlider}) (*o)->SetActive(false);

  // The cut-scene car drives in from the left onto the physics car's place.
  eng::GameObject& cutCar = w.createObject("CutCar");
  cutCar.transform.setLocalPosition({-14, -8, 0});
  c.car = cutCar.ref();
  c.tyre1 = withAnimator(w.createObject("Tyre1", &cutCar), {"spin"}).ref();
  c.tyre2 = withAnimator(w.createObject("Tyre2", &cutCar), {"spin"}).ref();

  eng::GameObject& police = w.createObject("PoliceCar");
  CarRig rig = addCar(w, {-6, -8}, 0);
  for (eng::GameObject* part : {rig.body, &rig.backWheel->gameObject(), &rig.frontWheel->gameObject()})
    part->transform.setParent(&police.transform, true);
  eng::GameObject& body = w.createObject("Body", rig.body);
  c.carBody = eng::Ref<eng::SpriteRenderer>(&body.AddComponent<eng::SpriteRenderer>());
  police.SetActive(false);
  c.origCar = police.ref();
  c.bodies = {eng::Sprite::ofSize("car_body_0", {3, 1}), eng::Sprite::ofSize("car_body_1", {3, 1})};

  eng::GameObject& thief = hiddenPart(w, "FirstThief");
  thief.transform.setLocalPosition({2, -8, 0});
  thief.AddComponent<eng::BoxCollider2D>(eng::vec2{1.5f, 2}).setIsTrigger(true);
  c.dino = thief.ref();
  c.backimage = hiddenPart(w, "BackImage").ref();
  c.handAssistance = hiddenPart(w, "ThiefHand").ref();
  c.carParticles = hiddenPart(w, "CarParticles").ref();
  c.forCarDown = withAnimator(w.createObject("CarReaction"), {"idle", "policeCar"}).ref();
  c.smoke1 = hiddenPart(w, "Smoke1").ref();
  c.smoke2 = hiddenPart(w, "Smoke2").ref();
  c.wall = hiddenPart(w, "Wall").ref();
  c.firework = hiddenPart(w, "Firework").ref();
  for (const char* sky : {"sky_day", "sky_dusk"}) {
    eng::Material m;
    m.name = sky;
    c.skybox.push_back(m);
  }

  eng::GameObject& controls = w.createObject("Controls");
  controls.AddComponent<CarInput>().setEnabled(false);
  c.canv = controls.ref();

  GameManager1& run = w.createObject("RunManager").AddComponent<GameManager1>();
  run.DistanceTXT = eng::Ref<eng::Text>(&addText(w, canvas, "Distance", {0, 380}));
  run.CoinTXT = eng::Ref<eng::Text>(&addText(w, canvas, "Coins", {600, 380}));
  run.LastRecord = eng::Ref<eng::Text>(&addText(w, canvas, "LastRecord", {-600, 380}));
  run.DitanceSlider = eng::Ref<eng::Slider>(&addSlider(w, canvas, "RunBar", {0, 300}));
  run.levelLength = 400;
  run.setEnabled(false);
  c.gameObj = run.gameObject().ref();

  AnimController& getaway = w.createObject("Getaway").AddComponent<AnimController>();
  for (const char* n : {"GetawayThief0", "GetawayThief1"}) {
    eng::GameObject& g = withAnimator(w.createObject(n), {"run"});
    g.GetComponent<eng::Animator>()->setEnabled(false);
    getaway.thiefs.push_back(g.GetComponent<eng::Animator>());
  }
  getaway.d = eng::Ref<dinoControl>(&c);
}

// The game's scene list with the chase in its place and every other scene empty.
inline std::vector<eng::SceneEntry> chaseBuildList() {
  std::vector<eng::SceneEntry> list = listWith({scene::PoliceChase.index}, buildChase);
  for (eng::SceneEntry& e : list)
    if (e.index != scene::PoliceChase.index) e.build = [](eng::World& w) { addMainCamera(w); };
  return list;
}

struct RoadThief {
  DinoThiefRun* run = nullptr;
  eng::GameObject* runner = nullptr;
  eng::GameObject* figure = nullptr;
};

// A thief on the road at x, running between stops at the given x (at its own height),
// with its caught figure and star burst; it rides into the chase's car body.
inline RoadThief addRoadThief(eng::World& w, const std::string& name, float x, const std::vector<float>& stops,
                              float speed = 4) {
  dinoControl& c = *w.find("Chase")->GetComponent<dinoControl>();
  eng::GameObject& root = w.createObject(name);
  DinoThiefRun& t = root.AddComponent<DinoThiefRun>();
  eng::GameObject& runner = withAnimator(w.createObject("Runner", &root), {"tWalk", "thiefIdle"});
  runner.transform.setLocalPosition({x, -8, 0});
  runner.AddComponent<eng::BoxCollider2D>(eng::vec2{1.5f, 2}).setIsTrigger(true);
  for (size_t i = 0; i < stops.size(); ++i) {
    eng::GameObject& s = w.createObject("Stop" + std::to_string(i), &root);
    s.transform.setLocalPosition({stops[i], -8, 0});
    t.pos.push_back(s.ref());
  }
  eng::GameObject& figure = hiddenPart(w, "Caught", &root);
  figure.transform.setLocalPosition({x, -8, 0});
  figure.transform.setLocalScale(eng::vec3(0.3f));
  t.dino = runner.ref();
  t.dinoCatch = figure.ref();
  t.starParticles = hiddenPart(w, "Stars", &root).ref();
  t.carBody = c.carBody->gameObject().ref();
  t.carParticles = c.carParticles;
  t.forCarDown = c.forCarDown;
  t.dinoMove = speed;
  t.control = eng::Ref<dinoControl>(&c);
  return {&t, &runner, &figure};
}

struct ChaseWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  explicit ChaseWorld(int cardSlots = 3, uint64_t seed = 1) : gw(seed) {
    chaseCardSlots() = cardSlots;
    gw->setBuildList(chaseBuildList());
  }
  void open() {
    if (!gw->loadSceneNow(scene::PoliceChase.index)) throw std::runtime_error("no chase scene");
    gw.frames(1);
  }
  dinoControl& chase() { return *gw->find("Chase")->GetComponent<dinoControl>(); }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  bool shown(const std::string& name) { return object(name).activeSelf(); }
  int pref(const char* key) { return gw->prefs().GetInt(key); }
  eng::GameObject& card(int i) { return *chase().cards[i]; }
  bool filled(int i) {
    return card(i).GetComponent<eng::Image>()->sprite == chase().fill && card(i).transform.child(0).gameObject().activeSelf();
  }
  // Opens the chase and plays the getaway through the hand-over and the card row.
  void toFirstThief() {
    open();
    chase().forCutScene();
    gw.seconds(kToCarMove + kHandOver + kCardSlide * chaseCardSlots() + 0.1);
  }
  void tapFirstThief() { tapObject(gw.world(), object("FirstThief")); }
  // Taps the first thief and waits for the gas button.
  void toDriving() {
    toFirstThief();
    tapFirstThief();
    gw.seconds(0.7 + 0.6 + 0.1);
  }
  // Sound operations played with this clip, or of this operation ("PlayRandomSwoop").
  int count(const std::string& clipOrOp) {
    int n = 0;
    for (const SoundOp& s : gw.sounds())
      if (s.clip == clipOrOp || s.op == clipOrOp) ++n;
    return n;
  }
};

}  // namespace rt::test
