#include "game/scenery/ScrollBackGround.h"

#include "game/core/GameManager.h"

namespace rt {

void ScrollBackGround::Describe(eng::ScriptTypeBuilder<ScrollBackGround>& t) {
  t.field("scrollSpeed", &ScrollBackGround::scrollSpeed);
  t.field("rand", &ScrollBackGround::rand);
  t.field("mover", &ScrollBackGround::mover);
  t.field("offset", &ScrollBackGround::offset);
}

void ScrollBackGround::Start() { rand = gameObject().GetComponent<eng::Drawable>(); }

void ScrollBackGround::Update() {
  if (GameManager::Instance().CutScene || mover) return;
  offset += time().deltaTime() * scrollSpeed;
  // The renderer's material is its own copy, so other quads with the same picture stay put.
  rand->material.mainTextureOffset = {offset, 0};
}

}  // namespace rt
