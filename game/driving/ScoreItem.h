#pragma once
// A coin or fuel pickup on the road: when the car's pickup trigger (tagged "CoinTrigger")
// touches it, it adds coins or fuel through the run manager, then floats up and fades out.
#include "engine/world/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/driving/GameManager1.h"
#include "game/driving/ScoreType.h"

namespace rt {

class ScoreItem : public eng::Script {
  RT_SCRIPT(ScoreItem)
 public:
  int Score = 100;                              // coins a coin pickup adds
  eng::Ref<GameManager1> man;                   // the run manager, found on start
  eng::Ref<eng::SpriteRenderer> sprite;         // its own sprite, taken on start
  eng::vec3 Up__Vector3{0, 7, 0};               // direction and base speed of the float-up
  float speed = 2.3f;                           // multiplier of the float-up
  float FadeSpeed = 2.3f;                       // alpha lost per second while fading
  ScoreType type = ScoreType::Coin;
  eng::Ref<eng::GameObject> trans;              // its own object, taken on start
  bool Fade = false;                            // set when collected
  bool canCompute = false;                      // set when collected

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::ScriptTypeBuilder<ScoreItem>& t);
};

}  // namespace rt
