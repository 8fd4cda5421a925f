#pragma once
// Placeholder until pointer dispatch lands: the world's frame calls process().
namespace eng {
class World;
namespace ui {

class EventSystem {
 public:
  explicit EventSystem(World& w) : world_(w) {}
  void process() {}

 private:
  World& world_;
};

}  // namespace ui
}  // namespace eng
