/*
 * Runs a driving level from its first frame to its end. A start coroutine loads the coin total,
 * finds the car and sets Started, before which Update does nothing. From then on each frame takes
 * the car's x through the milestone table and the end check, then refreshes the distance display
 * and tests for a fall. Awards go through AddCoin, which keeps memory, text and preference store
 * equal. Losses end in showLost, at once after a fall or through lostRun, which waits and tests
 * its condition again.
 */
#include "game/driving/GameManager1.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

// The milestones in the order they are tested. The last window starts at 3700, so it
// overlaps the one before it.
const GameManager1::Milestone GameManager1::kMilestones[8] = {
    {"c500", &GameManager1::c500, nullptr, 500, 1000, 1000, "1000 Coins Awarded", "Record:500"},
    {"c1000", &GameManager1::c1000, &GameManager1::c500, 1000, 1500, 2000, "2000 Coins Awarded", "Record:1000"},
    {"c1500", &GameManager1::c1500, &GameManager1::c1000, 1500, 2000, 3000, "3000 Coins Awarded", "Record:1500"},
    {"c2000", &GameManager1::c2000, &GameManager1::c1500, 2000, 2500, 4000, "4000 Coins Awarded", "Record:2000"},
    {"c2500", &GameManager1::c2500, &GameManager1::c2000, 2500, 3000, 5000, "5000 Coins Awarded", "Record:2500"},
    {"c3000", &GameManager1::c3000, &GameManager1::c2500, 3000, 3500, 6000, "6000 Coins Awarded", "Record:3000"},
    {"c3500", &GameManager1::c3500, &GameManager1::c3000, 3500, 4000, 7000, "7000 Coins Awarded", "Record:3500"},
    {"c4000", &GameManager1::c4000, &GameManager1::c3500, 3700, 4500, 8000, "8000 Coins Awarded", "Record:4000"},
};

void GameManager1::Describe(eng::ScriptTypeBuilder<GameManager1>& t) {
  t.field("DistanceTXT", &GameManager1::DistanceTXT);
  t.field("RecordTXT", &GameManager1::RecordTXT);
  t.field("CoinTXT", &GameManager1::CoinTXT);
  t.field("FuelTXT", &GameManager1::FuelTXT);
  t.field("LastRecord", &GameManager1::LastRecord);
  t.field("FuelSlider", &GameManager1::FuelSlider);
  t.field("DitanceSlider", &GameManager1::DitanceSlider);
  t.field("player", &GameManager1::player);
  t.field("Started", &GameManager1::Started);
  t.field("TotalFuel", &GameManager1::TotalFuel);
  t.field("FuelTime", &GameManager1::FuelTime);
  t.field("Coins", &GameManager1::Coins);
  t.field("coinSound", &GameManager1::coinSound);
  t.field("coinAwardedBox", &GameManager1::coinAwardedBox);
  t.field("awardedText", &GameManager1::awardedText);
  t.field("awardAnimator", &GameManager1::awardAnimator);
  t.field("youWinMenu", &GameManager1::youWinMenu);
  t.field("youLostMenu", &GameManager1::youLostMenu);
  t.field("levelLength", &GameManager1::levelLength);
  t.field("diffLevel", &GameManager1::diffLevel);
  t.field("winnerAwardedCoins", &GameManager1::winnerAwardedCoins);
  t.field("disSlider", &GameManager1::disSlider);
  t.field("throttle", &GameManager1::throttle);
  t.field("brake", &GameManager1::brake);
  t.field("hit", &GameManager1::hit);
  t.field("c500", &GameManager1::c500);
  t.field("c1000", &GameManager1::c1000);
  t.field("c1500", &GameManager1::c1500);
  t.field("c2000", &GameManager1::c2000);
  t.field("c2500", &GameManager1::c2500);
  t.field("c3000", &GameManager1::c3000);
  t.field("c3500", &GameManager1::c3500);
  t.field("c4000", &GameManager1::c4000);
  t.field("isDead", &GameManager1::isDead);
  t.field("fuelFinished", &GameManager1::fuelFinished);
  t.method("AddCoin", &GameManager1::AddCoin);
  t.method("AddFuel", &GameManager1::AddFuel);
  t.method("StartDead", &GameManager1::StartDead);
  t.method("StartFuelFinish", &GameManager1::StartFuelFinish);
  t.method("forLoadScene", &GameManager1::forLoadScene);
  t.method("forLoadSceneDelay", &GameManager1::forLoadSceneDelay);
}

// The level number is appended to the milestone's name, so each level keeps its own records: c500
// in level 2 is stored under "c5002".
std::string GameManager1::recordKey(const Milestone& m) const {
  return std::string(m.name) + std::to_string(world().prefs().GetInt("SelectedLevel"));
}

// The coin sound follows the sound switch like the car's engine.
void GameManager1::Awake() {
  if (eng::AudioSource* s = coinSound.get()) SoundManager::follow(*s);
}

void GameManager1::Start() { StartCoroutine(startSequence()); }

eng::Routine GameManager1::startSequence() {
  DitanceSlider->setMaxValue(levelLength);
  // Must be loaded before any award, because AddCoin stores the whole total held in memory, not
  // just the amount added.
  Coins = world().prefs().GetInt("Coins");
  CoinTXT->text = std::to_string(Coins);
  co_await eng::EndOfFrame();
  player = eng::Ref<eng::GameObject>(world().findWithTag("Player"));
  startY = player->transform.position().y;
  // Set only once player and startY are known, since Update uses both without a check.
  Started = true;
  // The records of this level; the highest one reached is the text left showing.
  for (const Milestone& m : kMilestones) {
    // 3 is the mark fire() stores. The restored flag keeps a milestone from paying again in this
    // level.
    if (world().prefs().GetInt(recordKey(m)) == 3) {
      this->*m.flag = true;
      LastRecord->text = m.record;
    }
  }
}

void GameManager1::Update() {
  if (!Started) return;
  const eng::vec3 at = player->transform.position();
  const float x = at.x;
  milestonesAndEnd(x);
  // Behind the start line (reversing off the carrier) the distance reads 0, never negative.
  DistanceTXT->text = std::to_string(std::max(0L, static_cast<long>(std::floor(x))));
  DitanceSlider->setValue(x);
  // The latch lets showLost run once per fall, not in every later frame. With startY at 5 the run
  // is lost below -25.
  if (!fell && at.y < startY - kFallDepth) {
    fell = true;
    isDead = true;
    showLost();
  }
}

void GameManager1::milestonesAndEnd(float x) {
  for (const Milestone& m : kMilestones) {
    if (this->*m.flag) continue;
    // A milestone waits until the one before it is reached, in this run or a stored one. Windows
    // exclude their upper bound: at x = 1000 c500 can no longer fire, and c1000 fires only if c500
    // is already set.
    if (m.after && !(this->*m.after)) continue;
    if (x >= m.from && x < m.to) fire(m);
  }
  if (x >= kEndX) {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffectRandom();
    sm.PlayLoop3(sm.winLevel);
    world().tweens().killAll();
    world().loadScene(scene::JailScene.name);
  }
}

void GameManager1::fire(const Milestone& m) {
  AddCoin(m.coins);
  coinAwardedBox->SetActive(true);
  awardAnimator->SetBool("Award", true);
  awardedText->text = m.award;
  StartCoroutine(awardHide());
  this->*m.flag = true;
  world().prefs().SetInt(recordKey(m), 3);
  LastRecord->text = m.record;
  // The last milestone also wins the run: its own coins and the winner's bonus are two separate
  // AddCoin calls, and the kinematic body no longer reacts to forces.
  if (m.flag == &GameManager1::c4000) {
    youWinMenu->SetActive(true);
    AddCoin(winnerAwardedCoins);
    eng::Ref<eng::GameObject>(world().findWithTag("Player"))->GetComponent<eng::Rigidbody2D>()->setIsKinematic(true);
  }
}

// The sum is formed in 64 bits, so it cannot overflow before it is clamped. A negative value takes
// coins away but stops at zero: 50 coins and -80 leave 0.
void GameManager1::AddCoin(int value) {
  StartCoroutine(coinBounce());
  { auto v = CoinTXT->transform().localScale; v.y += 0.7f; CoinTXT->transform().setLocalScale(v); }
  if (coinSound) coinSound->Play();
  // The total stays within 0 and the largest int, however many coins come.
  Coins = static_cast<int>(std::clamp(static_cast<long long>(Coins) + value, 0LL, static_cast<long long>(INT_MAX)));
  CoinTXT->text = std::to_string(Coins);
  world().prefs().SetInt("Coins", Coins);
}

// Takes off exactly what AddCoin put on rather than restoring a saved scale, so overlapping awards
// still end at the original height: 1.0, 1.7, 2.4, 1.7, 1.0.
eng::Routine GameManager1::coinBounce() {
  co_await eng::WaitForSeconds(0.03f);
  { auto v = CoinTXT->transform().localScale; v.y -= 0.7f; CoinTXT->transform().setLocalScale(v); }
}

// The value replaces the fuel level instead of adding to it: with 80 left, a value of 100 gives
// 100.
void GameManager1::AddFuel(int value) {
  if (coinSound) coinSound->Play();
  TotalFuel = static_cast<float>(value);
}

// Each award hides the pop-up on its own clock: two awards within 3 s restart nothing.
eng::Routine GameManager1::awardHide() {
  co_await eng::WaitForSeconds(3);
  awardAnimator->SetBool("Award", false);
  co_await eng::WaitForSeconds(3);
  coinAwardedBox->SetActive(false);
}

void GameManager1::StartDead() {
  // Raised before the coroutine starts, so that lostRun copies the new number and waits already
  // running become stale.
  ++deadSpell;
  StartCoroutine(lostRun(&GameManager1::isDead, &deadSpell));
}
void GameManager1::StartFuelFinish() { StartCoroutine(lostRun(&GameManager1::fuelFinished)); }

// Without a spell, as for fuel, the flag alone decides after the wait. With one, touches at 0 s
// and 2 s give spells 1 and 2: the first wait ends at 3 s, finds 2 and does nothing, and the
// second shows the menu at 5 s if isDead still holds.
eng::Routine GameManager1::lostRun(bool GameManager1::*condition, const int* spell) {
  const int mine = spell ? *spell : 0;
  co_await eng::WaitForSeconds(3);
  if (this->*condition && (!spell || *spell == mine)) showLost();
}

// The lost menu, and the game freezes.
void GameManager1::showLost() {
  youLostMenu->SetActive(true);
  // Nothing in this class sets the time scale back.
  time().setTimeScale(0);
}

void GameManager1::forLoadScene() {
  world().tweens().killAll();
  world().loadScene(scene::JailScene.name);
}

void GameManager1::forLoadSceneDelay() {
  GameManager& gm = GameManager::Instance();
  gm.loading = gm.loadScene;
  world().loadScene(scene::LevelSelection.index);
}

}  // namespace rt
