#pragma once
// The picking on the river: rubbish bobs on the water; a tap on a piece brings the boat next
// to it and the boat's arm swings the net to scoop it. After the seventeenth scoop the boat
// sails off, the river turns happy, and 5 s later the loading scene opens the sorting.
//
// A piece is scooped once: its tap area is switched off at the tap itself, so a second tap
// on it before the boat arrives finds nothing. The netting runs 0.3 s after the tap whether
// or not the boat's move ran to its end (a direction button kills the boat's tweens), and
// the sail-off's steps go by time too, so a press on the forward or back button during them
// neither loses a piece nor strands the boat before the happy river. Taps stop once the
// sail-off has begun.
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"

namespace rt {

class garbagePicker : public eng::Script {
  RT_SCRIPT(garbagePicker)
 public:
  eng::Ref<eng::GameObject> backImage;               // hidden at the first scoop
  eng::Ref<eng::GameObject> forward;                 // the forward direction button
  eng::Ref<eng::GameObject> back;                    // the back direction button
  eng::Ref<eng::GameObject> cutHand;                 // tutorial hand, hidden at the first scoop
  eng::List<eng::Ref<eng::GameObject>> items;        // the rubbish: collider, sprite, first child
  eng::Ref<eng::GameObject> boat;
  eng::Ref<eng::GameObject> net2;                    // a scooped piece rides here
  int count = 0;                                     // scoops so far
 private:
  bool isMove = false;                               // the sail-off has begun
 public:
  eng::List<eng::Ref<eng::ParticleSystem>> lov;      // bursts at the end
  eng::Ref<eng::GameObject> happy;                   // the river's happy look
  eng::Ref<eng::GameObject> sad;                     // and its sad one
  eng::Ref<eng::GameObject> arm;                     // the boat's arm (with an animator)
  eng::List<eng::Material> skybox;                   // one is the sky, at random

  // Boat beside a piece: this far left of it.
  static constexpr float kBesidePiece = 4.2f;
  // The sail-off first brings a boat short of this x up to kSailOffStart.
  static constexpr float kSailOffFrom = 66, kSailOffStart = 68, kSailOffEnd = 90;

  void Start() override;
  void Update() override;

  void fordelaySound();
  void forDelay3();
  void forLoadScene();

  bool sailingOff() const { return isMove; }

  static void Describe(eng::ScriptTypeBuilder<garbagePicker>& t);

 private:
  void scoop(eng::GameObject& piece);
  eng::Routine netting(eng::Ref<eng::GameObject> piece);
  eng::Routine sailOff();
};

}  // namespace rt
