#pragma once
// What a World draws its frame with (frame step 9). The headless world has none; the window
// backend (engine/backend/sdl) draws every kind of drawable the subsystems make.
namespace eng {

class World;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(World& world) = 0;
};

}  // namespace eng
