#pragma once
// What the current scene draws behind everything: its sky. Reset to nothing when a scene
// loads; scene scripts pick the sky (often at random from a list of sky materials).
#include <optional>

#include "engine/render/material.h"

namespace eng {

struct RenderSettings {
  // The sky material: its colour fills the screen behind every camera's picture and its
  // texture, when set, is stretched over it. Without a sky, each camera clears to its
  // background colour.
  std::optional<Material> skybox;
};

}  // namespace eng
