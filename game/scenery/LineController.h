#pragma once
// Draws its line renderer through a list of objects, following them every frame. The line
// is 0.8 wide at its first point and 0.5 at its last.
#include "engine/world/world.h"
#include "engine/fx/line_renderer.h"

namespace rt {

class LineController : public eng::Script {
  RT_SCRIPT(LineController)
 public:
  eng::Ref<eng::LineRenderer> lr;  // the line drawn, set by the scene

 private:
  eng::List<eng::Ref<eng::GameObject>> points;  // the objects the line follows now

 public:
  eng::List<eng::Ref<eng::GameObject>> points2;  // the objects set up in the scene

 private:
  bool set = false;  // true from start on: the line is set up

 public:
  static constexpr float kStartWidth = 0.8f;
  static constexpr float kEndWidth = 0.5f;

  void Start() override;
  void Update() override;

  // Makes the line follow `point`, one line position per entry. Does nothing before start.
  void SetUpLines(const eng::List<eng::Ref<eng::GameObject>>& point);

  bool isSet() const { return set; }
  const eng::List<eng::Ref<eng::GameObject>>& followed() const { return points; }

  static void Describe(eng::ScriptTypeBuilder<LineController>& t);
};

}  // namespace rt
