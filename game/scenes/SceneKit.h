#pragma once
// Pieces for building scenes in code: test fixtures and scenes whose files are not written
// yet. Shipped scenes are files (assets/scenes).
#include <string>

#include "engine/world/world.h"

namespace rt {

class SoundManager;

// The "SoundManager" object: one child per audio source (named as the source), every clip
// slot filled with a clip named as its slot, 35 voice-over lines (VoiceOvers_0..34) and
// the lists named like the built sound files.
SoundManager& addSoundManager(eng::World& w);

}  // namespace rt

namespace eng {
class Button;
class Camera;
class Image;
}  // namespace eng

namespace rt {

// "Main Camera", tagged "MainCamera", orthographic, looking at the origin from z = -10.
eng::Camera& addMainCamera(eng::World& w, float orthographicSize = 5.4f);
// A canvas of 1920x1080 reference units fitted to `camera`.
eng::GameObject& addCanvas(eng::World& w, const std::string& name, eng::Camera& camera, int sortingOrder = 0);
// A UI picture on `parent`, centred at `pos` (canvas units from the parent's centre).
eng::Image& addImage(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite,
                     eng::vec2 pos, eng::vec2 size);
// An image that fills its parent.
eng::Image& addFullImage(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite);
// A button with its picture, centred at `pos`.
eng::Button& addButton(eng::World& w, eng::GameObject& parent, const std::string& name, const std::string& sprite,
                       eng::vec2 pos, eng::vec2 size);

}  // namespace rt
