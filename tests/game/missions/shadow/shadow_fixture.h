/*
 * Builds the puzzle scene in code and wraps it in a running world that tests can drive and
 * question. ShadowScene stores its choice in a global flag, registers the builder in the build
 * list and loads the scene, and the builder reads the flag while it runs. Afterwards the accessors
 * look objects up by path on each call, and the counters scan the world's log of sounds and scene
 * loads.
 */
#pragma once
// The shadow puzzle built small: a tray at the left with two pieces, "Wheel" at (-8, 0) and
// "Door" at (-8, -3), each at tray size 0.5 with a 3 x 3 trigger (1.5 in the tray), a hint
// copy and the shared hand; their outlines on a "Truck" at the right, the wheel's at (4, 0)
// and the door's at (4, 3), each a 1 x 1 trigger at sorting order 5. With `withPuzzle` the
// scene script binds the pieces' SetPosition at start and leads to the hub at the end.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/missions/shadow/ShadowPuzzle.h"
#include "game/missions/shadow/dragassem.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

namespace rt::test {

// The homes are 3 apart in y and the tray triggers 1.5 high, so a gap of 1.5 remains between them
// and a press at one piece's centre cannot hit the other.
inline const eng::vec3 kWheelHome{-8, 0, 0}, kDoorHome{-8, -3, 0};
inline const eng::vec3 kWheelOutline{4, 0, 0}, kDoorOutline{4, 3, 0};
inline constexpr float kTrayScale = 0.5f;
inline const eng::Color kOutlineStart{1, 1, 1, 0.4f};

// Whether the fixture has the scene script (set before the scene is built).
inline bool gShadowWithPuzzle = true;

inline eng::GameObject& shadowSprite(eng::World& w, const std::string& name, eng::GameObject* parent, eng::vec3 at) {
  eng::GameObject& o = w.createObject(name, parent);
  o.transform.setLocalPosition(at);
  o.AddComponent<eng::SpriteRenderer>(eng::Sprite::fromPixels(name, {100, 100}));
  return o;
}

// Takes only the world, as a build list entry calls it, so the option has to arrive through
// gShadowWithPuzzle.
inline void buildShadowPuzzle(eng::World& w) {
  addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& truck = w.createObject("Truck");
  // Under the truck, so the outlines move with it; their local positions equal world positions
  // only while the truck stands at the origin.
  eng::GameObject& outlines = w.createObject("Outlines", &truck);
  eng::GameObject& tray = w.createObject("Tray");
  eng::GameObject& hints = w.createObject("Hints");
  eng::GameObject& hand = shadowSprite(w, "Hand", nullptr, {-7, -1, 0});
  // Outline, hint and piece share one name under different parents, so a bare "Wheel" is ambiguous
  // and lookups need the full path, such as "Tray/Wheel".
  auto makePiece = [&](const std::string& name, eng::vec3 home, eng::vec3 at) -> eng::GameObject& {
    eng::GameObject& outline = shadowSprite(w, name, &outlines, at);
    eng::SpriteRenderer& osr = *outline.GetComponent<eng::SpriteRenderer>();
    osr.sortingOrder = 5;
    osr.color = kOutlineStart;
    outline.AddComponent<eng::BoxCollider2D>(eng::vec2(1, 1)).setIsTrigger(true);
    eng::GameObject& hint = shadowSprite(w, name, &hints, home);
    hint.transform.setLocalScale({kTrayScale, kTrayScale, 1});
    hint.SetActive(false);
    eng::GameObject& p = shadowSprite(w, name, &tray, home);
    // Above the outline's 5, so a piece drawn over its outline stays in front.
    p.GetComponent<eng::SpriteRenderer>()->sortingOrder = 10;
    p.transform.setLocalScale({kTrayScale, kTrayScale, 1});
    p.AddComponent<eng::BoxCollider2D>(eng::vec2(3, 3)).setIsTrigger(true);
    // The outline has a collider but no body, so the piece brings the only body of the pair.
    auto& rb = p.AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Kinematic);
    rb.setUseFullKinematicContacts(true);
    auto& d = p.AddComponent<dragassem>();
    d.Shadow = outline.ref();
    d.indi1 = hand.ref();
    d.indi2 = hint.ref();
    d.voice = eng::makeClip("say" + name);
    return p;
  };
  eng::GameObject& wheel = makePiece("Wheel", kWheelHome, kWheelOutline);
  eng::GameObject& door = makePiece("Door", kDoorHome, kDoorOutline);
  // Without the script there is no "s", "HomeButton" or "Truck/Lights", so tests that look these
  // up need the default option.
  if (!gShadowWithPuzzle) return;
  eng::GameObject& home = w.createObject("HomeButton");
  eng::GameObject& lights = w.createObject("Lights", &truck);
  auto& puzzle = w.createObject("s").AddComponent<ShadowPuzzle>();
  puzzle.pieces = {wheel.ref(), door.ref()};
  puzzle.vehicle = truck.ref();
  puzzle.lights = lights.ref();
  puzzle.homeButton = home.ref();
  puzzle.startVoice = eng::makeClip("sayStart");
  puzzle.doneVoice = eng::makeClip("sayDone");
  puzzle.hubScene = std::string(scene::ModeSelection.name);
}

struct ShadowScene {
  GameWorld gw;
  explicit ShadowScene(bool withPuzzle = true) {
    // Must come before the load, which runs the builder. Set on every construction, so an earlier
    // scene's choice never carries over.
    gShadowWithPuzzle = withPuzzle;
    gw->setBuildList(buildListWith({eng::SceneEntry(scene::ShadowPuzzle.index, std::string(scene::ShadowPuzzle.name),
                                                    buildShadowPuzzle)}));
    gw->loadSceneNow(scene::ShadowPuzzle.index);
    gw.frames(1);
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& at(const std::string& path) { return objectNamed(w(), path); }
  eng::GameObject& piece(const std::string& name) { return at("Tray/" + name); }
  dragassem& drag(const std::string& name) { return *piece(name).GetComponent<dragassem>(); }
  eng::GameObject& outline(const std::string& name) { return at("Truck/Outlines/" + name); }
  eng::GameObject& hint(const std::string& name) { return at("Hints/" + name); }
  eng::vec2 screen(eng::vec3 world) { return screenPointOfWorld(w(), world); }
  // Taken from where the piece is now, so the result changes once it has moved.
  eng::vec2 screenOf(const std::string& name) { return screen(piece(name).transform.position()); }
  // Both the operation and the clip must match; each match adds 1.
  int sounds(const std::string& op, const std::string& clip) {
    int n = 0;
    for (const SoundOp& s : gw.sounds()) n += s.op == op && s.clip == clip;
    return n;
  }
  // Counts by clip alone, whichever operation played it, as with "sayWheel" for the wheel's voice.
  int said(const std::string& clip) {
    int n = 0;
    for (const SoundOp& s : gw.sounds()) n += s.clip == clip;
    return n;
  }
  int loadsOf(int index) {
    int n = 0;
    for (int i : gw.sceneLoads()) n += i == index;
    return n;
  }
};

}  // namespace rt::test
