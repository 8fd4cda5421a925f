#pragma once
// Cut-scene event handlers on several objects of the robbery sets, called by name from the
// scene's animations: smoke bombs and fades, lock, alarm, coin and jump sounds, the glass
// case that breaks stage by stage under the thief's hits with a screen shake, and the
// thief's grab of the crown once the glass is gone.
//
// The glass stages are counted by the class-wide `i`, shared by every handler of the
// scene: 4, 3, 2, 1, 0 show the stages glass[4] down to glass[0]; below 0 each further call
// is the crown grab. The count starts again at 4 for every scene load that holds handlers
// (the first handler to wake in a newly loaded scene resets it), so a second jewellery
// mission in the same launch breaks the glass again.
#include <string>

#include "engine/world/world.h"

namespace rt {

class RobberyCutSceneHandler : public eng::Script {
  RT_SCRIPT(RobberyCutSceneHandler)
 public:
  eng::List<eng::Ref<eng::GameObject>> smokeBomb;  // two smoke bombs (elements 0 and 1)
  eng::List<eng::Ref<eng::GameObject>> glass;      // shatter stages, shown from the last element down
  eng::Ref<eng::GameObject> FadeForSmoke;    // shown when the smoke spreads
  eng::Ref<eng::GameObject> fadeAfterThief;  // shown when the real thief comes in
  eng::Ref<eng::GameObject> LastFade;        // the closing fade
  eng::Ref<eng::GameObject> shake;           // carries the configured screen-shake tween
  eng::Ref<eng::GameObject> Glass;           // the intact glass case (a UI image)
  eng::Ref<eng::GameObject> crown;           // the crown as it flies to the thief
  eng::Ref<eng::GameObject> particle;        // glass splinters (a particle system)
  eng::Ref<eng::GameObject> orgCrown;        // the crown held by the thief
  eng::Ref<eng::GameObject> emergencyLight;  // alarm light; its animator is off at first
  eng::Ref<eng::GameObject> dino;            // a thief figure that can be hidden
  eng::Ref<eng::GameObject> receptionast;    // the shop's receptionist
  // This handler's object is the thief on the rope: it alone plays the rope slide as the cut
  // scene opens; the scene's other handlers (sounds of a vault, a figure) keep quiet then.
  bool ropeSlider = false;

  // The glass stage shown next; below 0 the glass is gone.
  static inline int i = 4;
  static constexpr int kFirstStage = 4;
  // Back to a fresh launch (tests).
  static void ResetStages();

  // The name of the handler that starts the smoke-bomb story when it is enabled.
  static constexpr const char* kStoryStarter = "RoberryManager";
  static constexpr float kRopeSlideDelay = 1.4f, kStoryDelay = 4, kCoinDelay = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void ropeSliding();
  void StartStory();
  void SetDinoOff();
  void SpreadSmoke();
  void BringActualTheif();
  void forLock1();
  void forStopLock();
  void forLockOpen();
  void forCoinMoney();
  void fordinoJumpImpact();
  void forStopJump();
  void LastFadeA();
  void ShakeScreen();
  void ShatterGlass();
  void LoadNextLevel(const std::string& name);
  void forGaib();

  static void Describe(eng::ScriptTypeBuilder<RobberyCutSceneHandler>& t);

 private:
  // The scene load whose handlers count the stages now (-1: none yet).
  static inline int stagesLoad_ = -1;

  void grabCrown();
  void afterSlide();
};

}  // namespace rt
