#pragma once
// The game's sound synthesiser: turns a sound's parameters (JSON) into mono samples at
// 48 kHz. Every sound effect and music loop of the game is made this way at build time.
//
// A sound:
//   "level"   peak of the finished sound, 0..1 (default 0.5; soft for small ears)
//   "loop"    true for music and engine loops: whatever rings past the end (release,
//             echo) is folded back onto the start, so the loop joins without a seam
//   "length"  seconds (default: until the last note has died away; loops: the last step)
//   "bpm"     tempo for note steps (default 120)
//   "echo"    { "delay": s, "feedback": 0..1, "mix": 0..1 }
//   "layers"  list of layers, summed
// A layer is one voice of an oscillator or noise:
//   "wave"      sine | triangle | square | saw | noise   (square and saw are rounded, soft)
//   "partials"  [[ratio, amplitude], ...]: the wave at further frequency ratios (bells, organs)
//   "freq"      Hz, or "note": "C5"       (for a layer without "notes")
//   "start", "dur"   seconds (for a layer without "notes")
//   "notes"     a sequence: "C5 E5 G5:2 - C4+E4+G4:4" (note:steps, '-' a rest, '+' a chord;
//               for noise any token but '-' is a hit); "step" beats per step (default 0.5),
//               "repeat" times the sequence plays
//   "sweep"     semitones the pitch moves over each note (or the layer), "freqTo" in Hz instead
//   "bend"      [semitones, seconds]: each note starts off pitch and glides onto it
//   "vibrato"   [Hz, semitones], "tremolo" [Hz, depth 0..1]
//   "attack", "decay", "sustain", "release"   the envelope in seconds (sustain a level)
//   "lowpass", "lowpassTo", "highpass"        Hz; lowpassTo sweeps the cut-off over the note
//   "gain"      level of this layer before the sound is normalised
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sfx {

constexpr int kRate = 48000;

// Renders one sound. Throws std::runtime_error naming the bad parameter.
std::vector<float> render(const nlohmann::json& sound);

// Frequency in Hz of a note name such as "A4", "C#5", "Bb3".
double noteFrequency(const std::string& name);

}  // namespace sfx
