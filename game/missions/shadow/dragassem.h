#pragma once
// A piece of the shadow puzzle, lying in the tray (at x -6 or less) until the child drags it
// onto its dark outline (`Shadow`) on the vehicle. Held, the piece draws on the sorting layer
// "Drag" and its outline pulses; out of the tray (x above -6) it grows to full size, back
// over the tray it shrinks to its tray size again. Let go anywhere, it slides home in 0.5 s
// with its collider off, so it can neither be pressed nor placed on the way. Touching a
// collider that bears its own name (the outline) snaps it onto the outline for good.
//
// Idle for 3 s at home, a hint copy (`indi2`) glides from the piece to its outline, over
// and over, until the next press. SetPosition() (called by the scene when it starts) takes
// the piece's place as home and starts the first hint 0.5 s later.
//
// Besides the moves: the pick-up sound on a press (and, on the piece's first press, its own
// voice line naming it) and the snap sound when it is placed.
//
// Each drag event starts the tween of the size by x anew and stops the one before, so only
// the latest side of x -6 counts: a piece held still over the tray after crossing back stays
// at its tray size instead of being pulled back up by a growth still running.
#include "engine/audio/audio_clip.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

namespace rt {

class dragassem : public eng::Script {
  RT_SCRIPT(dragassem)
 private:
  eng::vec3 offset{0.0f};  // piece position minus pointer position at the press
 public:
  bool placed = false;  // on its outline: all input and hints stop
 private:
  eng::vec3 pos{0.0f};  // home: the local position at SetPosition() and at every press
 public:
  eng::Ref<eng::GameObject> Shadow;  // the outline: a sprite with a 2D collider of the piece's name
  float scale = 1;                   // the local x scale on start: the size in the tray
  eng::Ref<eng::GameObject> indi1;   // a hint, hidden on a press and when placed
  eng::Ref<eng::GameObject> indi2;   // the hint copy that glides to the outline
  bool IsUp = false;                 // the idle timer runs
  float time2 = 0;                   // seconds on the idle timer
  float diff = 0;                    // seconds of one hint glide
  eng::ClipRef voice;                // said on the first press (none: nothing)

  // The tray's edge: a piece whose x is above it grows to full size.
  static constexpr float kTrayEdge = -6;
  static constexpr float kHintAfter = 3;        // idle seconds before the hint
  static constexpr float kFirstHintAt = 2.5f;   // the idle timer after SetPosition()
  static constexpr float kGlidePerUnit = 0.25f;  // seconds of the hint's glide per world unit
  static constexpr float kRestAlpha = 0.25f;     // the outline after a release

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void SetPosition();

  // Home, as the last SetPosition() or press took it (a local position).
  eng::vec3 home() const { return pos; }

  static void Describe(eng::ScriptTypeBuilder<dragassem>& t);

 private:
  bool ignoresInput() const;
  void setLayer(const char* layer);
  void setColliderEnabled(bool on);
  void stopPulse();

  eng::Tween sizeByX_;  // the latest drag event's tween of the size
  bool spoke_ = false;  // the voice line was said
};

}  // namespace rt
