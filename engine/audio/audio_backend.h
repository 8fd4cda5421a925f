#pragma once
// Where audio sources send their calls: the SDL mixer or the headless recorder.
namespace eng {

class World;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void attach(World&) {}
  // Advances playback state; called every frame with the unscaled frame time.
  virtual void update(float unscaledDt) = 0;
};

}  // namespace eng
