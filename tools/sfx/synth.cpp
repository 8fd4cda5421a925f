/*
 * Turns one sound's JSON into samples. For each layer, render reads the settings, expands the
 * notes and adds every note into one shared buffer; echo, length, peak level and edge fades then
 * work on the whole mix. That order matters: the echo needs all the layers, folding a loop needs
 * the echo's tail, and the peak is only known once both are in. One noise generator runs through
 * all the layers of a sound, so a change to an early noise note alters the later ones.
 */
#include "tools/sfx/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace sfx {

namespace {

constexpr double kTwoPi = 6.283185307179586;

using nlohmann::json;

// A missing key gives the fallback, but a key that is present with another type throws rather than
// being ignored.
double num(const json& j, const char* key, double fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
  return j[key].get<double>();
}

// A small deterministic noise source, so every build makes the same files.
struct Noise {
  // The state must start non-zero: shifts and exclusive-ors of 0 stay 0, and the noise would be
  // constant.
  uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2 to the 31st gives 0 to 2, and taking 1 away centres it on zero.
    return float(state) / 2147483648.0f - 1.0f;
  }
};

float wave(const std::string& kind, double phase) {  // phase in cycles
  // Keeps only the position within the cycle, so a phase of 3.25 reads as 0.25.
  const double x = phase - std::floor(phase);
  if (kind == "sine") return float(std::sin(kTwoPi * x));
  // Rises from -1 at the cycle's start to 1 at its middle, then falls back.
  if (kind == "triangle") return float(x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
  if (kind == "square") return float(std::tanh(4 * std::sin(kTwoPi * x)) / std::tanh(4.0));  // rounded edges
  if (kind == "saw") {  // the first eight harmonics: bright but never buzzy
    double s = 0;
    for (int k = 1; k <= 8; ++k) s += ((k & 1) ? 1 : -1) * std::sin(kTwoPi * k * x) / k;
    return float(s * 0.55);
  }
  throw std::runtime_error("unknown wave \"" + kind + "\"");
}

struct Layer {
  std::string wave = "sine";
  std::vector<std::pair<double, double>> partials;  // ratio, amplitude
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  double gain = 1;
  double sweep = 0;  // semitones over the gate
  double bendSemis = 0, bendTime = 0;
  double vibRate = 0, vibDepth = 0, tremRate = 0, tremDepth = 0;
  // A cut-off of 0 leaves that filter out.
  double lowpass = 0, lowpassTo = 0, highpass = 0;
};

struct Note {
  double start = 0, gate = 0;
  std::vector<double> freqs;  // one per chord tone; noise hits have one entry of 0
};

// The release starts from the level reached at the gate's end, so a short note doesn't jump. With
// the default settings and a gate of 0.055 s, decay is half done at 0.85, and 0.025 s later the
// level is 0.425.
double envelope(const Layer& l, double t, double gate) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < l.attack) return u / l.attack;
    u -= l.attack;
    if (u < l.decay) return 1 - (1 - l.sustain) * (u / l.decay);
    return l.sustain;
  };
  if (t < gate) return held(t);
  const double fromLevel = held(gate);
  const double r = t - gate;
  return r >= l.release ? 0 : fromLevel * (1 - r / l.release);
}

Layer readLayer(const json& j) {
  Layer l;
  if (j.contains("wave")) l.wave = j["wave"].get<std::string>();
  // The small floors on attack, decay and release keep the divisions in envelope away from zero.
  l.attack = std::max(num(j, "attack", l.attack), 1e-4);
  l.decay = std::max(num(j, "decay", l.decay), 1e-4);
  l.sustain = std::clamp(num(j, "sustain", l.sustain), 0.0, 1.0);
  l.release = std::max(num(j, "release", l.release), 1e-4);
  l.gain = num(j, "gain", 1);
  l.sweep = num(j, "sweep", 0);
  l.lowpass = num(j, "lowpass", 0);
  // Defaults to the starting cut-off, so without this key the filter stays still.
  l.lowpassTo = num(j, "lowpassTo", l.lowpass);
  l.highpass = num(j, "highpass", 0);
  auto pair = [&](const char* key, double& a, double& b) {
    if (!j.contains(key)) return;
    if (!j[key].is_array() || j[key].size() != 2) throw std::runtime_error(std::string("\"") + key + "\" must be [a, b]");
    a = j[key][0].get<double>();
    b = j[key][1].get<double>();
  };
  pair("bend", l.bendSemis, l.bendTime);
  pair("vibrato", l.vibRate, l.vibDepth);
  pair("tremolo", l.tremRate, l.tremDepth);
  if (j.contains("partials"))
    for (const json& p : j["partials"]) l.partials.emplace_back(p.at(0).get<double>(), p.at(1).get<double>());
  // With no partials given, the layer is the plain wave at its own pitch and full amplitude.
  if (l.partials.empty()) l.partials.emplace_back(1.0, 1.0);
  return l;
}

// Without "notes" the layer is a single note. sequenceEnd receives the musical end, without the
// release, and render uses it as a loop's default length.
std::vector<Note> readNotes(const json& j, const Layer& l, double bpm, double& sequenceEnd) {
  std::vector<Note> notes;
  if (!j.contains("notes")) {
    Note n;
    n.start = num(j, "start", 0);
    n.gate = num(j, "dur", 0.2);
    double f = 0;
    if (j.contains("note")) f = noteFrequency(j["note"].get<std::string>());
    else f = num(j, "freq", 440);
    // renderNote runs once per frequency, so noise still needs one entry, though its value isn't
    // used for the sound.
    if (l.wave == "noise") f = 0;
    n.freqs = {f};
    sequenceEnd = n.start + n.gate;
    notes.push_back(n);
    return notes;
  }
  // At 120 bpm a step of 0.5 beats lasts 0.25 s, so "G5:2" takes 0.5 s and sounds for 0.46 s of
  // it.
  const double stepSeconds = num(j, "step", 0.5) * 60.0 / bpm;
  const int repeat = std::max(1, int(num(j, "repeat", 1)));
  const double offset = num(j, "start", 0);
  double t = offset;
  for (int r = 0; r < repeat; ++r) {
    std::istringstream in(j["notes"].get<std::string>());
    std::string token;
    while (in >> token) {
      double steps = 1;
      std::string pitch = token;
      if (auto colon = token.find(':'); colon != std::string::npos) {
        pitch = token.substr(0, colon);
        steps = std::stod(token.substr(colon + 1));
      }
      if (pitch != "-") {
        Note n;
        n.start = t;
        n.gate = steps * stepSeconds * 0.92;  // a breath between notes
        if (l.wave == "noise") {
          n.freqs = {0};
        } else {
          std::istringstream chord(pitch);
          std::string tone;
          while (std::getline(chord, tone, '+')) n.freqs.push_back(noteFrequency(tone));
        }
        notes.push_back(n);
      }
      // Rests advance the time too, and by the full step, not the shortened gate.
      t += steps * stepSeconds;
    }
  }
  sequenceEnd = t;
  return notes;
}

// One note of one layer added into out.
void renderNote(const Layer& l, const Note& n, Noise& noise, std::vector<float>& out) {
  const double total = n.gate + l.release;
  const size_t first = size_t(std::llround(n.start * kRate));
  const size_t count = size_t(std::ceil(total * kRate));
  // The buffer only grows here, since notes and layers may overlap what is already in it.
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const double dt = 1.0 / kRate;
  const double voices = double(n.freqs.size());
  for (double base : n.freqs) {
    // Each chord tone has its own phases and filter memory, so the tones don't disturb one
    // another.
    std::vector<double> phase(l.partials.size(), 0.0);
    double lp1 = 0, lp2 = 0, hpIn = 0, hpOut = 0;
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) * dt;
      const double env = envelope(l, t, n.gate);
      // The sweep is complete at the gate's end and holds there through the release.
      double semis = l.sweep * std::min(t / n.gate, 1.0);
      // The offset shrinks in a straight line: a bend of [-2, 0.1] is one semitone low at 0.05 s.
      if (l.bendTime > 0 && t < l.bendTime) semis += l.bendSemis * (1 - t / l.bendTime);
      if (l.vibRate > 0) semis += l.vibDepth * std::sin(kTwoPi * l.vibRate * t);
      const double f = base * std::pow(2.0, semis / 12.0);
      double s = 0;
      if (l.wave == "noise") {
        s = noise.next();
      } else {
        for (size_t p = 0; p < l.partials.size(); ++p) {
          s += l.partials[p].second * wave(l.wave, phase[p]);
          // Adding up the phase sample by sample keeps the wave unbroken while sweep, bend or
          // vibrato changes the frequency; frequency times elapsed time would jump.
          phase[p] += f * l.partials[p].first * dt;
        }
      }
      if (l.lowpass > 0) {  // two one-pole stages: a gentle 12 dB slope
        const double fc = l.lowpass + (l.lowpassTo - l.lowpass) * std::min(t / n.gate, 1.0);
        const double a = 1 - std::exp(-kTwoPi * fc * dt);
        lp1 += a * (s - lp1);
        lp2 += a * (lp1 - lp2);
        s = lp2;
      }
      if (l.highpass > 0) {
        const double a = 1 / (1 + kTwoPi * l.highpass * dt);
        // Passes on changes in the input and lets a steady level die away. hpIn must take the
        // input before s is overwritten.
        hpOut = a * (hpOut + s - hpIn);
        hpIn = s;
        s = hpOut;
      }
      double trem = 1;
      // Swings between 1 and 1 minus the depth, starting at 1: a depth of 0.4 dips to 0.6.
      if (l.tremRate > 0) trem = 1 - l.tremDepth * 0.5 * (1 - std::cos(kTwoPi * l.tremRate * t));
      // Dividing by the number of tones keeps a chord from growing louder with each tone added.
      out[first + i] += float(s * env * trem * l.gain / voices);
    }
  }
}

void applyEcho(const json& e, std::vector<float>& out) {
  // At least one sample of delay, because the loop below reads line at i - delay, which must
  // already be filled.
  const size_t delay = size_t(std::max(1.0, num(e, "delay", 0.2) * kRate));
  // The cap below 1 makes each echo weaker than the last, so the repeat count stays finite.
  const double feedback = std::clamp(num(e, "feedback", 0.3), 0.0, 0.9);
  const double mix = std::clamp(num(e, "mix", 0.3), 0.0, 1.0);
  // Room for the echoes to die away below -60 dB.
  const int repeats = feedback > 0 ? int(std::ceil(std::log(0.001) / std::log(feedback))) : 1;
  std::vector<float> dry = out;
  // A feedback of 0.3 gives 6 repeats, so six delays of room are added.
  out.resize(dry.size() + delay * size_t(repeats), 0.0f);
  std::vector<float> line(out.size(), 0.0f);
  for (size_t i = delay; i < out.size(); ++i) {
    const float in = i - delay < dry.size() ? dry[i - delay] : 0.0f;
    line[i] = in + float(feedback) * line[i - delay];
    out[i] += float(mix) * line[i];
  }
}

}  // namespace

double noteFrequency(const std::string& name) {
  static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) throw std::runtime_error("bad note \"" + name + "\"");
  const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note \"" + name + "\"");
  int semitone = offsets[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b') --semitone, ++at;
  int octave = 0;
  try {
    octave = std::stoi(name.substr(at));
  } catch (const std::exception&) {
    throw std::runtime_error("bad note \"" + name + "\"");
  }
  // Octaves start at C, and C4 is 60. A4 gives 5 * 12 + 9 = 69, hence 440 Hz; "Bb3" gives 58,
  // about 233 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> render(const json& sound) {
  if (!sound.is_object() || !sound.contains("layers") || !sound["layers"].is_array())
    throw std::runtime_error("a sound needs a list of \"layers\"");
  const double bpm = num(sound, "bpm", 120);
  const bool loop = sound.value("loop", false);
  Noise noise;
  std::vector<float> out;
  double sequenceEnd = 0;
  for (const json& lj : sound["layers"]) {
    const Layer l = readLayer(lj);
    double end = 0;
    for (const Note& n : readNotes(lj, l, bpm, end)) renderNote(l, n, noise, out);
    sequenceEnd = std::max(sequenceEnd, end);
  }
  if (sound.contains("echo")) applyEcho(sound["echo"], out);

  double length = num(sound, "length", loop ? sequenceEnd : double(out.size()) / kRate);
  // At least one frame, which also keeps the remainder in the fold from dividing by zero.
  const size_t frames = std::max<size_t>(1, size_t(std::llround(length * kRate)));
  if (loop) {  // fold the tail onto the start
    std::vector<float> folded(frames, 0.0f);
    // With 48000 frames, sample 48000 is added to sample 0; a tail longer than the loop wraps more
    // than once.
    for (size_t i = 0; i < out.size(); ++i) folded[i % frames] += out[i];
    out = std::move(folded);
  } else {
    // Cuts a sound that is too long, or pads a short one with silence.
    out.resize(frames, 0.0f);
  }

  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  const float level = float(std::clamp(num(sound, "level", 0.5), 0.0, 0.95));
  // A peak of 2 with a level of 0.5 scales by 0.25. Silence is skipped, as it has no peak to
  // divide by.
  if (peak > 0)
    for (float& s : out) s *= level / peak;
  if (!loop) {  // 2 ms edges: a one-shot starts and ends at rest
    // 96 samples are 2 ms at 48 kHz; half the length is the limit, so the two fades never overlap
    // in a very short sound.
    const size_t edge = std::min<size_t>(96, out.size() / 2);
    for (size_t i = 0; i < edge; ++i) {
      const float g = float(i) / float(edge);
      out[i] *= g;
      out[out.size() - 1 - i] *= g;
    }
  }
  return out;
}

}  // namespace sfx
