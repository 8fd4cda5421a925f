#pragma once
// Draws a world's frame. The headless world has none.
namespace eng {

class World;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(World& world) = 0;
};

}  // namespace eng
