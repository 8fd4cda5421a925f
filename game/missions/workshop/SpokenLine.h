#pragma once
// A line said once when its object first shows, `delay` seconds later: on a celebration that
// a script shows at the end of a game (the praise when the vehicle is built).
#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class SpokenLine : public eng::Script {
  RT_SCRIPT(SpokenLine)
 public:
  eng::ClipRef line;
  float delay = 0.5f;

  void Start() override;
  void forSay();  // delayed call

  static void Describe(eng::ScriptTypeBuilder<SpokenLine>& t);
};

}  // namespace rt
