/*
 * Moves, places and hides the tutorial hand for the scripts that own its timing.
 */
#include "game/core/TutorialHand.h"

#include "engine/tween/tweens.h"

namespace rt::hint {

void glide(eng::GameObject& hand, eng::vec3 to) {
  eng::DOMove(hand.transform, to, kGlide).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
  hand.SetActive(true);
}

void place(eng::GameObject& hand, eng::vec2 rest, Frame frame) {
  const eng::vec3 at{rest.x, rest.y, 0};
  if (frame == Frame::World)
    hand.transform.setPosition(at);
  else
    hand.transform.setLocalPosition(at);
}

void putAway(eng::GameObject& hand, eng::vec2 rest, Frame frame) {
  // Killed before placing, as the endlessly looping tween would otherwise pull the hand off its
  // rest again.
  eng::DOKill(hand.transform);
  place(hand, rest, frame);
  hand.SetActive(false);
}

}  // namespace rt::hint
