#pragma once
// Placeholder until the tween engine lands: the world's frame calls update().
namespace eng {

class World;

class TweenManager {
 public:
  explicit TweenManager(World& w) : world_(w) {}
  void update(float dt) { (void)dt; }
  void killAll() {}

 private:
  World& world_;
};

}  // namespace eng
