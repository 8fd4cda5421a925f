/*
 * Carries a workshop scene from its last completed step to the next scene. The drag items do the
 * counting and call in here through the instance that Start publishes, once for the assembly, or
 * for the soap and then the shower. Each completion switches objects, starts tweens and queues a
 * scene load, except the soap step, which brings in the pump for the shower step.
 */
#include "game/missions/workshop/GameManagerNew.h"

#include "engine/platform/prefs.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/workshop/MoveThingsNew.h"

namespace rt {

namespace {

constexpr float kSoapAway = -1318;  // the soap's local x once it has left (off the left edge)
const eng::vec3 kPumpIn{7.3f, -1.8f, 0};
const eng::vec3 kPumpAway{13, -4.2f, 0};

// Starts every configured tween on the object; an object without one is left as it is.
void playTweens(const eng::Ref<eng::GameObject>& o) {
  for (eng::TweenAnimation* t : o->findComponents<eng::TweenAnimation>()) t->DOPlay();
}

}  // namespace

void GameManagerNew::Describe(eng::ScriptTypeBuilder<GameManagerNew>& t) {
  t.field("AssemblyComplete", &GameManagerNew::AssemblyComplete);
  t.field("CParticle", &GameManagerNew::CParticle);
  t.field("off", &GameManagerNew::off);
  t.field("car", &GameManagerNew::car);
  t.field("tiref", &GameManagerNew::tiref);
  t.field("tireb", &GameManagerNew::tireb);
  t.field("soapC", &GameManagerNew::soapC);
  t.field("water", &GameManagerNew::water);
  t.field("soap", &GameManagerNew::soap);
  t.field("pipe", &GameManagerNew::pipe);
  t.field("dirt", &GameManagerNew::dirt);
  t.field("par", &GameManagerNew::par);
  t.field("cars", &GameManagerNew::cars);
  t.method("CompleteAsembly", &GameManagerNew::CompleteAsembly);
  t.method("CompleteSoap", &GameManagerNew::CompleteSoap);
  t.method("ShowerComplete", &GameManagerNew::ShowerComplete);
  t.method("LoadGamePlay", &GameManagerNew::LoadGamePlay);
  t.method("LoadMainMenu", &GameManagerNew::LoadMainMenu);
}

void GameManagerNew::Start() {
  instance = eng::Ref<GameManagerNew>(this);
  if (world().activeScene().name == scene::Washing.name) {
    // Any value but 0 picks the second picture, so 3 gives cars[1]; in the wash scene the list
    // therefore needs two entries.
    const int chosen = world().prefs().GetInt(keys::SelectedCar);
    car->GetComponent<eng::Image>()->sprite = cars[chosen != 0 ? 1 : 0];
  }
}

void GameManagerNew::playCarTweens() {
  playTweens(car);
  playTweens(tireb);
  playTweens(tiref);
}

void GameManagerNew::CompleteAsembly() {
  CParticle->SetActive(true);
  for (const auto& o : off) o->SetActive(false);
  car->GetComponent<eng::Image>()->setEnabled(true);
  playCarTweens();
  Invoke("LoadGamePlay", kLoadDelay);
}

void GameManagerNew::CompleteSoap() {
  dirt->SetActive(false);
  SoundManager::instance->PlayRandomSwoop();
  eng::Ref<GameManagerNew> self(this);
  eng::DOLocalMoveX(soap->transform, kSoapAway, 1).OnComplete([self] {
    // The manager may be gone when the tween ends, for instance after a scene change.
    if (!self) return;
    self->soap->SetActive(false);
    self->pipe->SetActive(true);
    // The pump takes a drag once it has rolled in: a finger on it while it rolls would fight
    // the roll, and its home would be where the finger caught it.
    MoveThingsNew* drag = self->pipe->findComponent<MoveThingsNew>();
    if (drag) drag->setEnabled(false);
    // Stays empty if the pipe has no drag component, and the roll then ends without enabling
    // anything.
    eng::Ref<MoveThingsNew> pump(drag);
    eng::DOMove(self->pipe->transform, kPumpIn, 1).OnComplete([pump] {
      if (pump) pump->setEnabled(true);
    });
  });
}

void GameManagerNew::ShowerComplete() {
  SoundManager::instance->PlayRandomSwoop();
  eng::Ref<GameManagerNew> self(this);
  eng::DOMove(pipe->transform, kPumpAway, 1).OnComplete([self] {
    if (!self) return;
    self->pipe->SetActive(false);
    self->playCarTweens();
    // The wait starts when the pump is gone, so the menu loads 1 + 4 = 5 s after ShowerComplete
    // was called.
    self->Invoke("LoadMainMenu", kLoadDelay);
  });
  // These effects start together with the pump's exit, as the tween above only begins here.
  for (const auto& o : par) o->SetActive(true);
}

void GameManagerNew::LoadGamePlay() {
  // Tweens are stopped before the load so that none goes on working on objects of the scene being
  // left.
  eng::KillAll(world());
  world().loadScene(scene::GamePlay.name);
}

void GameManagerNew::LoadMainMenu() {
  eng::KillAll(world());
  world().loadScene(scene::MainMenu.name);
}

}  // namespace rt
