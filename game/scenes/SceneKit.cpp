#include "game/scenes/SceneKit.h"

#include "game/core/SoundManager.h"

namespace rt {

namespace {
constexpr int kVoiceOverLines = 40;  // indices 0..31 play in the missions, the rest by scene values
constexpr int kListEntries = 3;
}  // namespace

SoundManager& addSoundManager(eng::World& w) {
  eng::GameObject& root = w.createObject("SoundManager");
  auto& sm = root.AddComponent<SoundManager>();
  auto source = [&](const char* name, bool loop) {
    auto& s = w.createObject(name, &root).AddComponent<eng::AudioSource>();
    s.loop = loop;
    s.volume = 1.0f;
    return eng::Ref<eng::AudioSource>(&s);
  };
  sm.effectSource = source("effectSource", false);
  sm.effectSource2 = source("effectSource2", false);
  sm.effectSource3 = source("effectSource3", false);
  sm.effectSource4 = source("effectSource4", false);
  sm.loopSource = source("loopSource", true);
  sm.loopSource2 = source("loopSource2", true);
  sm.loopSource3 = source("loopSource3", true);

#define RT_FILL_CLIP(n) sm.n = eng::makeClip(#n);
  RT_SOUND_SLOTS(RT_FILL_CLIP, RT_SOUND_NOTHING)
#undef RT_FILL_CLIP
  auto fill = [](eng::List<eng::ClipRef>& list, const std::string& stem, int n) {
    for (int i = 0; i < n; ++i) list.push_back(eng::makeClip(stem + std::to_string(i)));
  };
  fill(sm.VoiceOvers, "vo", kVoiceOverLines);
  fill(sm.cheersVO, "cheer", kListEntries);
  fill(sm.swoop, "swoop", kListEntries);
  fill(sm.dinoSounds, "dino", kListEntries);
  return sm;
}

void buildStandInScene(eng::World& w, const std::string& name) {
  w.createObject(name);
  addSoundManager(w);
}

}  // namespace rt
