/*
 * Polls the pointer each frame and, for a press on the picture, plays a clip and starts a tween
 * there and back. Tap notes the resting scale and rotation and sets until_, which both blocks
 * further taps and tells Update when to put the resting values back. The hit area is measured at
 * the press, so it follows the picture.
 */
#include "game/scenery/TapProp.h"

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/raycaster.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

namespace {

// The sound manager's single-clip slot of this name, or nullptr.
const eng::ClipRef* slotNamed(const SoundManager& sm, const std::string& name) {
// Expands to one comparison per slot, so the names compared are those of the members themselves.
#define RT_SLOT(n) \
  if (name == #n) return &sm.n;
  RT_SOUND_SLOTS(RT_SLOT, RT_SOUND_NOTHING)
#undef RT_SLOT
  return nullptr;
}

}  // namespace

void TapProp::Describe(eng::ScriptTypeBuilder<TapProp>& t) {
  t.field("sound", &TapProp::sound);
  t.field("move", &TapProp::move);
  t.field("amount", &TapProp::amount);
  t.field("seconds", &TapProp::seconds);
  t.field("pad", &TapProp::pad);
  t.field("art", &TapProp::art);
  t.method("Tap", &TapProp::Tap);
}

eng::GameObject& TapProp::picture() { return art ? *art : gameObject(); }

bool TapProp::moving() const { return until_ >= 0; }

void TapProp::Update() {
  if (moving() && time().time() >= until_) {
    // Back at rest, also when the tween was killed on its way (a scene change kills all).
    eng::Transform& t = picture().transform;
    t.setLocalScale(restScale_);
    t.setLocalRotation(restRotation_);
    until_ = -1;
  }
  if (GameManager::Instance().ForPause || !input().pointerPressedThisFrame()) return;
  if (under(input().pointerPosition())) Tap();
}

eng::Bounds TapProp::drawn() {
  // The box starts inside out, so the first drawable sets both corners; if there is none, hi.x
  // stays below lo.x and the result is nothing.
  eng::vec3 lo(1e9f), hi(-1e9f);
  std::vector<const eng::GameObject*> todo{&picture()};
  while (!todo.empty()) {
    const eng::GameObject* o = todo.back();
    todo.pop_back();
    // Skipping here also leaves out everything below an inactive object.
    if (!o->activeInHierarchy()) continue;
    if (const eng::Drawable* d = o->findComponent<eng::Drawable>()) {
      const eng::Bounds b = d->bounds();
      lo = glm::min(lo, b.center - glm::abs(b.size) * 0.5f);
      hi = glm::max(hi, b.center + glm::abs(b.size) * 0.5f);
    }
    for (const eng::Transform* c : o->transform.children()) todo.push_back(&c->gameObject());
  }
  return hi.x < lo.x ? eng::Bounds::nothing() : eng::Bounds::fromMinMax(lo, hi);
}

bool TapProp::under(eng::vec2 screen) {
  const eng::Camera* cam = world().mainCamera();
  if (!cam) return false;
  // A press on one of the screen's controls is the control's.
  if (eng::ui::raycastUI(world(), screen).handler) return false;
  const eng::Bounds b = drawn();
  const eng::vec3 at = cam->ScreenToWorldPoint(screen);
  const eng::vec3 half = b.size * 0.5f + eng::vec3(pad, pad, 0);
  // A negative width is refused first, as pad could otherwise make half positive. Depth is
  // ignored.
  return b.size.x >= 0 && std::abs(at.x - b.center.x) <= half.x && std::abs(at.y - b.center.y) <= half.y;
}

void TapProp::Tap() {
  if (moving()) return;
  if (SoundManager* sm = SoundManager::instance.get())
    if (const eng::ClipRef* clip = slotNamed(*sm, sound); clip && *clip) sm->PlayEffect3(*clip);
  eng::Transform& t = picture().transform;
  restScale_ = t.localScale;
  restRotation_ = t.localRotation;
  const float half = seconds * 0.5f;
  if (move == "Wiggle") {
    eng::vec3 e = t.localEulerAngles();
    e.z += amount;
    // Four legs of a quarter each: 0.6 s gives 0.15 s a leg, out and back twice, so it ends at
    // rest.
    eng::DOLocalRotate(t, e, half * 0.5f).SetLoops(4, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
  } else if (move == "Duck") {
    eng::DOScale(t, restScale_ * eng::vec3(1 + amount * 0.5f, 1 - amount, 1), half).SetLoops(2, eng::LoopType::Yoyo);
  } else {
    // Any other name lands here too. With amount 0.15 the picture goes to 0.925 of its width and
    // 1.15 of its height.
    eng::DOScale(t, restScale_ * eng::vec3(1 - amount * 0.5f, 1 + amount, 1), half).SetLoops(2, eng::LoopType::Yoyo);
  }
  until_ = time().time() + seconds;
}

}  // namespace rt
