/*
 * Two builder functions create the objects and wire their references into the game components by
 * hand, and a wrapper registers the right builder under the scene's index, loads it and answers
 * questions about the recorded sounds and loads. The builders read their layout from two global
 * variables, so a test must set these before it constructs the wrapper. The values outlast a test,
 * which is why each fixture sets its own. Tests find objects by name, so the names given here,
 * with their number suffixes, are part of the contract.
 */
#pragma once
// The river clean-up's picking and sorting built small, in place of the shipped scenes: the
// picking with its boat (arm, net, direction buttons on a boatController), rubbish at chosen
// places and the river's two looks; the sorting with a tray of six slots, pieces of two kinds
// and a basket of each kind.
#include <string>
#include <vector>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/missions/boat/assembleCome.h"
#include "game/missions/boat/boatController.h"
#include "game/missions/boat/garbagePicker.h"
#include "game/missions/boat/trashDrags.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// `at` is relative to the parent, or a world place when the parent is null. The size is given in
// world units and turned into pixels at 100 to the unit, so {3, 1} makes a sprite of 300 by 100.
inline eng::GameObject& riverSprite(eng::World& w, const std::string& name, eng::GameObject* parent, eng::vec3 at,
                                    eng::vec2 units = {1, 1}) {
  eng::GameObject& o = w.createObject(name, parent);
  o.transform.setLocalPosition(at);
  o.AddComponent<eng::SpriteRenderer>(eng::Sprite::fromPixels(name, units * 100.0f));
  return o;
}

// Where the picking's rubbish lies (world x, y); set before the scene is built.
inline std::vector<eng::vec2> gPickingPieces;

inline void buildPicking(eng::World& w) {
  addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& boat = riverSprite(w, "Boat", nullptr, {0, -2.5f, 0}, {3, 1});
  eng::GameObject& arm = riverSprite(w, "Arm", &boat, {1, 0.5f, 0}, {0.3f, 2});
  arm.AddComponent<eng::Animator>();
  // The net hangs from the arm and the arm from the boat, so a piece parented to the net travels
  // with both. Unrotated, the net starts at (1, -1) in the world.
  eng::GameObject& net = riverSprite(w, "Net", &arm, {0, 1, 0});
  eng::GameObject& spray = w.createObject("Spray", &boat);
  // Kept from starting by itself, so that the particles run only when game code plays them.
  spray.AddComponent<eng::ParticleSystem>().main.playOnAwake = false;
  // Makes an empty stand-alone object, shown or not according to the flag; despite the name, some
  // of them start visible.
  auto hidden = [&](const std::string& name, bool shown) {
    eng::GameObject& o = w.createObject(name);
    o.SetActive(shown);
    return o.ref();
  };
  auto& steer = w.createObject("Steering").AddComponent<boatController>();
  steer.boat = boat.ref();
  steer.speed = 5;
  steer.boatPar = spray.GetComponent<eng::ParticleSystem>();
  steer.frwHand = hidden("ForwardHand", false);

  auto& gp = w.createObject("Picker").AddComponent<garbagePicker>();
  gp.backImage = hidden("BackImage", true);
  gp.forward = hidden("Forward", false);
  gp.back = hidden("Back", false);
  gp.cutHand = hidden("CutHand", true);
  gp.happy = hidden("Happy", false);
  gp.sad = hidden("Sad", true);
  gp.boat = boat.ref();
  gp.net2 = net.ref();
  gp.arm = arm.ref();
  eng::GameObject& burst = w.createObject("Burst");
  burst.AddComponent<eng::ParticleSystem>().main.playOnAwake = false;
  gp.lov = {burst.GetComponent<eng::ParticleSystem>()};
  // The loop index names both the piece and its glint, so Trash4 carries Glint4 and comes from the
  // fifth place in the list.
  for (size_t i = 0; i < gPickingPieces.size(); ++i) {
    const eng::vec2 at = gPickingPieces[i];
    eng::GameObject& piece = riverSprite(w, "Trash" + std::to_string(i), nullptr, {at.x, at.y, 0});
    // The tap area is one unit square, so pieces closer than 1 on both axes overlap: those at (0,
    // 1) and (0.3, 1.2) are both under a tap at (0.15, 1.1).
    piece.AddComponent<eng::BoxCollider2D>(eng::vec2(1, 1));
    riverSprite(w, "Glint" + std::to_string(i), &piece, {0, 0, 0}, {0.2f, 0.2f});
    gp.items.push_back(piece.ref());
  }
}

// Sorting: slots 1.5 apart from local (2, 1) on the tray; pieces alternate "plastic" and
// "paper"; the plastic basket at (4, 6), the paper one at (10, 6), each with a trigger area
// from y 5.5 to 9.5, over the top of a sorted piece's jump.
inline int gSortingPieces = 16;
inline const eng::vec3 kPlasticBasket{4, 6, 0}, kPaperBasket{10, 6, 0};
// Slot 0 is at x 2 and slot 5 at x 9.5.
inline eng::vec3 traySlot(int k) { return {2 + 1.5f * k, 1, 0}; }
// Decides the tag of a piece; the choice of its basket further down uses the same even and odd
// rule, and the two must stay in step.
inline std::string kindOf(int i) { return i % 2 == 0 ? "plastic" : "paper"; }

// The slots and baskets are made before the pieces, because each piece is given a reference to its
// own basket and the tray's lists are filled in order.
inline void buildSorting(eng::World& w) {
  // The tray's corner at the screen's lower left.
  eng::Camera& cam = addMainCamera(w);
  cam.transform().setPosition({8.6f, 4.4f, -10});
  addSoundManager(w);
  eng::GameObject& area = w.createObject("Area");
  eng::GameObject& hand = w.createObject("BasketHand");
  hand.SetActive(false);
  // The tray component sits on the camera's object, which is where the tests look it up.
  auto& tray = cam.gameObject().AddComponent<assembleCome>();
  for (int k = 0; k < assembleCome::kSlots; ++k) {
    eng::GameObject& s = w.createObject("Slot" + std::to_string(k), &area);
    s.transform.setLocalPosition(traySlot(k));
    tray.positions.push_back(s.ref());
  }
  auto basket = [&](const std::string& name, const std::string& tag, eng::vec3 at) -> eng::GameObject& {
    eng::GameObject& b = riverSprite(w, name, &area, at, {2, 2});
    b.tag = tag;
    // The area is 2.4 wide around the basket's centre, so the plastic one spans x 2.8 to 5.2 and
    // the paper one 8.8 to 11.2, with clear space between them for drops that should miss.
    b.AddComponent<eng::BoxCollider2D>(eng::vec2(2.4f, 4), eng::vec2(0, 1.5f)).setIsTrigger(true);
    return b;
  };
  eng::GameObject& plastic = basket("PlasticBasket", "plastic", kPlasticBasket);
  eng::GameObject& paper = basket("PaperBasket", "paper", kPaperBasket);
  for (int i = 0; i < gSortingPieces; ++i) {
    // Pieces start away from the slots; a visible one at its slot has therefore been put there by
    // the tray.
    eng::GameObject& p = riverSprite(w, "Piece" + std::to_string(i), &area, {-5, -5, 0});
    // The piece carries the same tag as its basket. Other pieces of the kind carry it too, so the
    // tag alone does not tell a basket from a piece.
    p.tag = kindOf(i);
    p.AddComponent<eng::BoxCollider2D>(eng::vec2(1, 1)).setIsTrigger(true);
    auto& rb = p.AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Kinematic);
    rb.setUseFullKinematicContacts(true);
    eng::GameObject& ghost = riverSprite(w, "Ghost" + std::to_string(i), &p, {0, 0, 0});
    ghost.SetActive(false);
    auto& d = p.AddComponent<trashDrags>();
    // Starts out equal to the piece's place in the tray's list. The tray lowers it as earlier
    // pieces are sorted, while the object's name keeps the original number.
    d.index = i;
    d.EndPos = (i % 2 == 0 ? plastic : paper).ref();
    d.baskHand = hand.ref();
    // With sixteen pieces, 1 to 5 start active and 6 to 15 wait hidden until a slot becomes free.
    p.SetActive(i > 0 && i < assembleCome::kSlots);  // the first is shown by the tray
    tray.items.push_back(p.ref());
  }
  // The goal follows the number of pieces built, so a smaller tray can also be finished.
  tray.target = gSortingPieces;
  // Takes the first piece, so at least one must have been asked for.
  tray.trash = tray.items[0]->GetComponent<trashDrags>();
  eng::GameObject& burst = w.createObject("EndBurst");
  burst.AddComponent<eng::ParticleSystem>().main.playOnAwake = false;
  tray.levelEnd = {burst.GetComponent<eng::ParticleSystem>()};
  eng::GameObject& trayHand = w.createObject("TrayHand");
  tray.hand = trayHand.ref();
}

struct RiverScene {
  GameWorld gw;
  explicit RiverScene(SceneId which) {
    // Any scene other than the picking gets the sorting builder.
    const bool picking = which.index == scene::RiverPicking.index;
    gw->setBuildList(buildListWith({eng::SceneEntry(which.index, std::string(which.name),
                                                    picking ? buildPicking : buildSorting)}));
    gw->loadSceneNow(which.index);
    // Two frames pass before a test begins, so the tray or the picker has already started and set
    // out its pieces.
    gw.frames(2);
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& obj(const std::string& name) { return objectNamed(w(), name); }
  // Counts matches over the recorded trace, so a test can tell a sound played once from one
  // repeated; both the operation and the clip must be equal.
  int sounds(const std::string& op, const std::string& clip) {
    int n = 0;
    for (const SoundOp& s : gw.sounds())
      if (s.op == op && s.clip == clip) ++n;
    return n;
  }
  int voice(int n) { return sounds("forVoiceOvers", "VoiceOvers[" + std::to_string(n) + "]"); }
  int loadsOf(int index) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int i : gw.sceneLoads()) n += i == index;
    return n;
  }
};

}  // namespace rt::test
