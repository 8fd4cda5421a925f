/*
 * Checks how an AudioSource turns Play, PlayOneShot and Stop into voices of the headless audio
 * backend. The fixture creates sources in a test world and refers to that world's backend; the
 * tests advance time in frames of 1/60 s and then ask which clips still sound, or read the calls
 * the backend has recorded. A source has at most one main voice, started by Play, and beside it
 * one-shots that each run to their own end. Stop, disabling, deactivating or destroying the source
 * silences them all.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_audio.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::TestWorld;

namespace {

class Audio : public testing::Test {
 protected:
  // The cast is to a reference, so a world with another backend throws std::bad_cast here instead
  // of leaving a null to trip over later.
  Audio() : audio(dynamic_cast<HeadlessAudio&>(tw->audio())) {}

  AudioSource& source(const std::string& name = "effectSource") {
    return tw->createObject(name).AddComponent<AudioSource>();
  }
  std::vector<std::string> playing(const AudioSource& s) const { return audio.clipsPlaying(s); }
  using Strings = std::vector<std::string>;

  // The world has to be declared before the backend reference: members are initialised in this
  // order, and the constructor reads the backend out of the world.
  TestWorld tw;
  HeadlessAudio& audio;
  // In frames of 1/60 s these clips last 120, 15 and 30 frames, which the frame counts in the
  // tests rely on.
  ClipRef music = makeClip("music", 2);
  ClipRef click = makeClip("buttonClick", 0.25f);
  ClipRef cheer = makeClip("cheer", 0.5f);
};

struct Timing {
  float length, pitch, timeScale;
  int frames;  // frames of 1/60 s until the sound has ended
};

class AudioTiming : public Audio, public testing::WithParamInterface<Timing> {};

}  // namespace

// The expected frame count is length / |pitch| * 60. The time scale is varied too and must make no
// difference.
TEST_P(AudioTiming, ANonLoopingSoundEndsAfterLengthOverPitchOfUnscaledTime) {
  const Timing& t = GetParam();
  tw->time().setTimeScale(t.timeScale);
  AudioSource& s = source();
  s.clip = makeClip("siren", t.length);
  s.pitch = t.pitch;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  tw.frames(t.frames - 1);
  EXPECT_TRUE(s.isPlaying()) << "one frame before the end";
  tw.frames(1);
  EXPECT_FALSE(s.isPlaying());
  // The finished voice must be gone from the backend, not merely reported as silent.
  EXPECT_EQ(audio.voiceCount(), 0u);
}

// In the third case half a second at half speed lasts a full second, so 60 frames.
INSTANTIATE_TEST_SUITE_P(Table, AudioTiming,
                         testing::Values(Timing{1, 1, 1, 60}, Timing{1, 2, 1, 30}, Timing{0.5f, 0.5f, 1, 60},
                                         Timing{1, -1, 1, 60},   // backwards lasts as long
                                         Timing{1, 1, 0, 60},    // a paused game still hears its sounds end
                                         Timing{1, 1, 0.25f, 60}));

TEST_F(Audio, PlayRestartsTheMainVoiceWithTheCurrentClip) {
  AudioSource& s = source("loopSource");
  s.clip = music;
  s.Play();
  // This is half of the music's two seconds, so it would still have sound left if the new clip did
  // not replace it.
  tw.frames(60);
  s.clip = cheer;
  s.Play();  // replaces the music, from the beginning of the new clip
  EXPECT_EQ(playing(s), Strings{"cheer"});
  // The new clip lasts 0.5 s, which is 30 frames: 29 here and the last one below.
  tw.frames(29);
  EXPECT_TRUE(s.isPlaying());
  tw.frames(1);
  EXPECT_FALSE(s.isPlaying()) << "the music does not come back";
  s.Play();
  s.Play();
  EXPECT_EQ(playing(s), Strings{"cheer"}) << "never two main voices";
}

TEST_F(Audio, OneShotsOverlapEachOtherAndTheMainVoiceAndNothingButStopInterruptsThem) {
  AudioSource& s = source();
  s.clip = music;
  s.loop = true;
  s.Play();
  s.PlayOneShot(click);
  s.PlayOneShot(click);
  s.PlayOneShot(cheer);
  // The main voice comes first, then the one-shots in the order they were started, with the same
  // clip listed twice if it sounds twice.
  EXPECT_EQ(playing(s), (Strings{"music", "buttonClick", "buttonClick", "cheer"}));
  s.Play();  // restarting the main voice leaves the one-shots alone
  EXPECT_EQ(playing(s), (Strings{"music", "buttonClick", "buttonClick", "cheer"}));
  // 15 frames are the 0.25 s of both clicks; the cheer has as much again to go.
  tw.frames(15);
  EXPECT_EQ(playing(s), (Strings{"music", "cheer"})) << "each one-shot ends on its own length";
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(playing(s).empty());

  AudioSource& other = source("effectSource2");
  other.PlayOneShot(cheer);
  EXPECT_TRUE(other.isPlaying()) << "a one-shot alone counts as playing";
  EXPECT_FALSE(s.isPlaying()) << "sources do not share voices";
}

TEST_F(Audio, ALoopPlaysUntilStopped) {
  AudioSource& s = source("loopSource2");
  s.clip = makeClip("engine", 0.1f);
  s.loop = true;
  s.Play();
  tw.seconds(30);
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(s.clip);  // a one-shot of the same clip never loops
  // Six frames are the clip's 0.1 s. The one-shot has ended although the source's loop flag is on,
  // and the single entry left is the looping main voice.
  tw.frames(6);
  EXPECT_EQ(playing(s), Strings{"engine"});
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  tw.frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, TheRecorderLogsEveryCallWithSourceOpAndClipAndTheTraceFollows) {
  AudioSource& s = source("effectSource");
  s.volume = 0.5f;
  s.clip = music;
  s.Play();
  s.PlayOneShot(click, 0.5f);
  s.mute = true;
  s.PlayOneShot(cheer);
  s.Stop();
  s.clip = nullptr;
  s.Play();               // an empty clip is recorded and plays nothing
  s.PlayOneShot(nullptr);
  // Only Play, PlayOneShot and Stop are recorded; changing volume, clip or mute adds no entry.
  ASSERT_EQ(audio.calls().size(), 6u);
  // The recorded volume is the source's times the one-shot's, so 0.5 * 0.5 = 0.25 for the click,
  // and 0 once the source is muted. Stop is recorded with the clip the source holds at that
  // moment.
  const std::vector<std::tuple<std::string, std::string, std::string, float>> expected = {
      {"effectSource", "Play", "music", 0.5f},         {"effectSource", "PlayOneShot", "buttonClick", 0.25f},
      {"effectSource", "PlayOneShot", "cheer", 0.0f},  {"effectSource", "Stop", "music", 0.0f},
      {"effectSource", "Play", "", 0.0f},              {"effectSource", "PlayOneShot", "", 0.0f}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& c = audio.calls()[i];
    EXPECT_EQ(std::tie(c.source, c.op, c.clip), std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]),
                                                         std::get<2>(expected[i])))
        << i;
    EXPECT_FLOAT_EQ(c.volume, std::get<3>(expected[i])) << i;
  }
  EXPECT_FALSE(s.isPlaying());
  // The call with a null clip is counted as well, while the count below is narrowed to one clip
  // name.
  EXPECT_EQ(audio.count("PlayOneShot"), 3);
  EXPECT_EQ(audio.count("Play", "music"), 1);

}

TEST_F(Audio, PlayWithAnEmptyClipSilencesTheMainVoiceOnly) {
  AudioSource& s = source();
  s.clip = music;
  s.Play();
  s.PlayOneShot(cheer);
  s.clip = nullptr;
  // Play replaces the main voice even when there is nothing to put in its place, so the music ends
  // and the one-shot goes on.
  s.Play();
  EXPECT_EQ(playing(s), Strings{"cheer"});
}

TEST_F(Audio, ADestroyedDisabledOrInactiveSourceFallsSilentAndPlaysNothing) {
  AudioSource& a = source("a");
  AudioSource& b = source("b");
  AudioSource& c = source("c");
  for (AudioSource* s : {&a, &b, &c}) {
    s->clip = music;
    s->loop = true;
    s->Play();
  }
  // After this the reference to the first source must not be used again, so only the other two are
  // asked whether they play.
  tw->destroy(a.gameObject());
  b.setEnabled(false);
  c.gameObject().SetActive(false);
  tw.frames(1);
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_FALSE(c.isPlaying());

  // The number of recorded calls is noted first, so that the ignored calls below can be shown to
  // add nothing to it.
  const size_t calls = audio.calls().size();
  b.Play();
  c.PlayOneShot(cheer);
  EXPECT_EQ(audio.calls().size(), calls) << "nothing reaches the backend";
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_TRUE(tw->log().containsPart("\"b\" ignored"));
  EXPECT_TRUE(tw->log().containsPart("\"c\" ignored"));
  c.gameObject().SetActive(true);
  EXPECT_FALSE(c.isPlaying()) << "a stopped sound does not come back";
}

TEST_F(Audio, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
  AudioSource* s = nullptr;
  AudioSource* quiet = nullptr;
  // Objects made inside build() wake only when the function returns, so clip, loop and playOnAwake
  // are all set before the source decides whether to play.
  tw.build([&](World& w) {
    s = &w.createObject("ambience").AddComponent<AudioSource>();
    s->clip = music;
    s->loop = true;
    s->playOnAwake = true;
    quiet = &w.createObject("quiet").AddComponent<AudioSource>();
    quiet->clip = music;
    EXPECT_FALSE(s->isPlaying()) << "not before the scene is built";
  });
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // One Play came from the end of the build and one from switching the object back on. The source
  // without playOnAwake has the same clip and would show up in this count.
  EXPECT_EQ(audio.count("Play", "music"), 2);

  // A copy wakes as an object of its own: it takes over clip and playOnAwake, starts by itself and
  // is recorded under the copy's name.
  GameObject& copy = tw->instantiate(s->gameObject());
  EXPECT_TRUE(copy.findComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(audio.calls().back().source, "ambience(Clone)");
}
