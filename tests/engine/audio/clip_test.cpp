/*
 * Tests the way from a WAV file to a playable clip, then the sounds that come with the game. WAV
 * files are assembled byte by byte and read back through loadWav, with intact files compared to
 * the sine they were made from and damaged ones expected to give a silent clip and one log line.
 * On top of that the clip library is tested: loading on demand, sharing, numbered lists and
 * filling a script's clip fields. The last tests run the library on the real sound folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/script.h"
#include "game/core/SoundManager.h"
#include "game/game.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::TempFolder;

namespace {


// A WAV file written byte by byte, independently of the loader.
struct WavFile {
  uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  uint16_t channels = 1;
  uint16_t bits = 16;
  uint32_t rate = 48000;
  std::vector<int16_t> samples;
  bool extensible = false;
  std::string chunkBeforeData;  // raw bytes of further chunks
  bool withData = true;
  int64_t statedDataBytes = -1;  // -1: the true size

  // Puts the file together from the inside out, because each chunk is preceded by its size: first
  // the format fields, then the body with all chunks, then the RIFF header with the size of the
  // body.
  std::string bytes() const {
    std::string fmt, out;
    put16(fmt, extensible ? 0xFFFE : format);
    put16(fmt, channels);
    put32(fmt, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 48000 Hz gives 192000 and 4.
    put32(fmt, rate * channels * bits / 8);
    put16(fmt, uint16_t(channels * bits / 8));
    put16(fmt, bits);
    if (extensible) {
      // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
      // sub-format, of which the last 14 are the fixed text below.
      put16(fmt, 22);
      put16(fmt, bits);
      put32(fmt, channels == 2 ? 3 : 4);
      put16(fmt, format);  // the sub-format GUID begins with the coding
      fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, uint32_t(fmt.size()));
    body += fmt;
    body += chunkBeforeData;
    if (withData) {
      std::string data;
      for (int16_t s : samples) put16(data, uint16_t(s));
      body += "data";
      // Only the size in the header can be overridden; the samples are written in full either way,
      // so the two may disagree.
      put32(body, statedDataBytes < 0 ? uint32_t(data.size()) : uint32_t(statedDataBytes));
      body += data;
    }
    out = "RIFF";
    put32(out, uint32_t(body.size()));
    return out + body;
  }
  // WAV numbers are little-endian: 0x1234 is written as 34 12. Writing byte by byte gives the same
  // file on any machine.
  static void put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
  }
  static void put32(std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xFFFF));
    put16(s, uint16_t(v >> 16));
  }
};

// 0.1 s of a 300 Hz sine at half scale; a second channel carries it inverted at half.
WavFile toneFile(uint16_t channels, uint32_t rate) {
  WavFile w;
  w.channels = channels;
  w.rate = rate;
  // A tenth of a second: 2205 frames at 22050 Hz, 4800 at 48000 Hz.
  const int frames = int(rate / 10);
  for (int i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 300 * i / rate);
    w.samples.push_back(int16_t(std::lround(v * 32767)));
    // Channels are interleaved frame by frame. The second one differs in sign and size, so swapped
    // or mixed channels cannot pass for correct ones.
    if (channels == 2) w.samples.push_back(int16_t(std::lround(-0.5 * v * 32767)));
  }
  return w;
}

// The temporary stream is closed at the end of the statement, so the file is complete before
// anyone reads it. Binary mode keeps bytes that look like line ends unchanged.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The largest absolute sample; a clip without samples gives 0.
float peakOf(const AudioClip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace

// ---------------------------------------------------------------- loading

struct Format {
  uint16_t channels;
  uint32_t rate;
  double tolerance;  // linear resampling of a 300 Hz sine: error grows with the step
};
class WavRoundTrip : public testing::TestWithParam<Format> {};

TEST_P(WavRoundTrip, SamplesComeBackAt48kHzInTime) {
  const Format p = GetParam();
  TempFolder dir;
  writeFile(dir / "tone.wav", toneFile(p.channels, p.rate).bytes());
  Log log;
  ClipRef c = loadWav(dir / "tone.wav", &log);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(c->name, "tone");
  EXPECT_EQ(c->channels, p.channels);
  EXPECT_EQ(c->sampleRate, Mixer::kRate);
  // Whatever the file's rate, 0.1 s becomes 4800 frames at 48 kHz, each with one sample per
  // channel.
  ASSERT_EQ(c->samples.size(), size_t(4800 * p.channels));
  EXPECT_NEAR(c->length, 0.1f, 1e-6);
  // One input frame spans 48000 / rate output frames, and that many are left out at the end: 6 for
  // 8000 Hz, 2 for 22050 Hz, none for 96000 Hz, where the integer division gives 0.
  for (size_t o = 0; o < 4800 - 48000 / p.rate; ++o) {  // the last input frame has nothing after it
    const double want = 0.5 * std::sin(2 * std::numbers::pi * 300 * double(o) / Mixer::kRate);
    ASSERT_NEAR(c->samples[o * p.channels], want, p.tolerance) << "frame " << o;
    if (p.channels == 2) {
      ASSERT_NEAR(c->samples[o * 2 + 1], -0.5 * want, p.tolerance) << "frame " << o;
    }
  }
}

// Rates of 48000 and 96000 Hz need no values between input frames, so they get the tightest
// tolerance. The 8000 Hz file has the widest steps and the loosest one.
INSTANTIATE_TEST_SUITE_P(Table, WavRoundTrip,
                         testing::Values(Format{1, 48000, 1e-4}, Format{2, 48000, 1e-4}, Format{1, 22050, 2e-3},
                                         Format{2, 44100, 1e-3}, Format{1, 8000, 5e-3}, Format{1, 96000, 1e-4}));

TEST(WavLoad, ExtensibleFormatsOddChunksAndStreamedSizesAreRead) {
  TempFolder dir;
  WavFile ext = toneFile(1, 48000);
  ext.extensible = true;
  WavFile chunks = toneFile(2, 48000);
  // The stated size is 3 and a zero byte pads it to 4, so a reader that skips only 3 bytes misses
  // the next chunk. The literal is split because "abc" would otherwise be read as more digits of
  // the hex escape, and the length is given because of the zero bytes.
  chunks.chunkBeforeData = std::string("LIST\x03\x00\x00\x00" "abc\x00", 12);  // odd size, padded
  WavFile streamed = toneFile(1, 48000);
  streamed.statedDataBytes = 0x7FFFFF00;  // a writer that never came back to fix the size
  for (const WavFile* w : {&ext, &chunks, &streamed}) {
    writeFile(dir / "x.wav", w->bytes());
    Log log;
    ClipRef c = loadWav(dir / "x.wav", &log);
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The files are already at 48 kHz, so the count must match the input exactly, also where the
    // header promises far more data than there is.
    EXPECT_EQ(c->samples.size(), w->samples.size());
    // Frame 24 is 0.15 of a period into the tone, where the value is about 0.405. The index is
    // multiplied by the channel count to stay on the first channel.
    EXPECT_NEAR(c->samples[24 * w->channels], 0.5 * std::sin(2 * std::numbers::pi * 300 * 24 / 48000.0), 1e-4);
  }
}

struct Broken {
  const char* what;
  std::string bytes;  // nothing is written when empty and `missing`
  bool missing;
  // A piece of text that the log line has to contain.
  const char* reason;
};

// Starts from a valid tone and spoils one thing. The change is a plain function pointer, so the
// lambdas passed in cannot capture anything.
WavFile with(void (*change)(WavFile&)) {
  WavFile w = toneFile(1, 22050);
  change(w);
  return w;
}

class BrokenWav : public testing::TestWithParam<Broken> {};

TEST_P(BrokenWav, IsOneLogLineAndASilentClip) {
  const Broken& p = GetParam();
  TempFolder dir;
  const std::string path = dir / "siren.wav";
  if (!p.missing) writeFile(path, p.bytes);
  Log log;
  log.setQuiet(true);
  ClipRef c = loadWav(path, &log);
  // Even a failed load returns a clip, named after the file, so callers need no check for null.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "siren");
  EXPECT_TRUE(c->samples.empty());
  EXPECT_EQ(c->length, 0.0f);
  // Being quiet does not stop the log from collecting lines, which is what makes this count
  // possible.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].error);
  EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(p.reason), std::string::npos) << log.lines()[0].text;

  Mixer m;  // the game goes on: playing it is silence
  m.play(1, c, true, false);
  // The buffer starts full of ones, so the zeros expected below show that the mixer really wrote
  // silence into it. It holds 100 frames of two channels.
  std::vector<float> out(200, 1.0f);
  m.mix(out.data(), 100);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  EXPECT_FALSE(m.isPlaying(1));
}

// The short format case keeps 26 bytes: 12 of RIFF header, 8 of chunk header and 6 of the 16
// format bytes. The case without chunks states its length because the text contains zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenWav,
    testing::Values(
        Broken{"missing", "", true, "cannot be opened"}, Broken{"empty", "", false, "not a RIFF WAVE"},
        Broken{"text", "hello, I am not a sound", false, "not a RIFF WAVE"},
        Broken{"no chunks", std::string("RIFF\x04\x00\x00\x00WAVE", 12), false, "no format chunk"},
        Broken{"no data", with([](WavFile& w) { w.withData = false; }).bytes(), false, "no data chunk"},
        Broken{"8-bit", with([](WavFile& w) { w.bits = 8; }).bytes(), false, "8-bit"},
        Broken{"24-bit", with([](WavFile& w) { w.bits = 24; }).bytes(), false, "24-bit"},
        Broken{"float", with([](WavFile& w) { w.format = 3; }).bytes(), false, "not PCM"},
        Broken{"3 channels", with([](WavFile& w) { w.channels = 3; }).bytes(), false, "3 channels"},
        Broken{"short fmt", with([](WavFile& w) { w.samples.clear(); }).bytes().substr(0, 26), false,
               "format chunk is too short"}),
    [](const testing::TestParamInfo<Broken>& i) {
      std::string n = i.param.what;
      // Test names may hold only letters, digits and underscores, so "8-bit" becomes "8_bit". The
      // cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---------------------------------------------------------------- the library

namespace {

class Slots : public Script {
  RT_SCRIPT(Slots)
 public:
  // Three situations for fill(): a sound exists and the field is empty, a sound exists but the
  // test has set the field, and there is no sound of that name.
  ClipRef click, preset, nothing;
  List<ClipRef> VO;
  int notAClip = 0;
  static void Describe(ScriptTypeBuilder<Slots>& t) {
    t.field("click", &Slots::click);
    t.field("preset", &Slots::preset);
    t.field("nothing", &Slots::nothing);
    t.field("VO", &Slots::VO);
    t.field("notAClip", &Slots::notAClip);
  }
};

class Library : public testing::Test {
 protected:
  // The library is built on the folder and the log, so both are declared before it. The files may
  // be written after it is made because it reads nothing until asked. VO_2 is left out on purpose
  // as a gap in the numbering.
  Library() : lib(dir.path(), log) {
    log.setQuiet(true);
    for (const char* n : {"click", "preset", "VO_0", "VO_1", "VO_3"}) writeFile(dir / (std::string(n) + ".wav"), toneFile(1, 48000).bytes());
  }
  TempFolder dir;
  Log log;
  ClipLibrary lib;
};

}  // namespace

TEST_F(Library, LoadsANameOnceAndSharesIt) {
  EXPECT_EQ(lib.loadedCount(), 0u) << "nothing is read before it is asked for";
  ClipRef a = lib.get("click");
  EXPECT_EQ(a->samples.size(), 4800u);
  // Comparing the references, not the contents, shows that both calls share one clip.
  EXPECT_EQ(lib.get("click"), a);
  EXPECT_EQ(lib.loadedCount(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Library, AnUnknownNameIsOneLogLineAndSilence) {
  ClipRef c = lib.get("policeSiren");
  EXPECT_TRUE(c->samples.empty());
  EXPECT_EQ(c->name, "policeSiren");
  // Asking again must not add a second line, so the failure has to be remembered.
  lib.get("policeSiren");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("policeSiren"), std::string::npos);
}

TEST_F(Library, AListRunsUpToTheFirstMissingNumber) {
  List<ClipRef> vo = lib.list("VO");
  // VO_0 and VO_1 are found, VO_2 is missing, and so VO_3 is never reached.
  ASSERT_EQ(vo.count(), 2);
  EXPECT_EQ(vo[1]->name, "VO_1");
  // Running into the end of a list is normal and logs nothing; only a list without a first entry
  // does, as the last check shows.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(lib.list("cheers").empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(LibraryNames, ANameThatLeadsOutOfTheFolderIsOneLogLineAndSilence) {
  TempFolder root;  // root/sounds is the library; root/secret.wav lies beside it
  // The inner folder has to exist, or the path that goes through it would fail for that reason
  // alone.
  std::filesystem::create_directories(root / "sounds/sub");
  // Both files really exist, one for get() and one as the first entry of a list, so only the check
  // of the name can keep them out.
  for (const char* n : {"secret", "secret_0"}) writeFile(root / (std::string(n) + ".wav"), toneFile(1, 48000).bytes());
  Log log;
  log.setQuiet(true);
  ClipLibrary lib(root / "sounds", log);
  const char* names[] = {"../secret", "sub/../../secret", "./../secret"};
  for (const char* name : names) {
    EXPECT_FALSE(lib.has(name)) << name;
    for (int twice = 0; twice < 2; ++twice) EXPECT_TRUE(lib.get(name)->samples.empty()) << name;
  }
  EXPECT_TRUE(lib.list("../secret").empty()) << "no list is read from beside the folder";
  // Three names asked for twice give one line each, has() gives none, and the list adds the
  // fourth.
  ASSERT_EQ(log.lines().size(), 4u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(log.lines()[i].text.find(std::string("\"") + names[i] + "\" is not a plain name"), std::string::npos)
        << log.lines()[i].text;
  EXPECT_NE(log.lines()[3].text.find("\"../secret\" is not a plain name"), std::string::npos);
}

TEST_F(Library, FillGivesEmptyClipFieldsTheSoundsOfTheirNames) {
  rt::test::TestWorld tw;
  Slots& s = tw->createObject("sounds").AddComponent<Slots>();
  ClipRef mine = makeClip("mine");
  s.preset = mine;
  const std::vector<std::string> filled = lib.fill(s);
  // The names come back in declared order and include only fields that were filled. The field that
  // was already set is left out although a file of that name exists.
  EXPECT_EQ(filled, (std::vector<std::string>{"click", "VO"}));
  EXPECT_EQ(s.click, lib.get("click"));
  EXPECT_EQ(s.preset, mine) << "what the scene set stays";
  EXPECT_FALSE(s.nothing);
  EXPECT_EQ(s.VO.count(), 2);
  // The field without a sound gives the only line; the int field is passed over silently.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Slots: no sound for nothing");
}

// ---------------------------------------------------------------- the built sounds

namespace {

// Slots of the sound manager that no script plays.
const std::set<std::string> kUnplayed = {"t1",         "t2",           "next",         "placed",     "swish",
                                         "dinoJump",   "lockrotate2",  "moneyExplode", "dinoSounds", "prison",
                                         "badge",      "moneyExplodes", "bridge",      "dinoCarImp", "carHit",
                                         "ponyTap",    "carHeavy",     "clean"};

// A file that is missing or malformed makes parse throw, which fails the test that asked for it.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(BuiltSounds, EverySoundManagerSlotThatAScriptPlaysHasASound) {
  rt::test::TestWorld tw;
  tw->log().setQuiet(true);
  auto& sm = tw->createObject("SoundManager").AddComponent<rt::SoundManager>();
  ClipLibrary lib(ClipLibrary::defaultDir(), tw->log());
  lib.fill(sm);
  for (const FieldInfo& f : sm.scriptType().fields()) {
    // The address comes without a type, so the field's type is compared first and decides which
    // cast is valid.
    if (f.type == typeid(ClipRef)) {
      const auto& clip = *static_cast<ClipRef*>(f.address(sm));
      // This works in both directions: a played slot without a sound fails, and so does a slot
      // listed as unplayed that has one. The list above has to change together with the sounds.
      EXPECT_EQ(bool(clip), !kUnplayed.count(f.name)) << f.name;
      if (clip) {
        EXPECT_GT(clip->length, 0.03f) << f.name;
      }
    } else if (f.type == typeid(List<ClipRef>)) {
      const auto& list = *static_cast<List<ClipRef>*>(f.address(sm));
      EXPECT_EQ(list.empty(), kUnplayed.count(f.name) == 1) << f.name;
    }
  }
  EXPECT_GE(sm.VoiceOvers.count(), 35) << "0-31 for the missions, 32-34 for the scenes";
  EXPECT_EQ(sm.cheersVO.count(), 5);
  EXPECT_EQ(sm.swoop.count(), 3);
  for (const ClipRef& vo : sm.VoiceOvers) EXPECT_GT(vo->length, 0.5f) << vo->name;
  // The unplayed slots stay empty, and that must not count as an error.
  EXPECT_EQ(tw->log().errorCount(), 0);
}

TEST(BuiltSounds, SynthesisedSoundsAreAudibleSoftAndStartAndEndAtRest) {
  Log log;
  ClipLibrary lib(ClipLibrary::defaultDir(), log);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(rt::assetDir() + "/sounds")) {
    // This file has lists of spoken lines and no "sounds" entry, so it is left to the next test.
    if (entry.path().filename() == "voice_lines.json") continue;
    const nlohmann::json doc = readJson(entry.path().string());
    for (const auto& [name, sound] : doc["sounds"].items()) {
      ClipRef c = lib.get(name);
      ASSERT_FALSE(c->samples.empty()) << name;
      const float p = peakOf(*c);
      EXPECT_GT(p, 0.05f) << name;
      EXPECT_LE(p, 0.6f) << name << " is too loud for small ears";
      // A sound played once has to begin and end near zero, or it would click. A loop may start
      // anywhere, but its last sample must lie close to its first, since they follow each other at
      // the join.
      if (!sound.value("loop", false)) {
        EXPECT_LT(std::fabs(c->samples.front()), 0.01f) << name;
        EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << name;
      } else {
        EXPECT_LT(std::fabs(c->samples.back() - c->samples.front()), 0.1f) << name << " has a seam";
      }
      ++count;
    }
  }
  EXPECT_GE(count, 50);
  // The music loops last whole bars: 32 beats at 120 and at 88 beats a minute.
  EXPECT_NEAR(lib.get("Bg1")->length, 16.0f, 1e-4);
  // 32 * 60 / 88 is about 21.82 s; at 120 beats a minute the same 32 beats take 16 s.
  EXPECT_NEAR(lib.get("gameplay_0")->length, 32 * 60 / 88.0f, 1e-4);
  EXPECT_TRUE(log.lines().empty());
}

TEST(BuiltSounds, VoiceLinesAreNumberedInOrderAndCoverTheSceneIndices) {
  const nlohmann::json doc = readJson(rt::assetDir() + "/sounds/voice_lines.json");
  for (const auto& [list, lines] : doc["lists"].items())
    for (size_t i = 0; i < lines.size(); ++i) {
      // The stated index must equal the line's place in the list, so there are no gaps; the
      // library would end a list at the first one.
      EXPECT_EQ(lines[i]["index"].get<size_t>(), i) << list;
      EXPECT_FALSE(lines[i]["text"].get<std::string>().empty()) << list << " " << i;
    }
  const size_t voiceOvers = doc["lists"]["VoiceOvers"].size();
  for (const auto& [scene, index] : doc["sceneIndices"].items()) {
    // Indices below 32 belong to the missions, so a scene's line starts at 32 and must still lie
    // inside the list.
    EXPECT_GE(index.get<size_t>(), 32u) << scene;
    EXPECT_LT(index.get<size_t>(), voiceOvers) << scene;
  }
}
