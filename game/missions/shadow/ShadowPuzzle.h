#pragma once
// The shadow puzzle's scene script. On start it takes every piece's place in the tray as its
// home (dragassem.SetPosition, so each piece's first hint starts 0.5 s later) and, a moment
// after, says what to do. Each piece placed is cheered; when the last is on its outline the
// vehicle celebrates (confetti, the win sound and the praise line, a few happy hops, its
// lights flashing), the home button shows, and `homeAfter` seconds later the scene goes back
// to the workshop hub by itself. The back button, the back key and the home button go there
// at once. Leaving stops every running tween, so nothing of the puzzle moves on into the
// hub, and only the first way out counts.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class ShadowPuzzle : public eng::Script {
  RT_SCRIPT(ShadowPuzzle)
 public:
  eng::List<eng::Ref<eng::GameObject>> pieces;         // each carries a dragassem
  eng::Ref<eng::GameObject> vehicle;                   // hops at the end
  eng::Ref<eng::GameObject> lights;                    // shown (flashing) at the end
  eng::List<eng::Ref<eng::ParticleSystem>> confetti;  // played at the end
  eng::Ref<eng::GameObject> homeButton;                // shown at the end
  eng::ClipRef startVoice;                             // what to do, said after `voiceDelay`
  eng::ClipRef doneVoice;                              // the praise at the end
  std::string hubScene;                                // where the puzzle leads
  float voiceDelay = 0.6f;
  float celebrateDelay = 0.6f;  // from the last snap to the celebration
  float homeAfter = 5;          // from the celebration to the hub
  int placedCount = 0;          // pieces on their outlines
  static constexpr float kHopHeight = 0.5f, kHopSeconds = 1.8f;
  static constexpr int kHops = 3;
  bool done = false;            // every piece is placed

  void Start() override;
  void Update() override;

  void forVoice();      // delayed call: the start line
  void forCelebrate();  // delayed call: the end
  void forHome();       // the home button, the back button and key, and the end's own delay

  static void Describe(eng::ScriptTypeBuilder<ShadowPuzzle>& t);

 private:
  bool leaving_ = false;
};

}  // namespace rt
