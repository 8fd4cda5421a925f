#pragma once
// The run manager of a driving run: shows the car's distance as a number and on a slider,
// keeps the coin count in the preference store, awards coins at distance milestones with a
// pop-up and stores the milestones reached per level, and ends the run by loading
// "JailScene" once the car's x reaches 400. It also offers the lost-run sequences and the
// scene-leaving operations of the run's menus.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"

namespace rt {

class GameManager1 : public eng::Script {
  RT_SCRIPT(GameManager1)
 public:
  eng::Ref<eng::Text> DistanceTXT;  // the car's x rounded down
  eng::Ref<eng::Text> RecordTXT;    // kept for the scene; no step uses it
  eng::Ref<eng::Text> CoinTXT;      // the coin count; jumps at each award
  eng::Ref<eng::Text> FuelTXT;      // kept for the scene
  eng::Ref<eng::Text> LastRecord;   // the record text of the highest milestone reached
  eng::Ref<eng::Slider> FuelSlider;    // kept for the scene
  eng::Ref<eng::Slider> DitanceSlider;  // distance bar: maximum levelLength, value the car's x
 private:
  eng::Ref<eng::GameObject> player;  // the object tagged "Player", found after the first frame
  bool Started = false;
 public:
  float TotalFuel = 100;  // set by fuel pickups
  float FuelTime = 0.17f;  // kept for the scene
 private:
  int Coins = 0;
 public:
  eng::Ref<eng::AudioSource> coinSound;  // optional: each award and fuel pickup; follows the sound switch
  eng::Ref<eng::GameObject> coinAwardedBox;
  eng::Ref<eng::Text> awardedText;
  eng::Ref<eng::Animator> awardAnimator;  // bool parameter "Award" animates the pop-up
  eng::Ref<eng::GameObject> youWinMenu;
  eng::Ref<eng::GameObject> youLostMenu;
  float levelLength = 0;
  eng::List<float> diffLevel;  // kept for the scene
  int winnerAwardedCoins = 30000;
  eng::Ref<eng::GameObject> disSlider;  // kept for the scene
  eng::Ref<eng::GameObject> throttle;
  eng::Ref<eng::GameObject> brake;
  eng::Ref<eng::ParticleSystem> hit;
 private:
  bool c500 = false, c1000 = false, c1500 = false, c2000 = false, c2500 = false, c3000 = false, c3500 = false,
       c4000 = false;
 public:
  bool isDead = false;
  bool fuelFinished = false;
  // Counts the roof's spells on the ground: a wait belongs to the spell that started it, so
  // a roof that lifted and touched down again waits its full time from the new touch.
  int deadSpell = 0;

  // The run ends when the car's x reaches this.
  static constexpr float kEndX = 400;
  // A car this far below where it started has left the world (off a road's end, through a
  // gap): the run is lost at once.
  static constexpr float kFallDepth = 30;

  void Awake() override;
  void Start() override;
  void Update() override;

  void AddCoin(int value);
  void AddFuel(int value);
  void StartDead();
  void StartFuelFinish();
  void forLoadScene();
  void forLoadSceneDelay();

  int coins() const { return Coins; }
  bool started() const { return Started; }
  bool fellOut() const { return fell; }

  static void Describe(eng::ScriptTypeBuilder<GameManager1>& t);

 private:
  struct Milestone {
    const char* name;
    bool GameManager1::*flag;
    bool GameManager1::*after;     // nullptr: none
    float from, to;                // x window, lower bound included
    int coins;
    const char* award;
    const char* record;
  };
  static const Milestone kMilestones[8];

  float startY = 0;   // the car's height when the run started
  bool fell = false;  // the car left the world

  std::string recordKey(const Milestone& m) const;
  void milestonesAndEnd(float x);
  void fire(const Milestone& m);
  eng::Routine startSequence();
  eng::Routine coinBounce();
  eng::Routine awardHide();
  eng::Routine lostRun(bool GameManager1::*condition, const int* spell = nullptr);
  void showLost();
};

}  // namespace rt
