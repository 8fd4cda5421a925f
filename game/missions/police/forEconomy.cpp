#include "game/missions/police/forEconomy.h"

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

namespace {

constexpr int kTwoBadgesFrom = 6;     // caught thieves for the second badge
constexpr int kThreeBadgesFrom = 11;  // and for the third
constexpr float kBadgeFlight = 1.0f;
constexpr float kFirstCardAfter = 2.0f;
constexpr float kCardTurn = 0.3f;
constexpr float kWashAfterWin = 4.0f;

}  // namespace

void forEconomy::Describe(eng::ScriptTypeBuilder<forEconomy>& t) {
  t.field("cards", &forEconomy::cards);
  t.field("badges", &forEconomy::badges);
  t.field("cage", &forEconomy::cage);
  t.field("par", &forEconomy::par);
  t.method("TurnCards", &forEconomy::TurnCards);
  t.method("MoveToMM", &forEconomy::MoveToMM);
}

void forEconomy::flyBadge(int i, std::function<void()> then) {
  eng::GameObject& badge = *badges[i];
  badge.SetActive(true);
  eng::Tween flight = eng::DOLocalMove(badge.transform, eng::vec3(0), kBadgeFlight);
  if (then) flight.OnComplete(std::move(then));
}

void forEconomy::Start() {
  eng::Ref<forEconomy> self(this);
  flyBadge(0, [self] {
    const int caught = GameManager::Instance().Count;
    if (caught < kTwoBadgesFrom) {
      self->cage->SetActive(true);
    } else if (caught < kThreeBadgesFrom) {
      self->cage->SetActive(true);
      self->flyBadge(1, {});
    } else {
      self->flyBadge(1, [self] {
        self->cage->SetActive(true);
        self->flyBadge(2, {});
      });
    }
  });
  Invoke("TurnCards", kFirstCardAfter);
}

// A Count beyond the scene's cards (a chase with more slots than this jail) turns every card
// and then goes on to the win, so the child is never left waiting in the jail.
void forEconomy::TurnCards() {
  if (index < GameManager::Instance().Count && index < cards.count()) {
    eng::Ref<forEconomy> self(this);
    eng::GameObject& card = *cards[index];
    eng::DORotate(card.transform, eng::vec3(0, 180, 0), kCardTurn).OnComplete([self] {
      SoundManager& sm = *SoundManager::instance;
      sm.PlayEffect(sm.cardTurn);
      eng::Transform& turned = self->cards[self->index]->transform;
      turned.child(0).gameObject().SetActive(true);
      turned.child(1).gameObject().SetActive(false);
      ++self->index;
      self->TurnCards();
    });
    return;
  }
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.winLevel);
  par->SetActive(true);
  Invoke("MoveToMM", kWashAfterWin);
}

void forEconomy::MoveToMM() {
  world().tweens().killAll();
  world().loadScene(scene::Washing.name);
}

}  // namespace rt
