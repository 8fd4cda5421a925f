/*
 * Takes the drawable from its own object at start, then lets the offset grow with frame time and
 * writes it to the material each frame.
 */
#include "game/scenery/scrollMain.h"

namespace rt {

void scrollMain::Describe(eng::ScriptTypeBuilder<scrollMain>& t) {
  t.field("scrollSpeed", &scrollMain::scrollSpeed);
  t.field("rand", &scrollMain::rand);
  t.field("offset", &scrollMain::offset);
}

void scrollMain::Start() { rand = gameObject().GetComponent<eng::Drawable>(); }

void scrollMain::Update() {
  offset += time().deltaTime() * scrollSpeed;
  rand->material.mainTextureOffset = {offset, 0};
}

}  // namespace rt
