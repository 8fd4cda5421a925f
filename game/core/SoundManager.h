#pragma once
// The scene script through which every other script plays sound: four one-shot sources,
// three loop sources and the scene's clip slots. Callers pick a slot and an operation; the
// operation decides the source. The last sound manager created is `instance`.
//
// The sound switch ("Volume") covers all seven sources: on creation the manager applies it,
// so a scene whose sound is switched off is silent from its first frame, whether or not it
// has a settings panel. Scripts with sources of their own (the car's engine, a coin sound)
// hand them to `follow`, and the switch covers those too.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "game/core/SwitchedSource.h"

namespace eng {
class Prefs;
}

namespace rt {

// The clip slots in declared order: C(name) holds one clip, L(name) a list of clips.
#define RT_SOUND_SLOTS(C, L)                                                                                \
  C(t1) C(t2) C(buttonClick) C(next) C(win) C(placed) C(swish) C(policeCarSelect) C(fireTruckSelect)         \
  C(ropeSlide) C(dinoJump) C(lockrotate1) C(lockrotate2) C(lockOpen) C(moneyExplode) C(coinDrop)             \
  C(dinojumpImpact) C(tapDino) L(dinoSounds) C(woodhit) C(drumhit) C(pothit) C(policeSiren) C(prison)        \
  C(cardTurn) C(badge) C(carSkid) C(moneyExplodes) C(fire) C(dinoSlide) C(thiefjump) C(diamondpick)         \
  C(glassbreak) C(bridge) C(waterhit) C(bridgehit) C(dinoCarImp) C(dinocarStart) C(expWall) C(bankAlarm)    \
  C(buttonClicked) C(carHit) C(waterShower) C(yay) C(winLevel) L(VoiceOvers) C(bell) C(riverwater)          \
  C(boatHit) C(catMew) C(boatengine) C(poolSound) C(ponyTap) C(ropePulling) C(confetWin) C(trashpick)       \
  C(trashtap) C(baskitSound) C(heliWaterSplash) C(heliLoop) C(heliStart) C(dinoFootSteps) C(manHelp)        \
  C(ladder) C(carHeavy) C(drag) C(drop) C(shower) C(bubbles) C(clean) L(cheersVO) L(swoop)

#define RT_SOUND_NOTHING(n)

// The audio sources, in declared order.
#define RT_SOUND_SOURCES(X) \
  X(effectSource) X(effectSource2) X(effectSource3) X(effectSource4) X(loopSource) X(loopSource2) X(loopSource3)

class SoundManager : public eng::Script {
  RT_SCRIPT(SoundManager)
 public:
  static inline eng::Ref<SoundManager> instance;

#define RT_DECLARE_SOURCE(n) eng::Ref<eng::AudioSource> n;
  RT_SOUND_SOURCES(RT_DECLARE_SOURCE)
#undef RT_DECLARE_SOURCE

#define RT_DECLARE_CLIP(n) eng::ClipRef n;
#define RT_DECLARE_LIST(n) eng::List<eng::ClipRef> n;
  RT_SOUND_SLOTS(RT_DECLARE_CLIP, RT_DECLARE_LIST)
#undef RT_DECLARE_CLIP
#undef RT_DECLARE_LIST
  // The entries of VoiceOvers that praise the child ("You did it!"): PlayRandomVO draws from
  // these alone, never from a mission's own lines. Empty: the praise plays nothing.
  eng::List<int> praise;

  void Awake() override;

  // ---- the sound switch and the effects level ----
  // A settings switch ("Volume", "Music", "vibration") as stored. Until the first start has
  // written the switches, each reads on (that start writes them on).
  static bool switchOn(const eng::Prefs& prefs, const char* key);
  // The levels of the three sources that the effects slider sets.
  struct MainLevels {
    float effect, effect2, loop;  // effectSource, effectSource2, loopSource
  };
  // The effects slider's level: a tenth of where it was last set in this launch, or
  // `unmoved` while it has not moved.
  static float effectsLevel(float unmoved);
  // Sets every source as the sound switch allows. Off: all seven are silent. On: the three
  // main sources take the effects slider's level (`unmoved` for each while the slider has
  // not moved in this launch) and the other four the levels the scene gave them.
  void applySoundSwitch(const MainLevels& unmoved);
  // The four sources the effects slider does not set (effectSource3, effectSource4,
  // loopSource2, loopSource3): back at their scene levels when `on`, else silent.
  void setOtherSources(bool on);

  // ---- sources outside the manager ----
  // A script's own source that the sound switch covers like the main three: `follow`
  // remembers the level the scene gave it and sets it as the stored switch says at once, so
  // a source handed over on waking is silent from the scene's first sound when sound is
  // off. From then on applySoundSwitch sets it too (its scene level when on, the effects
  // slider does not move it), and the settings panel silences it while open. Handing the
  // same source over again changes nothing.
  static void follow(eng::AudioSource& source);
  // Every followed source of world `w`: at its scene level when `on`, else silent.
  static void setFollowers(eng::World& w, bool on);

  // One-shots: overlap whatever the source already plays.
  void PlayEffect(const eng::ClipRef& x);   // effectSource
  void PlayEffect2(const eng::ClipRef& x);  // effectSource2
  void PlayEffect3(const eng::ClipRef& x);  // effectSource3
  void forVoiceOvers(int x);                // VoiceOvers[x] on effectSource4
  void PlayEffectRandom();                  // a random cheersVO on effectSource
  void PlayRandomVO();                      // a random praise line of VoiceOvers on effectSource
  void PlayRandomSwoop();                   // a random swoop on effectSource
  void forDinoSound();                      // a random dinoSounds on effectSource2

  // Loops: replace what the loop source played and start from the beginning.
  void PlayLoop(const eng::ClipRef& x);
  void StopLoop();
  void PlayLoop2(const eng::ClipRef& x);
  void StopLoop2();
  void PlayLoop3(const eng::ClipRef& x);
  void StopLoop3();

  static void Describe(eng::ScriptTypeBuilder<SoundManager>& t);

 private:
  std::array<eng::Ref<eng::AudioSource>*, 4> otherSources();

  // The levels the scene gave the sources, read on creation.
  MainLevels sceneMain_{1, 1, 1};
  std::array<SwitchedSource, 4> others_;
  // The followed sources of every live world; entries whose source is gone are dropped.
  static inline std::vector<SwitchedSource> followers_;

  void oneShot(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName, std::string_view op,
               const eng::ClipRef& clip, std::string_view clipLabel);
  void randomShot(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName, std::string_view op,
                  const eng::List<eng::ClipRef>& list, std::string_view listName);
  void loop(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName, std::string_view op,
            const eng::ClipRef& clip);
  void stop(const eng::Ref<eng::AudioSource>& source, std::string_view sourceName, std::string_view op);
};

}  // namespace rt
