// The software mixer: time to mix one device block (512 frames, about 10.7 ms of sound) with
// a number of voices, and the time to load a spoken line (16-bit 22.05 kHz, resampled).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/world/world.h"
#include "game/core/SoundManager.h"

namespace {

eng::ClipRef toneClip(int channels) {
  auto c = std::make_shared<eng::AudioClip>();
  c->channels = channels;
  c->sampleRate = eng::Mixer::kRate;
  c->samples.resize(size_t(eng::Mixer::kRate) * size_t(channels));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = 0.1f * std::sin(0.05f * float(i));
  c->length = 1;
  return c;
}

// Voices: range(0); pitch 1 (0) or an odd pitch (1): range(1).
void BM_MixBlock(benchmark::State& state) {
  const int voices = int(state.range(0));
  const float pitch = state.range(1) ? 1.37f : 1.0f;
  eng::Mixer m;
  const eng::ClipRef mono = toneClip(1), stereo = toneClip(2);
  for (int v = 0; v < voices; ++v) {
    m.setSource(uint64_t(v), 0.8f, pitch);
    m.play(uint64_t(v), v % 4 == 0 ? stereo : mono, false, true);
  }
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    m.mix(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of sound mixed per second of one core: how many times faster than real time.
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()) * 512 / eng::Mixer::kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixBlock)->ArgsProduct({{1, 8, 32, 64}, {0, 1}});

void BM_LoadVoiceLine(benchmark::State& state) {
  eng::Log log;
  const std::string path = eng::ClipLibrary::defaultDir() + "/VoiceOvers_0.wav";
  for (auto _ : state) {
    eng::ClipRef c = eng::loadWav(path, &log);
    benchmark::DoNotOptimize(c->samples.data());
  }
}
BENCHMARK(BM_LoadVoiceLine)->Unit(benchmark::kMillisecond);

// A scene's first sound manager: every slot loaded from the built files (later scenes reuse
// the library's clips).
void BM_FillSoundManager(benchmark::State& state) {
  eng::World world;
  world.log().setQuiet(true);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto& sm = world.createObject("SoundManager").AddComponent<rt::SoundManager>();
    eng::ClipLibrary lib(eng::ClipLibrary::defaultDir(), world.log());
    state.ResumeTiming();
    lib.fill(sm);
    state.PauseTiming();
    bytes = 0;
    for (const auto& f : sm.scriptType().fields()) {
      if (f.type == typeid(eng::ClipRef)) {
        if (const auto& c = *static_cast<eng::ClipRef*>(f.address(sm))) bytes += c->samples.size() * sizeof(float);
      } else if (f.type == typeid(eng::List<eng::ClipRef>)) {
        for (const auto& c : *static_cast<eng::List<eng::ClipRef>*>(f.address(sm))) bytes += c->samples.size() * sizeof(float);
      }
    }
    world.destroyImmediate(sm.gameObject());
    state.ResumeTiming();
  }
  state.counters["sample_MiB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_FillSoundManager)->Unit(benchmark::kMillisecond);

}  // namespace
