/*
 * Turns the bytes of a WAV file into a shared clip of float samples at the mixer's rate. loadWav
 * reads the file and hands it to decodeWav, which has readChunks locate the format and sample
 * data, accepts 16-bit PCM in one or two channels, and resamples when the rates differ. A decoding
 * failure comes back as a null clip plus a reason; loadWav logs the reason and substitutes a
 * silent clip.
 */
#include "engine/audio/clip_loader.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// WAV numbers are little-endian; building them byte by byte works on any host and at any
// alignment. The caller must have checked that the bytes exist.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Returns false so that a check can report and leave in one statement; `error` may be null.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

struct Format {
  uint16_t tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

// Walks the RIFF chunks; finds "fmt " and "data".
bool readChunks(std::span<const uint8_t> b, Format& fmt, std::span<const uint8_t>& data, std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF WAVE file");
  bool haveFmt = false, haveData = false;
  size_t at = 12;
  // Eight bytes must remain for a chunk's id and size, which also keeps `avail` below from
  // wrapping under zero.
  while (at + 8 <= b.size()) {
    const uint8_t* h = b.data() + at;
    const size_t size = u32(h + 4);
    const size_t body = at + 8;
    const size_t avail = b.size() - body;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) return fail(error, "its format chunk is too short");
      const uint8_t* f = b.data() + body;
      fmt.tag = u16(f);
      fmt.channels = u16(f + 2);
      fmt.rate = u32(f + 4);
      fmt.bits = u16(f + 14);
      if (fmt.tag == kFormatExtensible) {
        if (size < 40 || avail < 40) return fail(error, "its extensible format chunk is too short");
        fmt.tag = u16(f + 24);  // the first two bytes of the sub-format GUID name the coding
      }
      haveFmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      // Writers that stream (or stop early) leave the size too large: take what is there.
      data = b.subspan(body, std::min(size, avail));
      haveData = true;
      // The walk ends at the sample data, so the format chunk has to come before it.
      break;
    }
    // A chunk that claims more than is left has no successor to find; stopping here also keeps
    // `at` within reach of the buffer.
    if (size > avail) break;
    // A body of 5 bytes starting at 20 puts the next header at 26, not 25.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) return fail(error, "it has no format chunk");
  if (!haveData) return fail(error, "it has no data chunk");
  return true;
}

}  // namespace

std::vector<float> resampleLinear(const std::vector<float>& in, int channels, int fromRate, int toRate) {
  channels = std::max(channels, 1);
  const size_t inFrames = in.size() / size_t(channels);
  // Returning early on no frames also protects `inFrames - 1` below from wrapping.
  if (fromRate == toRate || inFrames == 0 || fromRate <= 0 || toRate <= 0) return in;
  // Three frames going from 22050 to 44100 become six, with a step of 0.5. Output frame 3 sits at
  // 1.5, halfway between inputs 1 and 2; frame 5 sits at 2.5, where both indexes are held at 2 and
  // the last frame repeats.
  const size_t outFrames = size_t(std::llround(double(inFrames) * toRate / fromRate));
  std::vector<float> out(outFrames * size_t(channels));
  const double step = double(fromRate) / toRate;
  for (size_t o = 0; o < outFrames; ++o) {
    const double p = double(o) * step;
    const size_t i = std::min(size_t(p), inFrames - 1);
    const size_t j = std::min(i + 1, inFrames - 1);
    const float t = float(p - double(i));
    for (int c = 0; c < channels; ++c) {
      const float a = in[i * size_t(channels) + size_t(c)], b = in[j * size_t(channels) + size_t(c)];
      out[o * size_t(channels) + size_t(c)] = a + (b - a) * t;
    }
  }
  return out;
}

ClipRef decodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
  Format fmt;
  std::span<const uint8_t> data;
  if (!readChunks(bytes, fmt, data, error)) return nullptr;
  if (fmt.tag != kFormatPcm) {
    fail(error, "its coding is " + std::to_string(fmt.tag) + ", not PCM");
    return nullptr;
  }
  if (fmt.bits != 16) {
    fail(error, "it has " + std::to_string(fmt.bits) + "-bit samples, not 16-bit");
    return nullptr;
  }
  if (fmt.channels != 1 && fmt.channels != 2) {
    fail(error, "it has " + std::to_string(fmt.channels) + " channels, not 1 or 2");
    return nullptr;
  }
  if (fmt.rate < 1000 || fmt.rate > 384000) {
    fail(error, "its sample rate " + std::to_string(fmt.rate) + " is out of range");
    return nullptr;
  }
  const size_t frameBytes = 2u * fmt.channels;
  // Whole frames only: 10 bytes of stereo give 2 frames, and the 2 bytes left over are dropped.
  const size_t frames = data.size() / frameBytes;
  std::vector<float> samples(frames * fmt.channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(int16_t(u16(data.data() + 2 * i))) / 32768.0f;

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = fmt.channels;
  clip->sampleRate = Mixer::kRate;
  clip->samples = int(fmt.rate) == Mixer::kRate ? std::move(samples)
                                                 : resampleLinear(samples, fmt.channels, int(fmt.rate), Mixer::kRate);
  // Measured after resampling, in frames rather than samples, so stereo does not count double.
  clip->length = float(double(clip->samples.size() / fmt.channels) / Mixer::kRate);
  return clip;
}

ClipRef silentClip(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // A negative length becomes 0. The samples stay empty and the sample rate 0, as in a clip not
  // yet decoded.
  clip->length = std::max(length, 0.0f);
  return clip;
}

ClipRef loadWav(const std::string& path, Log* log) {
  std::string stem = std::filesystem::path(path).stem().string();
  std::string why;
  // Opened at the end so that tellg gives the size; the seek back to 0 must come before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  if (!in || size < 0) {
    why = "it cannot be opened";
  } else {
    // In one read: the title's music is a megabyte and a half, and the game waits for it.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // A read that delivers fewer than `size` bytes fails as a whole, so a partly read file is not
    // decoded.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
      why = "it cannot be read";
    } else if (ClipRef clip = decodeWav(bytes, stem, &why)) {
      return clip;
    }
  }
  if (log) log->error("sound file \"" + path + "\" not loaded: " + why + "; the sound is silent");
  return silentClip(std::move(stem));
}

}  // namespace eng
