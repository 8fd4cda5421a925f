// rt_sfx: the build-time sound maker.
//
//   rt_sfx render PARAMS.json OUTDIR     every sound of the file as OUTDIR/<name>.wav
//   rt_sfx silence MILLISECONDS OUT.wav  a silent stand-in (voice lines without a speech engine)
//
// Files are 16-bit PCM mono at 48 kHz. A bad parameter file stops the build with a message
// that names the file and the sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sfx/synth.h"

namespace {

// Writes the low byte first, as WAV needs, using shifts so the host's own byte order doesn't
// matter.
void put16(std::ofstream& o, uint16_t v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  o.write(b, 2);
}
void put32(std::ofstream& o, uint32_t v) {
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  o.write(b, 4);
}

// Returns false when the file can't be opened, written or renamed; the callers print the message.
bool writeWav(const std::string& path, const std::vector<float>& samples) {
  const std::string tmp = path + ".tmp";
  {
    // The inner block ends this stream's life, so the file is closed before the rename.
    std::ofstream o(tmp, std::ios::binary);
    if (!o) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    put32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, sfx::kRate);
    // Bytes per second: 48000 frames of 2 bytes give 96000. The next two fields are bytes per
    // frame and bits per sample.
    put32(o, sfx::kRate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, dataBytes);
    for (float s : samples) {
      // Clamping comes first because a value beyond 1 would wrap round in 16 bits. 0.5 becomes
      // 16384, and -1 becomes -32767.
      const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
      put16(o, uint16_t(int16_t(v)));
    }
    // Flushing pushes out buffered bytes, so a failed write shows here, before the rename.
    if (!o.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);  // a half-written file never looks finished
  return !ec;
}

int renderFile(const std::string& params, const std::string& outDir) {
  std::ifstream in(params);
  if (!in) {
    std::fprintf(stderr, "rt_sfx: cannot read %s\n", params.c_str());
    return 1;
  }
  nlohmann::json doc;
  try {
    // The null means no parser callback, and true makes a syntax error throw, which the catch
    // turns into a message.
    doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rt_sfx: %s: %s\n", params.c_str(), e.what());
    return 1;
  }
  if (!doc.contains("sounds") || !doc["sounds"].is_object()) {
    std::fprintf(stderr, "rt_sfx: %s: no \"sounds\" object\n", params.c_str());
    return 1;
  }
  std::filesystem::create_directories(outDir);
  // The first sound that fails ends the run; files written for the sounds before it stay in place.
  for (const auto& [name, sound] : doc["sounds"].items()) {
    std::vector<float> samples;
    try {
      samples = sfx::render(sound);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "rt_sfx: %s: sound \"%s\": %s\n", params.c_str(), name.c_str(), e.what());
      return 1;
    }
    const std::string out = (std::filesystem::path(outDir) / (name + ".wav")).string();
    if (!writeWav(out, samples)) {
      std::fprintf(stderr, "rt_sfx: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

// The exit code is 1 when the work fails and 2 when the command line fits neither form.
int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 3 && a[0] == "render") return renderFile(a[1], a[2]);
  if (a.size() == 3 && a[0] == "silence") {
    // A negative time is raised to 0, which gives a file with a header and no samples. 250 ms
    // gives 12000 samples.
    const double seconds = std::max(0.0, std::atof(a[1].c_str()) / 1000.0);
    const auto dir = std::filesystem::path(a[2]).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir);
    if (!writeWav(a[2], std::vector<float>(size_t(seconds * sfx::kRate), 0.0f))) {
      std::fprintf(stderr, "rt_sfx: cannot write %s\n", a[2].c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: rt_sfx render PARAMS.json OUTDIR | rt_sfx silence MILLISECONDS OUT.wav\n");
  return 2;
}
