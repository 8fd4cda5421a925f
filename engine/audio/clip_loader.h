#pragma once
// Sound files into clips. A WAV file of 16-bit PCM, mono or stereo, at any sample rate, is
// decoded and resampled to the mixer's 48 kHz (linear interpolation), so the mixer never
// converts rates while it plays. A file that is missing or cannot be decoded is named in
// one log line and gives a silent clip of length 0: the game goes on without that sound.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class Log;

// Decodes the bytes of a WAV file into a clip called `name`. On failure returns nullptr
// and says why in *error.
ClipRef decodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error);

// Loads `path`; the clip is named after the file's stem. Never null: a failure logs one
// line (when log is given) and returns silentClip(stem).
ClipRef loadWav(const std::string& path, Log* log = nullptr);

// A clip with no samples: silence that lasts `length` seconds.
ClipRef silentClip(std::string name, float length = 0);

// Interleaved samples from one rate to another by linear interpolation; the output holds
// round(frames × to / from) frames.
std::vector<float> resampleLinear(const std::vector<float>& in, int channels, int fromRate, int toRate);

}  // namespace eng
