#pragma once
// Small steps the robbery cut scenes share: switching an object's animator on or off, and
// the fade of a set's backdrop to black.
#include "engine/fx/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/world/world.h"

namespace rt::robbery {

// Freezes (false) or runs (true) the animator of `o`.
inline void setAnimator(const eng::Ref<eng::GameObject>& o, bool on) { o->GetComponent<eng::Animator>()->setEnabled(on); }

// Tweens the sprite colour of `o` to opaque black over 1 s with the default ease.
inline eng::Tween fadeToBlack(const eng::Ref<eng::GameObject>& o) {
  return eng::DOColor(*o->GetComponent<eng::SpriteRenderer>(), eng::Color{0, 0, 0, 1}, 1);
}

}  // namespace rt::robbery
