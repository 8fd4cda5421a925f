#pragma once
// One wash spot on the truck (a child of the truck's first child): foam sprites that start
// invisible, fill up under the foam spray and are wiped by the brush. Its state is the alpha
// of its first sprite; every sprite of the spot always carries the same colour, white with
// some alpha.
//
// A spray hit raises the foam by 0.6 while it is below 1 (0.6, then 1.2), so the third hit
// finds the spot full: it moves to layer 8, which the foam spray does not hit, and tells the
// wash. Later the brush's collider ("Brushcol") entering the spot's trigger wipes the foam on
// its first pass and counts the spot on a later one.
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"

namespace rt {

class Washcol : public eng::Script {
  RT_SCRIPT(Washcol)
 public:
  eng::List<eng::Ref<eng::SpriteRenderer>> items;  // every sprite of the spot, collected on start
  bool IsSpraying = false;  // full of foam: further spray hits are ignored
  bool Isbrushing = false;  // counted as brushed: further brush entries are ignored
  bool Isdirt = false;      // set by the scene: never reacts to the brush

  static constexpr int kFullLayer = 8;
  static constexpr float kFoamPerHit = 0.6f;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void OnColliding();  // one foam particle hit
  void SetAllOn();     // full foam: alpha 1, IsSpraying, layer 8, the collider a trigger
  void SetOn50();      // alpha 0.5 and Isbrushing cleared
  void SetOn00();      // alpha 0

  float alpha() const;  // the first sprite's alpha

  static void Describe(eng::ScriptTypeBuilder<Washcol>& t);

 private:
  void setAlpha(float a);
};

}  // namespace rt
