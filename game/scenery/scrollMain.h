#pragma once
// A background quad whose texture repeats, always scrolling sideways at its own speed
// (menu backgrounds).
#include "engine/world/world.h"
#include "engine/render/drawable.h"

namespace rt {

class scrollMain : public eng::Script {
  RT_SCRIPT(scrollMain)
 public:
  float scrollSpeed = 0;          // texture widths per second; negative scrolls the other way
  eng::Ref<eng::Drawable> rand;   // the renderer on this object, taken on start
  float offset = 0;               // accumulated horizontal texture offset, never wrapped

  void Start() override;
  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<scrollMain>& t);
};

}  // namespace rt
