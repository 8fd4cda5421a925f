/*
 * Plays one-shots and loops on the scene's audio sources and keeps their volumes in line with the
 * stored sound switch and the sound slider. The play and stop methods pick a source and an
 * operation name, and the shared helpers trace the request and drive the source. Awake comes
 * first: it publishes `instance` and records the volumes the scene was laid out with, which the
 * switch code then works from.
 */
#include "game/core/SoundManager.h"

#include <algorithm>

#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "engine/core/std_compat.h"

namespace rt {

namespace {
// A source's volume, or `fallback` when the scene left the source out.
float levelOf(const eng::Ref<eng::AudioSource>& s, float fallback) { return s ? s->volume : fallback; }
void setLevel(const eng::Ref<eng::AudioSource>& s, float v) {
  if (s) s->volume = v;
}
}  // namespace

void SoundManager::Awake() {
  instance = eng::Ref<SoundManager>(this);
  // Read before applySoundSwitch writes to the same sources; taken afterwards, a start with the
  // switch off would record 0 as the scene's level.
  sceneMain_ = {levelOf(effectSource, 1), levelOf(effectSource2, 1), levelOf(loopSource, 1)};
  const auto others = otherSources();
  for (size_t i = 0; i < others.size(); ++i) others_[i] = SwitchedSource(*others[i]);
  applySoundSwitch(sceneMain_);
}

// Until IsFirstTime holds 1 the stored switch is ignored and counts as on, so a fresh store is not
// silent. Afterwards exactly 1 means on: with IsFirstTime 1 and the key at 0 the answer is off.
bool SoundManager::switchOn(const eng::Prefs& prefs, const char* key) {
  return prefs.GetInt(keys::IsFirstTime) != 1 || prefs.GetInt(key) == 1;
}

// Turns the slider's 0 to 10 into a volume, so 7 gives 0.7. The test is for a slider that has
// moved, not for its value: one left at 0 gives 0, not `unmoved`.
float SoundManager::effectsLevel(float unmoved) {
  const std::optional<float>& slider = GameManager::Instance().soundSlider;
  return slider ? *slider / 10 : unmoved;
}

// Awake fills `others_` in this order. These sources are handed only the on/off state, never the
// slider's level.
std::array<eng::Ref<eng::AudioSource>*, 4> SoundManager::otherSources() {
  return {&effectSource3, &effectSource4, &loopSource2, &loopSource3};
}

// `unmoved` holds the levels used while the slider is empty. With a loop level of 0.4 there, the
// loop gets 0.4; once the slider stands at 5, all three main sources get 0.5; with the switch off
// they get 0.
void SoundManager::applySoundSwitch(const MainLevels& unmoved) {
  const bool on = switchOn(world().prefs(), keys::Volume);
  setLevel(effectSource, on ? effectsLevel(unmoved.effect) : 0);
  setLevel(effectSource2, on ? effectsLevel(unmoved.effect2) : 0);
  setLevel(loopSource, on ? effectsLevel(unmoved.loop) : 0);
  setOtherSources(on);
  setFollowers(world(), on);
}

void SoundManager::setOtherSources(bool on) {
  for (const SwitchedSource& s : others_) s.set(on);
}

// Adds a source to those that obey the sound switch and applies the switch to it at once.
// Following a source again reuses its entry, so the list holds no duplicates.
void SoundManager::follow(eng::AudioSource& source) {
  std::erase_if(followers_, [](const SwitchedSource& f) { return !f.source(); });
  const eng::Ref<eng::AudioSource> ref(source);
  auto it = eng::compat::findIf(followers_, [&](const SwitchedSource& f) { return f.source() == ref; });
  if (it == followers_.end()) it = followers_.insert(followers_.end(), SwitchedSource(ref));
  it->set(switchOn(source.world().prefs(), keys::Volume));
}

void SoundManager::setFollowers(eng::World& w, bool on) {
  // Entries whose source is gone must be dropped first, since the loop below dereferences each
  // one.
  std::erase_if(followers_, [](const SwitchedSource& f) { return !f.source(); });
  // `on` came from the preferences of `w`, so sources living in another world are left alone.
  for (const SwitchedSource& f : followers_)
    if (&f.source()->world() == &w) f.set(on);
}

void SoundManager::Describe(eng::ScriptTypeBuilder<SoundManager>& t) {
// Registers each member under its own spelling, so renaming a member also renames its registered
// field.
#define RT_REGISTER(n) t.field(#n, &SoundManager::n);
  RT_SOUND_SOURCES(RT_REGISTER)
  RT_SOUND_SLOTS(RT_REGISTER, RT_REGISTER)
#undef RT_REGISTER
  t.field("praise", &SoundManager::praise);
  // The methods registered by name take no argument or, here, an int; those that take a clip are
  // left out.
  t.method("forVoiceOvers", &SoundManager::forVoiceOvers);
  t.method("PlayEffectRandom", &SoundManager::PlayEffectRandom);
  t.method("PlayRandomVO", &SoundManager::PlayRandomVO);
  t.method("PlayRandomSwoop", &SoundManager::PlayRandomSwoop);
  t.method("forDinoSound", &SoundManager::forDinoSound);
  t.method("StopLoop", &SoundManager::StopLoop);
  t.method("StopLoop2", &SoundManager::StopLoop2);
  t.method("StopLoop3", &SoundManager::StopLoop3);
}

// Every operation is traced, also when its slot is empty and nothing sounds.
void SoundManager::oneShot(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName,
                           std::string_view op, const eng::ClipRef& clip, std::string_view clipLabel) {
  if (!clip) {
    world().trace().event("sound", {{"source", sourceName}, {"op", op}, {"empty", true}});
    return;
  }
  world().trace().event("sound", {{"source", sourceName}, {"op", op}, {"clip", clipLabel}});
  source->PlayOneShot(clip);
}

void SoundManager::randomShot(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName,
                              std::string_view op, const eng::List<eng::ClipRef>& list,
                              std::string_view listName) {
  if (list.empty()) {  // nothing to choose from: nothing plays
    world().trace().event("sound", {{"source", sourceName}, {"op", op}, {"empty", true}});
    return;
  }
  // The trace label carries the list position instead of the clip's name, such as "swoop[2]" for
  // the third entry. An entry that is itself empty is still caught by oneShot.
  const int i = world().random().range(0, list.count());
  oneShot(source, sourceName, op, list[i], std::string(listName) + "[" + std::to_string(i) + "]");
}

// An empty clip acts as a stop: whatever the source was looping ends, whereas an empty one-shot
// leaves its source untouched. The source is used on both paths, so it has to be set even when the
// clip is empty.
void SoundManager::loop(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName,
                        std::string_view op, const eng::ClipRef& clip) {
  eng::AudioSource& s = *source;
  if (!clip) {
    world().trace().event("sound", {{"source", sourceName}, {"op", op}, {"empty", true}});
    s.Stop();
    s.clip = nullptr;
    return;
  }
  world().trace().event("sound", {{"source", sourceName}, {"op", op}, {"clip", clip->name}});
  // The clip is assigned before Play, which starts whatever clip the source holds.
  s.clip = clip;
  s.Play();
}

void SoundManager::stop(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName,
                        std::string_view op) {
  world().trace().event("sound", {{"source", sourceName}, {"op", op}});
  eng::AudioSource& s = *source;
  s.Stop();
  s.clip = nullptr;
}

// The name is read here, before oneShot makes its own check, so an empty clip needs the ""
// fallback.
void SoundManager::PlayEffect(const eng::ClipRef& x) {
  oneShot(effectSource, "effectSource", "PlayEffect", x, x ? x->name : "");
}
void SoundManager::PlayEffect2(const eng::ClipRef& x) {
  oneShot(effectSource2, "effectSource2", "PlayEffect2", x, x ? x->name : "");
}
void SoundManager::PlayEffect3(const eng::ClipRef& x) {
  oneShot(effectSource3, "effectSource3", "PlayEffect3", x, x ? x->name : "");
}

// The label is built before the range check so that a bad index still shows in the trace: with
// five lines, 5 is traced as "VoiceOvers[5]" and marked empty.
void SoundManager::forVoiceOvers(int x) {
  const std::string label = "VoiceOvers[" + std::to_string(x) + "]";
  if (x < 0 || x >= VoiceOvers.count()) {  // outside the list: nothing plays
    world().trace().event("sound", {{"source", "effectSource4"}, {"op", "forVoiceOvers"}, {"clip", label},
                                    {"empty", true}});
    return;
  }
  oneShot(effectSource4, "effectSource4", "forVoiceOvers", VoiceOvers[x], label);
}

void SoundManager::PlayEffectRandom() { randomShot(effectSource, "effectSource", "PlayEffectRandom", cheersVO, "cheersVO"); }
// A praise line drawn uniformly from `praise`; an entry outside VoiceOvers plays nothing.
void SoundManager::PlayRandomVO() {
  if (praise.empty()) {
    world().trace().event("sound", {{"source", "effectSource"}, {"op", "PlayRandomVO"}, {"empty", true}});
    return;
  }
  const int line = praise[world().random().range(0, praise.count())];
  const std::string label = "VoiceOvers[" + std::to_string(line) + "]";
  if (line < 0 || line >= VoiceOvers.count()) {
    world().trace().event("sound", {{"source", "effectSource"}, {"op", "PlayRandomVO"}, {"clip", label},
                                    {"empty", true}});
    return;
  }
  oneShot(effectSource, "effectSource", "PlayRandomVO", VoiceOvers[line], label);
}
void SoundManager::PlayRandomSwoop() { randomShot(effectSource, "effectSource", "PlayRandomSwoop", swoop, "swoop"); }
void SoundManager::forDinoSound() { randomShot(effectSource2, "effectSource2", "forDinoSound", dinoSounds, "dinoSounds"); }

// Each play and stop pair shares one source, so StopLoop2 ends what PlayLoop2 started, and a new
// clip on a slot replaces its old one.
void SoundManager::PlayLoop(const eng::ClipRef& x) { loop(loopSource, "loopSource", "PlayLoop", x); }
void SoundManager::StopLoop() { stop(loopSource, "loopSource", "StopLoop"); }
void SoundManager::PlayLoop2(const eng::ClipRef& x) { loop(loopSource2, "loopSource2", "PlayLoop2", x); }
void SoundManager::StopLoop2() { stop(loopSource2, "loopSource2", "StopLoop2"); }
void SoundManager::PlayLoop3(const eng::ClipRef& x) { loop(loopSource3, "loopSource3", "PlayLoop3", x); }
void SoundManager::StopLoop3() { stop(loopSource3, "loopSource3", "StopLoop3"); }

}  // namespace rt
