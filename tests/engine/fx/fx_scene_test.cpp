// Effects in scene files: every field of particle systems, animators (inline and from an
// animations file) and line renderers, and the values a file may not hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fx/animator.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "tests/engine/assets/scene_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// Writes JSON scenes and controller files to a test folder, loads them, and checks the components
// that come out or the error that is thrown. Scenes that name a controller file go through a
// second loader set up on the test folder, while scenes with inline data use the base fixture's
// load. The acceptance tests read fields back and in places run the clock to see the loaded data
// work. The refusal table puts one faulty component at a time into the same small scene and
// expects a precise error and an unchanged world.
struct FxScenes : SceneFileTest {
  // A loader whose asset folder is the test folder: prefabs/ and animations/ inside it.
  SceneLoader assets{testRegistry(), folder / "prefabs"};
  // Both folders have to exist before a test writes into them. The loader member is initialised
  // before this body runs, so it receives the prefabs path while that folder may not be there yet.
  FxScenes() {
    std::filesystem::create_directories(folder / "prefabs");
    std::filesystem::create_directories(folder / "animations");
  }
  // The name goes without folder or extension, the same short form a scene uses: "Spin" is written
  // to animations/Spin.json.
  void animation(const std::string& name, const std::string& text) {
    writeText(folder / ("animations/" + name + ".json"), text);
  }
  // Needed when a controller is given by name, since this loader is the one that finds the
  // animations folder.
  std::vector<GameObject*> loadWithAssets(const std::string& text) {
    return assets.load(tw.world(), scene("test", text));
  }
};

TEST_F(FxScenes, AParticleSystemTakesEveryField) {
  load(R"({"objects": [{"name": "Jet", "components": [{"ParticleSystem": {
    "sortingLayerName": "Front", "sortingOrder": 4,
    "main": {"duration": 2, "loop": false, "startLifetime": [1, 2], "startSpeed": 4, "startSize": 0.5,
             "startColor": "#ff000080", "gravityModifier": 0.25, "maxParticles": 50,
             "simulationSpace": "World", "playOnAwake": false},
    "emission": {"enabled": false, "rateOverTime": 12, "bursts": [{"time": 0.5, "count": 3}]},
    "shape": {"angle": 10, "radius": 0.2},
    "collision": {"enabled": true, "collidesWith": [0, 8], "bounce": 0.3, "lifetimeLoss": 1},
    "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
    "colorOverLifetime": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": [1, 1, 1, 0]}],
    "sprites": ["drop", "splash"]}}]}]})");
  const ParticleSystem& p = component<ParticleSystem>("Jet");
  EXPECT_EQ(p.sortingLayerName, "Front");
  EXPECT_EQ(p.sortingOrder, 4);
  EXPECT_FLOAT_EQ(p.main.duration, 2);
  EXPECT_FALSE(p.main.loop);
  // A pair in the file is a range and a single number a fixed value, so [1, 2] and 4 both load
  // into the same type.
  EXPECT_EQ(p.main.startLifetime, MinMax(1, 2));
  EXPECT_EQ(p.main.startSpeed, MinMax(4));
  EXPECT_EQ(p.main.startSize, MinMax(0.5f));
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(p.main.startColor.a, 128 / 255.0f, 1e-3);
  EXPECT_FLOAT_EQ(p.main.gravityModifier, 0.25f);
  EXPECT_EQ(p.main.maxParticles, 50);
  EXPECT_EQ(p.main.simulationSpace, SimulationSpace::World);
  EXPECT_FALSE(p.main.playOnAwake);
  EXPECT_FALSE(p.isPlaying()) << "not played on awake";
  EXPECT_FALSE(p.emission.enabled);
  EXPECT_FLOAT_EQ(p.emission.rateOverTime, 12);
  EXPECT_EQ(p.emission.bursts, (std::vector<Burst>{{0.5f, 3}}));
  EXPECT_FLOAT_EQ(p.shape.angle, 10);
  EXPECT_FLOAT_EQ(p.shape.radius, 0.2f);
  EXPECT_TRUE(p.collision.enabled);
  // The file lists layer numbers and the component keeps a bit mask: layers 0 and 8 become 1 + 256
  // = 257.
  EXPECT_EQ(p.collision.collidesWith, (1u << 0) | (1u << 8));
  EXPECT_FLOAT_EQ(p.collision.bounce, 0.3f);
  EXPECT_FLOAT_EQ(p.collision.lifetimeLoss, 1);
  // Midway between the keys 1 and 0. The alpha on the next line works the same way, with "#ffffff"
  // counting as opaque because it gives no alpha.
  EXPECT_FLOAT_EQ(p.sizeOverLifetime.evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(p.colorOverLifetime.evaluate(0.5f).a, 0.5f);
  // Stops the test here if the list is short, since the next line indexes into it.
  ASSERT_EQ(p.textureSheet.sprites.size(), 2u);
  EXPECT_EQ(p.textureSheet.sprites[1]->name, "splash");
}

TEST_F(FxScenes, AnInlineControllerPlaysAndCallsTheObjectsScripts) {
  load(R"({"objects": [{"name": "Thief", "components": [{"Holder": {}}, {"Animator": {"speed": 2, "controller": {
    "parameters": [{"name": "run", "type": "Bool", "default": true}],
    "default": "idle",
    "states": [
      {"name": "idle", "length": 1, "events": [{"time": 0.5, "method": "takeInt", "arg": 7}]},
      {"name": "run", "length": 0.5, "loop": false,
       "tracks": [{"path": "Legs", "property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30}]}]}],
    "transitions": [{"from": "idle", "to": "run", "exitTime": 1, "conditions": [{"parameter": "run", "mode": "If"}]}]
  }}}], "children": [{"name": "Legs"}]}]})");
  Animator& a = component<Animator>("Thief");
  EXPECT_FLOAT_EQ(a.speed, 2);
  EXPECT_TRUE(a.GetBool("run")) << "the parameter's default";
  // The event at 0.5 s has been passed once; the clip's end has not been reached, so a second call
  // would be an error.
  tw.seconds(0.3);  // 0.6 s of clip time
  EXPECT_EQ(component<Holder>("Thief").calls, (std::vector<std::string>{"int 7"}));
  // 0.55 s at speed 2 is 1.1 s of clip, beyond the one full pass the transition waits for. Its
  // condition holds from the start through the parameter's default, so the exit time alone delays
  // it.
  tw.seconds(0.25);  // past the exit time
  EXPECT_EQ(a.currentState(), "run");
  tw.seconds(0.5);
  // A single number for a rotation turns about z. The clip lasts 0.25 s at double speed, so by now
  // it has ended and holds its last key.
  EXPECT_NEAR(object("Thief/Legs").transform.localEulerAngles().z, 30, 1e-3);
}

TEST_F(FxScenes, AControllerFileServesSeveralObjects) {
  // The track has no path and so turns the object that carries the animator.
  animation("Spin", R"({"states": [{"name": "spin", "length": 1,
    "tracks": [{"property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]}]})");
  loadWithAssets(R"({"objects": [{"name": "TyreA", "components": [{"Animator": {"controller": "Spin"}}]},
                                 {"name": "TyreB", "components": [{"Animator": {"controller": "Spin", "speed": 0.5}}]}]})");
  // One file, two speeds: 45 degrees at full speed and 22.5 at half. Each animator keeps its own
  // time, and its speed does not leak into the other.
  tw.seconds(0.5);
  EXPECT_NEAR(object("TyreA").transform.localEulerAngles().z, 45, 1e-2);
  EXPECT_NEAR(object("TyreB").transform.localEulerAngles().z, 22.5f, 1e-2);
  EXPECT_EQ(component<Animator>("TyreA").controller->name, "Spin");
}

TEST_F(FxScenes, ALineRendererTakesEveryField) {
  load(R"({"objects": [{"name": "Rope", "components": [{"LineRenderer": {"positions": [[0, 0, 0], [1, 2], [3, 4, 0]],
    "startWidth": 0.2, "endWidth": 0.05, "color": "#00ff00", "useWorldSpace": false, "sortingOrder": 2}}]}]})");
  const LineRenderer& l = component<LineRenderer>("Rope");
  // The second point has only two numbers in the file and gets z = 0.
  EXPECT_EQ(l.positions, (std::vector<vec3>{{0, 0, 0}, {1, 2, 0}, {3, 4, 0}}));
  EXPECT_FLOAT_EQ(l.startWidth, 0.2f);
  EXPECT_FLOAT_EQ(l.endWidth, 0.05f);
  EXPECT_EQ(l.color, Color(0, 1, 0, 1));
  EXPECT_FALSE(l.useWorldSpace);
  EXPECT_EQ(l.sortingOrder, 2);
}

// One row of the table: a component with a fault, the field path the error must name in full, and
// a fragment its reason must contain.
struct Refusal {
  const char* title;
  const char* component;  // the component's JSON
  const char* field;
  const char* reason;     // a part of the reason
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.title; }
// The fixture base is already a test class, so only the parameter interface is added; a second
// full test base would make the class ambiguous.
class FxRefusals : public FxScenes, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FxRefusals, AreOneErrorNamingTheField) {
  const Refusal& c = GetParam();
  // Written for each row but used by the one that names "Broken": its event at 2 s lies beyond the
  // 1 s clip.
  animation("Broken", R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "method": "x"}]}]})");
  const size_t objects = tw->objectCount();
  // The object has a child "Arm" with no children of its own, so the path "Arm/Hand" in the table
  // fails at its second step.
  const std::string path =
      scene("test", std::string(R"({"objects": [{"name": "Fx", "children": [{"name": "Arm"}], "components": [)") +
                        c.component + "]}]}");
  try {
    assets.load(tw.world(), path);
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    // The error names the scene even when the fault sits in a controller file; that file's name
    // and inner position then appear in the reason.
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.object(), "Fx");
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    // The message has to fit one log line.
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
  }
  // A refused scene leaves nothing behind, although its objects were described before the fault
  // was found.
  EXPECT_EQ(tw->objectCount(), objects);
}

// Positions in a field path count from 0, so layer 40 in [3, 40] is reported at collidesWith[1].
// An unknown key is reported at the object holding it, with the key in the reason. 1e39 is valid
// JSON but beyond a float's largest value, about 3.4e38. A new row should hold a single fault,
// since the loader throws one error per load.
const Refusal kRefusals[] = {
    {"negative lifetime", R"({"ParticleSystem": {"main": {"startLifetime": [-1, 2]}}})", "ParticleSystem.main.startLifetime",
     "a lifetime cannot be negative"},
    {"negative size", R"({"ParticleSystem": {"main": {"startSize": -0.5}}})", "ParticleSystem.main.startSize",
     "a size cannot be negative"},
    {"speed beyond a float", R"({"ParticleSystem": {"main": {"startSpeed": [0, 1e39]}}})",
     "ParticleSystem.main.startSpeed[1]", "the number 1e+39 is too large"},
    {"negative rate", R"({"ParticleSystem": {"emission": {"rateOverTime": -3}}})", "ParticleSystem.emission.rateOverTime",
     "the rate cannot be negative"},
    {"negative maxParticles", R"({"ParticleSystem": {"main": {"maxParticles": -1}}})", "ParticleSystem.main.maxParticles",
     "cannot be negative"},
    {"negative burst count", R"({"ParticleSystem": {"emission": {"bursts": [{"count": 1}, {"time": 1, "count": -2}]}}})",
     "ParticleSystem.emission.bursts[1].count", "a burst's count cannot be negative"},
    {"unknown layer", R"({"ParticleSystem": {"collision": {"collidesWith": [3, 40]}}})",
     "ParticleSystem.collision.collidesWith[1]", "there is no layer 40"},
    {"unknown module key", R"({"ParticleSystem": {"main": {"lifetime": 2}}})", "ParticleSystem.main",
     "unknown key \"lifetime\""},
    {"unknown state in a transition",
     R"({"Animator": {"controller": {"states": [{"name": "idle"}], "transitions": [{"to": "walk", "exitTime": 1}]}}})",
     "Animator.controller.transitions[0].to", "unknown state \"walk\""},
    {"unknown state a transition leaves",
     R"({"Animator": {"controller": {"states": [{"name": "idle"}], "transitions": [{"from": "idlee", "to": "idle", "exitTime": 1}]}}})",
     "Animator.controller.transitions[0].from", "unknown state \"idlee\" (did you mean \"idle\"?)"},
    {"track path leading nowhere",
     R"({"Animator": {"controller": {"states": [{"name": "a", "tracks": [{"path": "Arm/Hand", "property": "active", "keys": []}]}]}}})",
     "Animator.controller.states[0].tracks[0].path", "leads nowhere"},
    {"event time outside the clip",
     R"({"Animator": {"controller": {"states": [{"name": "a", "length": 0.5, "events": [{"time": 0.7, "method": "ping"}]}]}}})",
     "Animator.controller.states[0].events[0].time", "outside the clip"},
    {"condition on an unknown parameter",
     R"({"Animator": {"controller": {"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"to": "b", "conditions": [{"parameter": "go"}]}]}}})",
     "Animator.controller.transitions[0].conditions[0].parameter", "unknown parameter \"go\""},
    {"mode that does not fit the parameter",
     R"({"Animator": {"controller": {"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "a"}, {"name": "b"}],
        "transitions": [{"to": "b", "conditions": [{"parameter": "n", "mode": "If"}]}]}}})",
     "Animator.controller.transitions[0].conditions[0].mode", "does not fit"},
    {"transition that never waits",
     R"({"Animator": {"controller": {"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]}}})",
     "Animator.controller.transitions[0]", "needs conditions or an exit time"},
    {"unknown track property",
     R"({"Animator": {"controller": {"states": [{"name": "a", "tracks": [{"property": "size", "keys": []}]}]}}})",
     "Animator.controller.states[0].tracks[0].property", "one of \"localPosition\""},
    {"a fault inside a controller file", R"({"Animator": {"controller": "Broken"}})", "Animator.controller",
     "in animations/Broken.json at states[0].events[0].time: the event's time 2 is outside the clip"},
    {"a missing controller file", R"({"Animator": {"controller": "Nowhere"}})", "Animator.controller",
     "the controller file animations/Nowhere.json cannot be read"},
};

INSTANTIATE_TEST_SUITE_P(Table, FxRefusals, ::testing::ValuesIn(kRefusals), [](const auto& info) {
  std::string n;
  // Test names may hold only letters, digits and underscores, so "negative lifetime" becomes
  // "negative_lifetime"; titles must still differ after that. The cast is needed because isalnum
  // is undefined for negative char values.
  for (const char* p = info.param.title; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

}  // namespace
