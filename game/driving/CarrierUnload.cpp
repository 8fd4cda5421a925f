#include "game/driving/CarrierUnload.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/event_system.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void CarrierUnload::Describe(eng::ScriptTypeBuilder<CarrierUnload>& t) {
  t.field("startPoint", &CarrierUnload::startPoint);
  t.field("car", &CarrierUnload::car);
  t.field("carBody", &CarrierUnload::carBody);
  t.field("wheels", &CarrierUnload::wheels);
  t.field("pedals", &CarrierUnload::pedals);
  t.field("gas", &CarrierUnload::gas);
  t.field("hint", &CarrierUnload::hint);
  t.field("follow", &CarrierUnload::follow);
  t.field("view", &CarrierUnload::view);
}

namespace {

// The children of `o` from back to front of the car (by their x along it).
std::vector<eng::Transform*> byX(eng::GameObject& o) {
  std::vector<eng::Transform*> out;
  for (eng::Transform* c : o.transform.children()) out.push_back(c);
  std::sort(out.begin(), out.end(),
            [](const eng::Transform* a, const eng::Transform* b) { return a->localPosition.x < b->localPosition.x; });
  return out;
}

void play(eng::ClipRef SoundManager::*clip) {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(s->*clip);
}

}  // namespace

// StartPoint clears carDrive as it starts, so it is read here, before any start.
void CarrierUnload::Awake() { startUnloaded_ = GameManager::Instance().carDrive; }

// Runs after StartPoint's start (this object comes after it), which showed the carried car.
void CarrierUnload::Start() {
  for (const eng::Ref<eng::GameObject>& c : startPoint->truckCars)
    if (c && c->activeInHierarchy()) carried_ = c;
  if (startUnloaded_ || !carried_) {
    if (carried_) carried_->SetActive(false);
    return;
  }
  // Every picture the driven car draws, wheels and all, hidden until it has landed.
  std::vector<eng::GameObject*> parts{car.get()};
  for (const eng::Ref<eng::GameObject>& w : wheels) parts.push_back(w.get());
  while (!parts.empty()) {
    eng::GameObject* o = parts.back();
    parts.pop_back();
    for (eng::Drawable* d : o->findComponents<eng::Drawable>())
      if (d->enabled()) {
        d->setEnabled(false);
        hidden_.emplace_back(d);
      }
    for (eng::Transform* c : o->transform.children()) parts.push_back(&c->gameObject());
  }
  // Held where it stands, so that it neither rolls nor tips while nobody sees it; it still
  // settles on its wheels.
  eng::Rigidbody2D& body = *car->GetComponent<eng::Rigidbody2D>();
  held_ = body.constraints();
  body.setConstraints(held_ | eng::RigidbodyConstraints2D::FreezePositionX | eng::RigidbodyConstraints2D::FreezeRotation);
  for (const eng::Ref<eng::Button>& p : pedals) p->interactable = false;
  hint->SetActive(false);
  unloading_ = true;
  carriedWheels_ = byX(*carried_);
  rolledFrom_ = carried_->transform.position().x;
  placeView();
  follow->target = view;
  StartCoroutine(unload());
}

// The point the camera follows: the carried car's x, the driven car's height (where the
// follow holds the driven car once it drives).
void CarrierUnload::placeView() {
  const eng::vec3 at = car->transform.position();
  view->transform.setPosition({carried_->transform.position().x + at.x - carBody->transform.position().x, at.y, at.z});
}

// The end of the carrier's bed on the side of `towards` (a world x).
float CarrierUnload::rampEnd(float towards) const {
  const eng::Bounds b = startPoint->truckback->GetComponent<eng::Drawable>()->bounds();
  const float half = std::abs(b.size.x) / 2;
  return towards >= b.center.x ? b.center.x + half : b.center.x - half;
}

eng::Routine CarrierUnload::unload() {
  eng::Transform& c = carried_->transform;
  const float landX = carBody->transform.position().x;
  const float end = rampEnd(landX);
  const float way = landX >= c.position().x ? 1.0f : -1.0f;
  // The follow looks for the car by its tag at the end of the first frame; it started before
  // this (the camera comes first in the scene), so its look is over when this goes on.
  co_await eng::EndOfFrame();
  follow->target = view;
  co_await eng::WaitForSeconds(kOnBed);

  // Along the bed, slowly at first, to its end.
  play(&SoundManager::ropeSlide);
  co_await eng::DOMoveX(c, end - way * kOverhang, kRoll).SetEase(eng::Ease::InSine);

  // Over the end and down to the road, onto the place of the driven car; drawn from here on
  // as the driven car is, in front of the carrier, its wheels where the driven car's are
  // under its body (sunk a little into the arches by its weight).
  const auto* look = carBody->findComponent<eng::SpriteRenderer>();
  if (auto* r = carried_->findComponent<eng::SpriteRenderer>(); r && look) r->sortingOrder = look->sortingOrder;
  const std::vector<eng::Transform*>& own = carriedWheels_;
  for (size_t i = 0; i < own.size() && i < static_cast<size_t>(wheels.count()); ++i) {
    const auto* drawn = wheels[i]->findComponent<eng::SpriteRenderer>();
    if (auto* r = own[i]->gameObject().findComponent<eng::SpriteRenderer>(); r && drawn)
      r->sortingOrder = drawn->sortingOrder;
  }
  standAsTheDrivenCar();
  eng::DORotate(c, {0, 0, -way * kTip}, kDrop * 0.4f).SetEase(eng::Ease::OutSine);
  eng::DORotate(c, {0, 0, 0}, kDrop * 0.6f).SetDelay(kDrop * 0.4f).SetEase(eng::Ease::InSine);
  co_await eng::DOJump(c, carBody->transform.position(), kDropHop, 1, kDrop).SetEase(eng::Ease::Linear);

  // Down: a thump and a little bounce on the spot, the driven car's place as it is now (it has
  // settled on its wheels by this time, to a few millimetres).
  play(&SoundManager::bridgehit);
  standAsTheDrivenCar();
  co_await eng::DOJump(c, carBody->transform.position(), kBounceHop, 1, kBounce).SetEase(eng::Ease::Linear);
  // Drawn once at rest, so that the driven car shows where the carried car was last seen.
  co_await eng::NextFrame();
  reveal();
}

// The carried car's wheels where the driven car's stand under its body now.
void CarrierUnload::standAsTheDrivenCar() {
  const std::vector<eng::Transform*>& own = carriedWheels_;
  const eng::vec3 under = carBody->transform.position();
  for (size_t i = 0; i < own.size() && i < static_cast<size_t>(wheels.count()); ++i) {
    const eng::vec3 offset = wheels[i]->transform.position() - under;
    own[i]->setLocalPosition({offset.x, offset.y, own[i]->localPosition.z});
  }
}

// After the tweens of the frame: the carried car's wheels turn as far as it rolled.
// The view point too, for the camera's next frame.
void CarrierUnload::LateUpdate() {
  if (!unloading_) return;
  spinWheels();
  placeView();
}

void CarrierUnload::spinWheels() {
  const float x = carried_->transform.position().x;
  wheelTurn_ -= glm::degrees((x - rolledFrom_) / kWheelRadius);
  rolledFrom_ = x;
  for (eng::Transform* w : carriedWheels_) w->setLocalEulerAngles({0, 0, wheelTurn_});
}

// The carried car goes and the driven car is there in its place, ready to drive.
void CarrierUnload::reveal() {
  spinWheels();
  const std::vector<eng::Transform*>& own = carriedWheels_;
  for (size_t i = 0; i < own.size() && i < static_cast<size_t>(wheels.count()); ++i) wheels[i]->transform.setRotation(own[i]->rotation());
  carried_->SetActive(false);
  follow->target = car;
  for (const eng::Ref<eng::Drawable>& d : hidden_)
    if (d) d->setEnabled(true);
  hidden_.clear();
  car->GetComponent<eng::Rigidbody2D>()->setConstraints(held_);
  unloading_ = false;
  for (const eng::Ref<eng::Button>& p : pedals) p->interactable = true;
  hint->SetActive(true);
  // A finger already on the gas pedal drives off now, as if it had just pressed it.
  if (gas && world().events().pressedObject() == &gas->gameObject()) gas->pointerDown();
}

}  // namespace rt
