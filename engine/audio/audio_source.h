#pragma once
// A sound emitter on a scene object. Play() (re)starts `clip` on the source's main voice;
// PlayOneShot() adds an overlapping voice that nothing interrupts but Stop(); Stop() ends
// them all. The calls go to the world's audio backend (the headless one records them);
// the game's sound trace is written one level up, by the operations that play sounds.
//
// A disabled source, or one on an inactive object, plays nothing (one debug line says so),
// and its voices end when it is disabled or its object deactivated.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public ComponentOf<AudioSource, Behaviour> {
 public:
  ClipRef clip;
  bool loop = false;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; a clip lasts length / |pitch| seconds
  bool mute = false;
  bool playOnAwake = false;  // Play() each time the source's object becomes active

  void Play();
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  // What a mixer applies: 0 when muted, else the volume clamped to 0..1.
  float gain() const;

  // Plays the clip when playOnAwake is set and the source is enabled.
  void onActivated() override;

 private:
  bool canPlay(const char* op, const ClipRef& c) const;
};

}  // namespace eng
