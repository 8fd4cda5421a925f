#pragma once
// Pieces that every scene built in code shares.
#include <string>

#include "engine/core/world.h"

namespace rt {

class SoundManager;

// The "SoundManager" object: one child per audio source (named as the source), every clip
// slot filled with a clip named as its slot, 40 voice-over lines and three of each list.
SoundManager& addSoundManager(eng::World& w);

// A scene of its own name with a camera and a sound manager, until its real scene lands.
void buildStandInScene(eng::World& w, const std::string& name);

}  // namespace rt
