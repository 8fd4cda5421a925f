#pragma once
// The robbery in the jewellery shop, on fixed delayed calls and tween ends from its start:
// the thief collapses onto the display stand (3.3 s), the stand cracks (3.6, 4.2 s), a
// jewel piece flies off and breaks (5 s), the crown jumps to the thief (7 s), who grabs it
// and walks off (8 s); the picture fades to black (9.2 s) and the chase scenery, one road
// track at random and the gas and brake buttons take its place (10.2 s).
#include "engine/world/world.h"

namespace rt {

class jewelaryRobbery : public eng::Script {
  RT_SCRIPT(jewelaryRobbery)
 public:
  eng::Ref<eng::GameObject> dino;               // the thief; animator with "dinoCollapse" and "jewelaryDinowalk"
  eng::Ref<eng::GameObject> stand;              // the display stand; its (shaking) animator is off at first
  eng::Ref<eng::GameObject> collapseParticles;  // dust of the collapse
  eng::Ref<eng::GameObject> crack1, crack2, crack3;  // the stand's crack stages
  eng::Ref<eng::GameObject> legs;               // the thief's legs; animator (walking)
  eng::Ref<eng::GameObject> crown;
  eng::Ref<eng::GameObject> face, neck;         // the thief's face and neck, each with an animator
  eng::Ref<eng::GameObject> pieceComplete;      // the whole jewel piece
  eng::Ref<eng::GameObject> piecePart1, piecePart2;  // its broken halves, hidden at first
  eng::Ref<eng::GameObject> hitParticles;
  eng::Ref<eng::GameObject> hypnotise;
  eng::Ref<eng::GameObject> bg;                 // sprite that fades to black
  eng::Ref<eng::GameObject> cutScene;           // the cut-scene set
  eng::List<eng::Ref<eng::GameObject>> Clouds;  // clouds of the chase scenery, hidden at first
  eng::Ref<eng::GameObject> throtle;            // the gas button
  eng::Ref<eng::GameObject> brake;
  eng::List<eng::Ref<eng::GameObject>> tracks;  // the chase's road tracks, hidden at first; one is shown

  // Seconds from the start to each delayed step, and from the crown's landing to forEnd.
  static constexpr float kCollapse = 3.3f, kCrack2 = 3.6f, kCrack3 = 4.2f, kPieceBroken = 5, kCrown = 7;
  static constexpr float kEndAfterGrab = 1.2f;
  static inline const eng::vec3 kPieceLands{3.55f, -9.53f, 0};  // world
  static inline const eng::vec3 kCrownLands{-1.67f, -1.9f, 0};  // local

  void Start() override;
  void dinocollapse();
  void forCollapseParticles();
  void toStopLegsAnimation();
  void forDinowalk();
  void forCrack2();
  void forcrack3();
  void forCrown();
  void forEnd();
  void forpieceBroken();

  static void Describe(eng::ScriptTypeBuilder<jewelaryRobbery>& t);

 private:
  void grab();
  void showChase();
};

}  // namespace rt
