// The things to touch in the openings, the robbery cut scenes and the jail: each answers a
// tap, and a child tapping them all the while changes nothing of the scene's own course:
// every sound, scene load and preference write comes at the same moment as without the
// taps, and every object ends where and as it would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/drawable.h"
#include "engine/render/ui/raycaster.h"
#include "game/core/GameManager.h"
#include "game/scenery/TapProp.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

struct Played {
  std::vector<std::string> course;  // the trace without the props' answers and the taps' water sound
  std::string ending;               // every object's path, active flag and position at the end
  std::map<std::string, int> answers;  // taps answered, by the sound of the prop
};

Played play(const std::string& scene, const std::function<void()>& setup, double seconds, bool taps) {
  test::GameWorld gw;
  setup();
  EXPECT_TRUE(gw->loadSceneNow(scene));
  std::vector<eng::Ref<TapProp>> props;
  for (TapProp* p : gw->findObjectsOfType<TapProp>(true)) props.emplace_back(p);
  std::set<std::string> sounds;
  for (const eng::Ref<TapProp>& p : props) sounds.insert(p->sound);
  Played out;
  for (double t = 0; t < seconds; t += 0.3) {
    for (const eng::Ref<TapProp>& p : props) {
      const eng::Bounds b = p ? p->drawn() : eng::Bounds::nothing();
      // Where a control lies over the picture (the camera moves) the tap would be the control's.
      const eng::vec2 at = test::screenPointOfWorld(gw.world(), b.center);
      if (taps && b.size.x >= 0 && !eng::ui::raycastUI(gw.world(), at).handler)
        test::tap(gw.world(), at);
      else
        gw.frames(2);
    }
    gw.seconds(0.3);
  }
  for (const std::string& line : gw->trace().lines()) {
    bool answer = false;
    for (const std::string& sound : sounds)
      if (line.find("\"op\":\"PlayEffect3\",\"clip\":\"" + sound + "\"") != std::string::npos) {
        ++out.answers[sound];
        answer = true;
      }
    if (!answer && line.find("waterShower") == std::string::npos) out.course.push_back(line);
  }
  std::ostringstream end;
  for (const eng::GameObject* o : gw->allObjects()) {
    const eng::vec3 p = o->transform.position();
    end << o->path() << (o->activeInHierarchy() ? " on " : " off ") << std::round(p.x * 1000) << ","
        << std::round(p.y * 1000) << "\n";
  }
  out.ending = end.str();
  return out;
}

}  // namespace

TEST(TapPropsInCutScenes, EveryPropAnswersAndTheScenesCourseIsUnchanged) {
  GameManager& gm = GameManager::Instance();
  struct Case {
    const char* what;
    const char* scene;
    std::function<void()> setup;
    double seconds;
    int sounds;  // the props' different sounds
  };
  const Case cases[] = {
      {"the fire-truck opening", "FireTruck", [&] { gm.Firetruck = 0, gm.home = true; }, 18.5, 3},
      {"the bank robbery", "PoliceChase", [&] { gm.forBank = true, gm.forJew = false; }, 14, 4},
      {"the jewellery robbery", "PoliceChase", [&] { gm.forBank = false, gm.forJew = true; }, 14, 2},
      {"the jail", "JailScene", [&] { gm.Count = 5; }, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played still = play(c.scene, c.setup, c.seconds, false);
    const Played tapped = play(c.scene, c.setup, c.seconds, true);
    EXPECT_TRUE(still.answers.empty());
    int answered = 0;
    for (const auto& [sound, n] : tapped.answers) answered += n > 0;
    EXPECT_EQ(answered, c.sounds) << "every prop of the scene answered";
    EXPECT_EQ(tapped.course, still.course) << "the same course";
    EXPECT_EQ(tapped.ending, still.ending);
  }
}
