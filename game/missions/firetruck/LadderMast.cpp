#include "game/missions/firetruck/LadderMast.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"

namespace rt {

void LadderMast::Describe(eng::ScriptTypeBuilder<LadderMast>& t) {
  t.field("top", &LadderMast::top);
  t.field("rungSpacing", &LadderMast::rungSpacing);
}

// After the tweens of the frame have moved the basket. The repeats are counted from the top,
// so the rungs go up and down with the basket, as a ladder that slides does.
void LadderMast::LateUpdate() {
  eng::MeshRenderer& mesh = *gameObject().GetComponent<eng::MeshRenderer>();
  const eng::Transform& self = transform();
  const float scale = self.lossyScale().y;
  const float reach = glm::dot(top->transform.position() - self.position(), self.up());
  const float length = scale != 0 ? std::max(0.0f, reach / scale) : 0.0f;
  const float repeats = rungSpacing > 0 ? length / rungSpacing : 1.0f;
  mesh.size.y = length;
  mesh.material.mainTextureScale.y = repeats;
  mesh.material.mainTextureOffset.y = std::ceil(repeats) - repeats;
}

}  // namespace rt
