/*
 * Exercises the audio mixer alone, then behind a world's audio sources, then behind an SDL device.
 * The mixer tests play synthetic clips whose value at each frame is known, pull interleaved stereo
 * with mix and compare samples. Each pull moves the voices' read positions on, so a second pull
 * continues where the first ended, and changes made between pulls act from that point. The world
 * tests pull through the backend, running world frames where a changed or removed source has to
 * reach its voices. The device tests choose SDL's driver through environment variables, which
 * belong to the whole process and so are unset again.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer_backend.h"
#include "engine/world/world.h"
#include "engine/backend/sdl/sdl_audio.h"

using namespace eng;

namespace {

// Serves in two ways: level checks skip this many frames to get past the fade-in, and an amplitude
// divided by it bounds the step a fade may add between neighbouring samples.
constexpr int kFade = Mixer::kFadeFrames;

// Samples are interleaved, so the length in seconds comes from frames, not samples: 4000 samples
// in 2 channels are 2000 frames, about 0.042 s at 48000. The channel count must not be zero.
ClipRef samplesClip(std::vector<float> s, int channels = 1, int rate = Mixer::kRate) {
  auto c = std::make_shared<AudioClip>();
  c->name = "test";
  c->channels = channels;
  c->sampleRate = rate;
  c->samples = std::move(s);
  // Reads the count from the clip because s has been moved from by now.
  c->length = float(double(c->samples.size() / size_t(channels)) / rate);
  return c;
}
ClipRef constant(float v, int frames) { return samplesClip(std::vector<float>(size_t(frames), v)); }
ClipRef ramp(int frames) {  // sample i is i / frames
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i) / float(frames);
  return samplesClip(std::move(s));
}
ClipRef sine(float amp, double hz, int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = amp * float(std::sin(2 * std::numbers::pi * hz * i / Mixer::kRate));
  return samplesClip(std::move(s));
}

// The left channel of `frames` mixed frames.
std::vector<float> mixLeft(Mixer& m, int frames) {
  // The mixer writes left and right alternately, so the buffer holds two floats per frame.
  std::vector<float> out(2 * size_t(frames));
  m.mix(out.data(), frames);
  std::vector<float> l(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) l[size_t(i)] = out[2 * size_t(i)];
  return l;
}
// Counts frames wherever they lie, so it measures a duration only for clips that do not cross
// zero, such as a constant.
int soundingFrames(const std::vector<float>& x) {
  return int(std::count_if(x.begin(), x.end(), [](float v) { return std::fabs(v) > 1e-7f; }));
}
// Finds clicks: a jump in the wave shows up as a large difference between neighbours. The first
// sample has no neighbour before it, so a jump between two pulls is seen only if the caller joins
// them.
float maxStep(const std::vector<float>& x) {
  float m = 0;
  for (size_t i = 1; i < x.size(); ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
  return m;
}
// Passing kFade as the start leaves a fade out of the measurement. A start at or past the end
// gives 0.
float peak(const std::vector<float>& x, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
  return p;
}

// Several tests play on these without calling setSource first, and their expected levels rely on
// gain 1 and pitch 1 in that case.
constexpr Mixer::SourceId kSrc = 1, kOther = 2;

}  // namespace

// ---------------------------------------------------------------- levels

struct Level {
  // The gain belongs to the source and reaches its voices through setSource; the scale is given to
  // play and belongs to one voice.
  float gain, scale;
};
class MixerLevel : public testing::TestWithParam<Level> {};

TEST_P(MixerLevel, AVoiceSoundsAtSourceGainTimesItsScale) {
  const Level p = GetParam();
  Mixer m;
  m.setSource(kSrc, p.gain, 1);
  m.play(kSrc, sine(0.6f, 500, 9600), true, false, p.scale);
  // At 48000 frames a second a 500 Hz period is 96 frames, so a sample falls exactly on the crest
  // (frame 24 of each period) and the peak is the true amplitude. Gain 0.5 with scale 0.5 gives
  // 0.15.
  const std::vector<float> out = mixLeft(m, 4800);
  EXPECT_NEAR(peak(out, kFade), 0.6f * std::min(p.gain, 1.0f) * p.scale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerLevel,
                         testing::Values(Level{1, 1}, Level{0.5f, 1}, Level{0.25f, 1}, Level{1, 0.5f},
                                         Level{0.5f, 0.5f}, Level{0, 1}, Level{2, 1} /* clamped to 1 */));

// Compares from frame 0, so the gain must scale the fade-in as well. The amplitude of 0.6 stays
// under the limiter's knee at 0.8; above it, half the gain would no longer mean half the output.
TEST(Mixer, HalfVolumeHalvesEverySample) {
  Mixer full, half;
  half.setSource(kSrc, 0.5f, 1);
  full.play(kSrc, sine(0.6f, 440, 4800), false, false);
  half.play(kSrc, sine(0.6f, 440, 4800), false, false);
  const std::vector<float> a = mixLeft(full, 4800), b = mixLeft(half, 4800);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(b[i], 0.5f * a[i], 1e-6) << "frame " << i;
}

TEST(Mixer, StereoClipsKeepTheirChannelsAndMonoGoesToBoth) {
  Mixer m;
  // A silent looping main voice runs underneath and must add nothing to either channel.
  m.play(kSrc, samplesClip(std::vector<float>(2000 * 2, 0), 2), false, true);
  std::vector<float> lr(2 * 2000);
  for (size_t i = 0; i < 2000; ++i) lr[2 * i] = 0.3f, lr[2 * i + 1] = -0.2f;
  m.play(kSrc, samplesClip(lr, 2), true, false);
  m.play(kOther, constant(0.1f, 2000), true, false);
  std::vector<float> out(2 * 1000);
  m.mix(out.data(), 1000);
  // Left is 0.3 + 0.1 and right is -0.2 + 0.1: the mono clip is added to both sides at full level.
  EXPECT_NEAR(out[2 * 500], 0.4f, 1e-6);
  EXPECT_NEAR(out[2 * 500 + 1], -0.1f, 1e-6);
}

// ---------------------------------------------------------------- pitch and rate

struct Speed {
  float pitch;
  int clipRate;
  // Equals 4800 / |pitch| × 48000 / clipRate, so pitch 2 at 96000 gives 1200.
  int frames;  // frames the voice sounds for a clip of 4800 frames
};
class MixerSpeed : public testing::TestWithParam<Speed> {};

TEST_P(MixerSpeed, AClipLastsItsFramesOverPitchAndRate) {
  const Speed p = GetParam();
  Mixer m;
  m.setSource(kSrc, 1, p.pitch);
  // The copy keeps the length of 0.1 s worked out for the mixer's rate while the sample rate
  // changes below. The expected counts therefore hold only if a voice with samples ends by its
  // read position, not by that length.
  auto c = std::make_shared<AudioClip>(*constant(0.5f, 4800));
  c->sampleRate = p.clipRate;
  m.play(kSrc, c, true, false);
  // Longer than the slowest case (9600 frames), so the voice ends inside this one pull and must
  // already be dropped when it returns.
  const std::vector<float> out = mixLeft(m, 20000);
  EXPECT_EQ(soundingFrames(out), p.frames);
  EXPECT_FALSE(m.isPlaying(kSrc));
  EXPECT_EQ(m.voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerSpeed,
                         testing::Values(Speed{1, 48000, 4800}, Speed{2, 48000, 2400}, Speed{0.5f, 48000, 9600},
                                         Speed{-1, 48000, 4800},  // backwards, as long
                                         Speed{1, 24000, 9600},   // a clip at half the rate lasts twice as long
                                         Speed{2, 96000, 1200}));

// On a ramp, linear interpolation is exact between samples as well. At pitch 0.75, frame 1001
// reads position 750.75 and must give 750.75 / 4800. Even at pitch 2 the 1200 frames stay inside
// the clip.
TEST(Mixer, PitchResamplesWithLinearInterpolation) {
  for (float pitch : {2.0f, 0.5f, 0.75f}) {
    Mixer m;
    m.setSource(kSrc, 1, pitch);
    m.play(kSrc, ramp(4800), false, false);
    const std::vector<float> out = mixLeft(m, 1200);
    for (int k = kFade; k < 1200; ++k)  // past the fade-in, each frame reads the ramp at k × pitch
      ASSERT_NEAR(out[size_t(k)], k * pitch / 4800.0f, 1e-5) << "pitch " << pitch << " frame " << k;
  }
}

TEST(Mixer, NegativePitchPlaysTheClipBackwards) {
  Mixer m;
  m.setSource(kSrc, 1, -1);
  m.play(kSrc, ramp(4800), false, false);
  const std::vector<float> out = mixLeft(m, 4000);
  // Output frame k reads clip frame 4799 - k, so k = 3000 reads 1799.
  EXPECT_NEAR(out[3000], 1799 / 4800.0f, 1e-5);  // frame 4799 first, then down
  EXPECT_LT(out[3100], out[3000]);
}

TEST(Mixer, PitchIsReadLiveWhileTheVoicePlays) {
  Mixer m;
  m.play(kSrc, ramp(48000), false, false);
  mixLeft(m, 1000);  // read position 1000
  m.setSource(kSrc, 1, 3);
  const std::vector<float> out = mixLeft(m, 100);
  // Fifty frames at pitch 3 add 150 to the position. A pitch fixed when the voice started would
  // read 1050 instead, far outside the tolerance.
  EXPECT_NEAR(out[50], (1000 + 150) / 48000.0f, 1e-5);
}

// ---------------------------------------------------------------- loops, overlaps

TEST(Mixer, ALoopWrapsSeamlessly) {
  // 4800 frames hold exactly 50 periods of 500 Hz: the looped output is one unbroken sine.
  Mixer m;
  m.play(kSrc, sine(0.5f, 500, 4800), false, true);
  // Three whole passes and a bit more, so the output crosses the seam three times.
  const std::vector<float> out = mixLeft(m, 4800 * 3 + 100);
  for (int k = kFade; k < int(out.size()); ++k)
    ASSERT_NEAR(out[size_t(k)], 0.5f * std::sin(2 * std::numbers::pi * 500 * k / Mixer::kRate), 1e-4) << "frame " << k;
  EXPECT_TRUE(m.isPlaying(kSrc));
}

TEST(Mixer, ALoopAtAnOddPitchReadsAcrossItsSeam) {
  // Read positions fall between frames and the seam lies between frame 4799 and frame 0, so
  // every frame is the sine interpolated between its neighbours (error below 3e-4 here).
  Mixer m;
  // Frame 3503 reads position 4799.11, which lies between the clip's last frame and its first.
  // Clamping to the last frame or reading silence there would break the sine.
  m.setSource(kSrc, 1, 1.37f);
  m.play(kSrc, sine(0.5f, 500, 4800), false, true);
  const std::vector<float> out = mixLeft(m, 48000);
  for (int k = kFade; k < int(out.size()); ++k)
    ASSERT_NEAR(out[size_t(k)], 0.5f * std::sin(2 * std::numbers::pi * 500 * (k * double(1.37f)) / Mixer::kRate), 5e-4)
        << "frame " << k;
}

TEST(Mixer, OverlappingOneShotsSum) {
  Mixer m;
  m.play(kSrc, constant(0.3f, 2000), true, false);
  std::vector<float> a = mixLeft(m, 1000);
  m.play(kSrc, constant(0.2f, 3000), true, false);  // the same source: both sound
  m.play(kOther, constant(0.1f, 600), true, false);
  // This pull starts with the first voice at its frame 1000, so that voice has 1000 frames left,
  // the second 3000 and the third 600.
  std::vector<float> b = mixLeft(m, 2000);
  EXPECT_NEAR(a[900], 0.3f, 1e-6);
  EXPECT_NEAR(b[300], 0.6f, 1e-6);   // all three
  EXPECT_NEAR(b[700], 0.5f, 1e-6);   // the short one has ended
  EXPECT_NEAR(b[1500], 0.2f, 1e-6);  // the first has ended at frame 2000 of its own
  EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, TheSumIsSoftLimitedAboveTheKnee) {
  Mixer m;
  for (int i = 0; i < 6; ++i) m.play(kSrc, constant(0.5f, 4800), true, false);
  const std::vector<float> out = mixLeft(m, 2000);
  EXPECT_LE(peak(out), 1.0f);
  EXPECT_GT(out[1000], 0.95f);  // 3.0 bent to just under full scale
  // The curve: unchanged up to the knee, then rising, odd and never past 1.
  EXPECT_EQ(Mixer::softLimit(0.5f), 0.5f);
  EXPECT_EQ(Mixer::softLimit(-0.8f), -0.8f);
  EXPECT_LT(Mixer::softLimit(1.0f), 0.96f);
  // Starts at the knee's own value, so the first step past it must already rise.
  float last = 0.8f;
  for (float x = 0.81f; x < 4; x += 0.01f) {
    const float y = Mixer::softLimit(x);
    // Strict growth is asked for only here. Further up the curve flattens towards 1, where
    // neighbouring results may round to the same float.
    if (x < 1.5f) {
      ASSERT_GT(y, last);
    }
    ASSERT_GE(y, last);
    ASSERT_LE(y, 1.0f);
    ASSERT_EQ(Mixer::softLimit(-x), -y);
    last = y;
  }
}

// ---------------------------------------------------------------- starts, stops, replacement

TEST(Mixer, StartsFadeInOverFiveMilliseconds) {
  Mixer m;
  m.play(kSrc, constant(0.7f, 4800), false, false);
  const std::vector<float> out = mixLeft(m, 1000);
  EXPECT_LT(out[0], 0.01f);
  EXPECT_NEAR(out[kFade / 2], 0.35f, 0.01f);
  EXPECT_NEAR(out[kFade], 0.7f, 1e-6);
  // A linear ramp to 0.7 takes equal steps of 0.7 / kFade; the small extra allows for rounding.
  EXPECT_LE(maxStep(out), 0.7f / kFade + 1e-6);
}

TEST(Mixer, StopFadesOutWithoutAJump) {
  Mixer m;
  m.play(kSrc, sine(0.7f, 440, 48000), false, true);
  std::vector<float> before = mixLeft(m, 1111);  // stop at an arbitrary point of the wave
  m.stop(kSrc);
  // A stopped voice no longer counts as playing, yet it still sounds and is mixed until its fade
  // ends. Only then does voiceCount drop.
  EXPECT_FALSE(m.isPlaying(kSrc)) << "stopped at once";
  std::vector<float> after = mixLeft(m, 1000);
  // Joined so that the step across the stop itself is measured too.
  std::vector<float> all = before;
  all.insert(all.end(), after.begin(), after.end());
  // No step larger than the sine's own (0.7 × 2π × 440 / 48000 ≈ 0.04) plus the fade's share.
  EXPECT_LT(maxStep(all), 0.7f * 2 * std::numbers::pi * 440 / 48000 + 0.7f / kFade + 1e-4);
  EXPECT_GT(std::fabs(after[10]), 0.0f) << "still fading";
  EXPECT_EQ(peak(after, kFade), 0.0f);
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, PlayReplacesTheMainVoiceWithACrossfade) {
  Mixer m;
  m.play(kSrc, constant(0.6f, 48000), false, true);
  m.play(kSrc, constant(0.1f, 48000), true, false);  // a one-shot that the replacement leaves alone
  std::vector<float> before = mixLeft(m, 1000);
  m.play(kSrc, constant(-0.6f, 48000), false, true);
  std::vector<float> after = mixLeft(m, 1000);
  EXPECT_NEAR(before.back(), 0.7f, 1e-6);
  // Puts the last old sample in front to measure the step at the replacement. This shifts the
  // indices by one, so after[601] is frame 600 of the second pull.
  after.insert(after.begin(), before.back());
  // The old voice falls from 0.6 while the new one goes to -0.6, so the sum travels 1.2 over one
  // fade.
  EXPECT_LE(maxStep(after), 1.2f / kFade + 1e-5);
  EXPECT_NEAR(after[601], -0.5f, 1e-6) << "the new main voice and the one-shot";
  EXPECT_TRUE(m.isPlaying(kSrc));
  EXPECT_EQ(m.voiceCount(), 2u);
}

TEST(Mixer, AnEmptyClipEndsTheMainVoiceAndAClipWithoutSamplesIsTimedSilence) {
  Mixer m;
  m.play(kSrc, constant(0.5f, 48000), false, true);
  m.play(kSrc, nullptr, false, false);
  // The null clip starts nothing, but the old loop still has to fade, so hasVoices is checked only
  // after a whole fade has been mixed.
  mixLeft(m, kFade + 1);
  EXPECT_FALSE(m.hasVoices(kSrc));

  auto silent = std::make_shared<AudioClip>();
  silent->length = 0.1f;  // 4800 frames of nothing
  m.play(kSrc, silent, true, false);
  // Stops one frame short of the 4800 that 0.1 s makes, so the single frame mixed next pins down
  // the exact end.
  EXPECT_EQ(peak(mixLeft(m, 4799)), 0.0f);
  EXPECT_TRUE(m.isPlaying(kSrc));
  mixLeft(m, 1);
  EXPECT_FALSE(m.isPlaying(kSrc));
}

// ---------------------------------------------------------------- through the engine's sources

namespace {

// The world owns both the backend and the source. The raw pointers are only views into it and are
// valid as long as it lives.
class MixedWorld : public testing::Test {
 protected:
  MixedWorld() {
    WorldConfig cfg;
    auto b = std::make_unique<MixingBackend>();
    // Taken before the backend is moved into the config, as the unique_ptr is empty afterwards.
    backend = b.get();
    cfg.audio = std::move(b);
    world = std::make_unique<World>(std::move(cfg));
    world->log().setQuiet(true);
    source = &world->createObject("loopSource").AddComponent<AudioSource>();
    source->clip = constant(0.5f, 48000);
    source->loop = true;
  }
  std::vector<float> render(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames)), l(static_cast<size_t>(frames));
    backend->render(out.data(), frames);
    for (int i = 0; i < frames; ++i) l[size_t(i)] = out[2 * size_t(i)];
    return l;
  }

  std::unique_ptr<World> world;
  MixingBackend* backend = nullptr;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(MixedWorld, MutingAPlayingSourceSilencesItWithinOneFadeAndWithoutAClick) {
  source->Play();
  EXPECT_NEAR(render(1000).back(), 0.5f, 1e-6);

  source->mute = true;
  // The source is changed between renders, and this frame is run so that its new gain reaches the
  // voice already playing.
  world->frame(World::kHeadlessDt);
  std::vector<float> muted = render(1000);
  EXPECT_GT(muted[0], 0.45f) << "ramps down, does not jump";
  EXPECT_LE(maxStep(muted), 0.5f / kFade + 1e-6);
  EXPECT_EQ(peak(muted, kFade), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted, still playing";

  source->mute = false;
  source->volume = 0.5f;
  world->frame(World::kHeadlessDt);
  // Nothing called Play again: the voice ran on silently while muted and returns at the new
  // volume, 0.5 × 0.5.
  EXPECT_NEAR(render(1000).back(), 0.25f, 1e-6);
}

TEST_F(MixedWorld, OneShotScaleIsKeptWhileTheSourceGainChanges) {
  source->volume = 0.8f;
  source->PlayOneShot(constant(0.5f, 48000), 0.5f);
  // No world frame has run yet, so PlayOneShot must itself bring the source's volume along: 0.5 ×
  // 0.8 × 0.5 = 0.2. After the later change the result is 0.1, which shows that the voice's own
  // scale survived.
  EXPECT_NEAR(render(1000).back(), 0.5f * 0.8f * 0.5f, 1e-6);
  source->volume = 0.4f;
  world->frame(World::kHeadlessDt);
  EXPECT_NEAR(render(1000).back(), 0.5f * 0.4f * 0.5f, 1e-6);
}

TEST_F(MixedWorld, ADisabledOrDestroyedSourceEndsItsVoices) {
  source->Play();
  render(500);
  source->setEnabled(false);
  // Reported at once, before a frame has run; the sound itself still needs the next frame and a
  // fade to go.
  EXPECT_FALSE(source->isPlaying());
  world->frame(World::kHeadlessDt);
  EXPECT_EQ(peak(render(1000), kFade), 0.0f);
  EXPECT_EQ(backend->voiceCount(), 0u);

  AudioSource& other = world->createObject("effectSource").AddComponent<AudioSource>();
  other.PlayOneShot(constant(0.5f, 48000));
  render(500);
  // The reference to the source must not be used once the next frame has run.
  world->destroy(other.gameObject());
  world->frame(World::kHeadlessDt);  // destroyed at the end of this frame
  world->frame(World::kHeadlessDt);  // its voices fade from here
  render(1000);
  EXPECT_EQ(backend->voiceCount(), 0u);
}

// ---------------------------------------------------------------- the SDL device

namespace {

// The driver variable is set only while the world is built, which is enough for a device opened at
// attach. With AfterFirstFrame the caller must set it again before the opening. The audio pointer
// handed back is owned by the world and dies with it.
std::unique_ptr<World> sdlWorld(const char* driver, SdlAudio*& audio, SdlAudio::Open when = SdlAudio::Open::AtAttach) {
  setenv("SDL_AUDIODRIVER", driver, 1);
  WorldConfig cfg;
  auto a = std::make_unique<SdlAudio>(when);
  audio = a.get();
  cfg.audio = std::move(a);
  auto w = std::make_unique<World>(std::move(cfg));
  unsetenv("SDL_AUDIODRIVER");
  return w;
}

}  // namespace

TEST(SdlAudioDevice, WithoutADeviceOneLogLineAndSoundsStillEndOnTime) {
  SdlAudio* audio = nullptr;
  auto w = sdlWorld("no-such-driver", audio);
  EXPECT_FALSE(audio->deviceOpen());
  EXPECT_EQ(w->log().errorCount(), 1);
  EXPECT_TRUE(w->log().containsPart("no audio device"));

  AudioSource& s = w->createObject("effectSource").AddComponent<AudioSource>();
  s.PlayOneShot(constant(0.5f, 24000));  // half a second
  // Half a second is 30 world frames at 60 a second, so the checks at 29 and 31 leave one frame
  // either side. No device pulls samples here, so the frames alone must bring the sound to its
  // end.
  w->runFrames(29);
  EXPECT_TRUE(s.isPlaying());
  w->runFrames(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(w->log().errorCount(), 1);
}

TEST(SdlAudioDevice, ADeviceThatDoesNotOpenLeavesSdlsAudioStartedUntilTheBackendGoes) {
  // SDL's file-writing driver starts, and its device fails to open on a path that cannot be.
  setenv("SDL_DISKAUDIOFILE", "/no/such/folder/sound.raw", 1);
  SdlAudio* audio = nullptr;
  auto w = sdlWorld("disk", audio);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_FALSE(audio->deviceOpen());
  EXPECT_TRUE(w->log().containsPart("no audio device"));
  // Stopping SDL's audio here would wait on its device watcher, in the middle of the start.
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // Destroys the backend along with the world, so the audio pointer is dead from here on.
  w.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SdlAudioDevice, OpensADeviceAndPlaysThroughTheCallback) {
  SdlAudio* audio = nullptr;
  auto w = sdlWorld("dummy", audio);
  ASSERT_TRUE(audio->deviceOpen()) << "SDL's dummy driver is always there";
  EXPECT_EQ(audio->driver(), "dummy");
  EXPECT_EQ(w->log().errorCount(), 0);

  AudioSource& s = w->createObject("loopSource").AddComponent<AudioSource>();
  s.clip = constant(0.5f, 4800);
  s.loop = true;
  s.Play();
  // Only the playing state is checked, since the samples go to SDL's driver and not to the test.
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST(SdlAudioDevice, OpenedAfterTheFirstFrameItTakesOverTheSoundsThatFrameStarted) {
  SdlAudio* audio = nullptr;
  auto w = sdlWorld("dummy", audio, SdlAudio::Open::AfterFirstFrame);
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // for the opening, which comes later
  EXPECT_FALSE(audio->deviceOpen()) << "the start does not wait for the sound system";
  AudioSource& s = w->createObject("music").AddComponent<AudioSource>();
  s.clip = constant(0.5f, 48000);  // a second
  s.Play();
  w->frame(World::kHeadlessDt);
  EXPECT_FALSE(audio->deviceOpen()) << "not before the first frame is drawn";
  EXPECT_TRUE(s.isPlaying());
  // The second frame is the one that opens the device, so the driver variable has to stay set
  // until it has run.
  w->frame(World::kHeadlessDt);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(audio->deviceOpen());
  EXPECT_EQ(audio->driver(), "dummy");
  EXPECT_TRUE(s.isPlaying()) << "the music goes on through the device";
  EXPECT_EQ(w->log().errorCount(), 0);
}

TEST_F(MixedWorld, AClipNamedByASceneSoundsLikeTheBuiltFileOfThatName) {
  backend->setClipLibrary(std::make_unique<ClipLibrary>(ClipLibrary::defaultDir(), world->log()));
  source->loop = false;
  source->PlayOneShot(makeClip("buttonClicked"));  // a name only, as a scene file gives it
  EXPECT_GT(peak(render(4800), 0), 0.01f) << "the built sound plays, not silence";
  // Without this second of rendering, the tail of the click could be taken for sound from the
  // unknown clip below.
  render(48000);  // let the click end
  source->PlayOneShot(makeClip("noSuchSound"));
  EXPECT_EQ(peak(render(4800), 0), 0.0f) << "an unknown name is silence";
  EXPECT_TRUE(world->log().containsPart("noSuchSound")) << "and one log line";
}
