#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace eng {

namespace {
#ifdef __EMSCRIPTEN__
// A browser runs the callback on the page's own thread, between frames: a block must
// outlast a frame and its hiccups.
constexpr int kBlockFrames = 2048;  // about 43 ms at 48 kHz
#else
constexpr int kBlockFrames = 512;  // about 11 ms a callback at 48 kHz
#endif
}

SdlAudio::~SdlAudio() { close(); }

void SdlAudio::close() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::attach(WorldCore& world) {
  MixingBackend::attach(world);
  setClipLibrary(std::make_unique<ClipLibrary>(ClipLibrary::defaultDir(), world.log()));
  if (device_) return;
  if (when_ == Open::AfterFirstFrame) {
    waitingUpdates_ = 1;  // the first frame's update passes, the second's opens
    return;
  }
  open();
}

void SdlAudio::open() {
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (!device_) why = SDL_GetError();
  }
  if (!device_) {
    // SDL's audio stays started until this backend goes: stopping it waits for SDL's
    // device-watching thread to wake (up to a tenth of a second with ALSA), which the start
    // of the game need not pay.
    world_->log().error("no audio device (" + (why.empty() ? std::string("unknown reason") : why) +
                      "): the game plays without sound");
    return;
  }
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::callback(void* self, uint8_t* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  const int frames = len / int(2 * sizeof(float));
  audio->render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::update(float unscaledDt) {
  MixingBackend::update(unscaledDt);
  if (waitingUpdates_ >= 0 && waitingUpdates_-- == 0) open();
  if (device_) return;
  // Silent: mix what would be heard and drop it, so voices advance in real time.
  pending_ += double(std::max(unscaledDt, 0.0f)) * Mixer::kRate;
  while (pending_ >= 1) {
    const int n = int(std::min(pending_, double(kBlockFrames * 8)));
    scratch_.resize(2 * size_t(n));
    render(scratch_.data(), n);
    pending_ -= n;
  }
}

}  // namespace eng
