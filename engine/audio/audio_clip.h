#pragma once
// A sound: a name (for logs, the trace and the headless recorder), a length in seconds and,
// once decoded, its samples.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  float length = 1;  // seconds at pitch 1
  std::vector<float> samples;  // interleaved, -1..1; empty until decoded
  int sampleRate = 0;  // samples per second per channel; 0 while there are no samples
  int channels = 1;
};

// Clips are shared and never change once made.
using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef makeClip(std::string name, float length = 1) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->length = length;
  return c;
}

}  // namespace eng
