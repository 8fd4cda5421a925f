#pragma once
#include "engine/audio/audio_backend.h"

namespace eng {

class HeadlessAudio : public AudioBackend {
 public:
  void update(float) override {}
};

}  // namespace eng
