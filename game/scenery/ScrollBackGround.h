#pragma once
// A background quad whose texture repeats, scrolled sideways by moving its texture offset.
// The driving input sets the speed and the hold; cut scenes stop it too.
#include "engine/world/world.h"
#include "engine/render/drawable.h"

namespace rt {

class ScrollBackGround : public eng::Script {
  RT_SCRIPT(ScrollBackGround)
 public:
  float scrollSpeed = 0;          // texture widths per second; negative scrolls the other way
  eng::Ref<eng::Drawable> rand;   // the renderer on this object, taken on start
  bool mover = false;             // while true the scrolling is held
  float offset = 0;               // accumulated horizontal texture offset, never wrapped

  void Start() override;
  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<ScrollBackGround>& t);
};

}  // namespace rt
