// Physics in scene files: every field of the physics components and layer names, read and
// working; out-of-range values refused with the loader's one-line error.
#include <gtest/gtest.h>

#include "engine/assets/scene_error.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/script_registry.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/platform/temp_folder.h"

using namespace eng;
using namespace rt::test;

namespace {

// Physics values a script may hold.
class Tuning : public Script {
  RT_SCRIPT(Tuning)
 public:
  LayerMask probeMask;
  JointMotor2D motor;
  JointSuspension2D suspension;
  Ref<Rigidbody2D> body;
  // The strings are the keys a scene file uses for this script, as the "Tuning" component in kCar
  // does. Four member types are bound, so loading one script exercises a mask, a motor, a
  // suspension and a reference to a component.
  static void Describe(ScriptTypeBuilder<Tuning>& t) {
    t.field("probeMask", &Tuning::probeMask).field("motor", &Tuning::motor).field("suspension", &Tuning::suspension);
    t.field("body", &Tuning::body);
  }
};

// The static local is built on the first call and lives until the program ends, so the tests share
// one registry and a loader that keeps a reference to it stays valid.
const ScriptRegistry& registry() {
  static const ScriptRegistry r = [] {
    ScriptRegistry reg;
    reg.add<Tuning>();
    return reg;
  }();
  return r;
}

// The names must match those used in the scenes below: "Car" becomes layer 8 and "Ground" layer 9,
// which in a mask is bit 1 << 9.
PhysicsSettings layers() {
  return PhysicsSettings::parse(R"({"layers": {"8": "Car", "9": "Ground"}})", "physics.json");
}

// googletest makes a new fixture for each test, so no world or scene carries over. Members are
// built in the order they are declared, and folder must stay above loader because the loader's
// initializer calls folder.path().
struct PhysicsScene : ::testing::Test {
  TempFolder folder;
  TestWorld tw;
  SceneLoader loader{registry(), folder.path(), layers()};
  std::string write(const std::string& text) {
    const std::string path = folder / "test.json";
    writeText(path, text);
    return path;
  }
};

// The joints refer to "Back" and "Front", which come later in the list, so references can only be
// settled once the later objects are known. The scene also mixes the accepted spellings: layers by
// name or number, a mask holding both, and constraints as a list or as a single string. The second
// joint leaves keys out so that the defaults can be checked.
const char* kCar = R"({"objects": [
  {"name": "Road", "layer": "Ground", "position": [0, -0.5],
   "components": [{"BoxCollider2D": {"size": [200, 1], "friction": 0.9, "bounciness": 0}}]},
  {"name": "Car", "layer": "Car", "position": [0, 1.3],
   "components": [
     {"BoxCollider2D": {"size": [3, 1], "offset": [0, 0.1]}},
     {"Rigidbody2D": {"bodyType": "Dynamic", "mass": 20, "gravityScale": 1, "drag": 0.1, "angularDrag": 0.5,
                      "constraints": [], "centerOfMass": [0, -0.3], "velocity": [0, 0], "angularVelocity": 0,
                      "simulated": true, "isKinematic": false}},
     {"WheelJoint2D": {"connectedBody": {"ref": "Back"}, "anchor": [-1, -0.8], "connectedAnchor": [0, 0],
                       "enableCollision": false, "autoConfigureConnectedAnchor": false,
                       "suspension": {"frequency": 4, "dampingRatio": 0.7, "angle": 90},
                       "useMotor": true, "motor": {"motorSpeed": -720, "maxMotorTorque": 500}}},
     {"WheelJoint2D": {"connectedBody": {"ref": "Front"}, "anchor": [1, -0.8],
                       "suspension": {"frequency": 4}, "useMotor": true, "motor": {"motorSpeed": -720}}},
     {"Tuning": {"probeMask": ["Ground", 3], "motor": {"motorSpeed": -40, "maxMotorTorque": 250},
                 "suspension": {"angle": 80}, "body": {"ref": "Car"}}}]},
  {"name": "Back", "layer": 2, "position": [-1, 0.5],
   "components": [{"CircleCollider2D": {"radius": 0.5, "friction": 1}}, {"Rigidbody2D": {"mass": 2}}]},
  {"name": "Front", "layer": 2, "position": [1, 0.5],
   "components": [{"CircleCollider2D": {"radius": 0.5, "friction": 1, "isTrigger": false, "offset": [0, 0]}},
                  {"Rigidbody2D": {"mass": 2}}]},
  {"name": "Coin", "position": [30, 1],
   "components": [{"CircleCollider2D": {"radius": 0.4, "isTrigger": true, "enabled": false}},
                  {"Rigidbody2D": {"bodyType": "Kinematic", "constraints": "FreezeRotation"}}]}
]})";

}  // namespace

TEST_F(PhysicsScene, EveryFieldIsReadAndTheCarDrives) {
  loader.load(tw.world(), write(kCar));
  GameObject& car = *tw->find("Car");
  EXPECT_EQ(car.layer, 8);
  EXPECT_EQ(tw->find("Road")->layer, 9);
  Rigidbody2D& rb = bodyOf(car);
  EXPECT_EQ(rb.mass(), 20.0f);
  EXPECT_EQ(rb.drag(), 0.1f);
  EXPECT_EQ(rb.angularDrag(), 0.5f);
  EXPECT_EQ(rb.centerOfMass(), vec2(0, -0.3f));
  auto joints = car.findComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  // The file names an object, but the reference must arrive at that object's Rigidbody2D, since
  // that is the type of the field.
  EXPECT_EQ(joints[0]->connectedBody.get(), &bodyOf(*tw->find("Back")));
  EXPECT_EQ(joints[0]->anchor, vec2(-1, -0.8f));
  // The braces list damping ratio, then frequency, then angle, while the file gives frequency
  // first. The values must be matched by key and not by position.
  EXPECT_EQ(joints[0]->suspension(), (JointSuspension2D{0.7f, 4, 90}));
  EXPECT_EQ(joints[0]->motor(), (JointMotor2D{-720, 500}));
  // The expected value comes from a default-constructed motor, so changing the default does not
  // break this test.
  EXPECT_EQ(joints[1]->motor().maxMotorTorque, JointMotor2D{}.maxMotorTorque) << "left out: the default";
  EXPECT_EQ(joints[1]->suspension().dampingRatio, JointSuspension2D{}.dampingRatio);
  const Tuning& t = *car.findComponent<Tuning>();
  // "Ground" is layer 9 and the plain 3 is layer 3, so the mask is 512 + 8 = 520.
  EXPECT_EQ(t.probeMask.value, (1 << 9) | (1 << 3));
  EXPECT_EQ(t.motor, (JointMotor2D{-40, 250}));
  EXPECT_EQ(t.suspension.angle, 80.0f);
  EXPECT_EQ(t.body.get(), &rb);
  GameObject& coin = *tw->find("Coin");
  EXPECT_TRUE(bodyOf(coin).isKinematic());
  // Coin gives its constraint as a bare string, not as a list.
  EXPECT_TRUE(bodyOf(coin).freezeRotation());
  EXPECT_FALSE(coin.findComponent<Collider2D>()->enabled());
  EXPECT_TRUE(coin.findComponent<Collider2D>()->isTrigger());
  EXPECT_EQ(tw->find("Back")->findComponent<Collider2D>()->friction(), 1.0f);

  tw.seconds(2);
  // The motor speed in the file is negative, and that sign rolls the car towards positive x.
  EXPECT_GT(car.transform.position().x, 5.0f) << "the motors drive it forward";
  // The ray starts at the car's position, which lies inside its own box: 1 high and offset by 0.1,
  // it spans from 0.4 below to 0.6 above. The car's own collider must be skipped for the road to
  // be found.
  const RaycastHit2D probe = Physics2D::Raycast(tw.world(), vec2(car.transform.position()), {0, -1}, 1000);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe.collider->gameObject().name, "Road") << "the wheels are on the layer rays skip";
}

namespace {

// One row of the table: a fragment of scene text that must be refused, and where and why the error
// should say so.
struct Refusal {
  // Also becomes the test's name, so titles must still differ once spaces and signs are replaced
  // by underscores.
  const char* title;
  const char* components;  // of object "Thing"; objects "Wheel" (with a rigid body) and "Plain" exist
  // Compared in full, including indices such as size[0] for the width.
  const char* field;
  // Only a part of the message needs to match, so rows can quote just the telling words.
  const char* reason;
  // Pasted into the scene as raw JSON, so a layer name has to bring its own quotes.
  const char* layer = "0";
};

// googletest finds this by argument type and prints the title on a failure. Without it the row
// would be shown as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.title; }

// The two huge magnitudes test different checks. 1e30 fits in a float, whose largest value is
// about 3.4e38, so the range rule of the field must refuse it. 1e39 does not fit, so it is refused
// as a number.
const Refusal kRefusals[] = {
    {"zero box width", R"({"BoxCollider2D": {"size": [0, 1]}})", "BoxCollider2D.size[0]", "above 0 each way"},
    {"negative box height", R"({"BoxCollider2D": {"size": [1, -2]}})", "BoxCollider2D.size[1]", "above 0 each way"},
    {"box too long for Box2D", R"({"BoxCollider2D": {"size": [1e30, 1]}})", "BoxCollider2D.size[0]",
     "above 0 each way and at most 10000 m"},
    {"offset beyond the world", R"({"BoxCollider2D": {"offset": [0, -1e30]}})", "BoxCollider2D.offset[1]",
     "offset must be at most 10000 m"},
    {"zero radius", R"({"CircleCollider2D": {"radius": 0}})", "CircleCollider2D.radius", "radius must be above 0"},
    {"radius too long for Box2D", R"({"CircleCollider2D": {"radius": 1e30}})", "CircleCollider2D.radius",
     "at most 10000 m"},
    {"negative radius", R"({"CircleCollider2D": {"radius": -1}})", "CircleCollider2D.radius", "must be above 0"},
    {"negative friction", R"({"CircleCollider2D": {"friction": -0.1}})", "CircleCollider2D.friction", "cannot be negative"},
    {"zero mass", R"({"Rigidbody2D": {"mass": 0}})", "Rigidbody2D.mass", "mass (kg) must be above 0"},
    {"negative mass", R"({"Rigidbody2D": {"bodyType": "Dynamic", "mass": -3}})", "Rigidbody2D.mass", "must be above 0"},
    {"angular drag beyond a float", R"({"Rigidbody2D": {"angularDrag": 1e39}})", "Rigidbody2D.angularDrag",
     "the number 1e+39 is too large"},
    {"joint anchor beyond a float", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"anchor": [1e39, 0]}})",
     "WheelJoint2D.anchor[0]", "the number 1e+39 is too large"},
    {"negative drag", R"({"Rigidbody2D": {"drag": -1}})", "Rigidbody2D.drag", "cannot be negative"},
    {"unknown body type", R"({"Rigidbody2D": {"bodyType": "Floating"}})", "Rigidbody2D.bodyType",
     "expected one of \"Dynamic\", \"Kinematic\", \"Static\""},
    {"unknown constraint", R"({"Rigidbody2D": {"constraints": ["FreezeZ"]}})", "Rigidbody2D.constraints[0]",
     "FreezePositionX"},
    {"negative frequency", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"suspension": {"frequency": -1}}})",
     "WheelJoint2D.suspension.frequency", "frequency cannot be negative"},
    {"spring faster than the physics step", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"suspension": {"frequency": 1e30}}})",
     "WheelJoint2D.suspension.frequency", "frequency must be at most 25 Hz"},
    {"negative damping", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"suspension": {"dampingRatio": -0.5}}})",
     "WheelJoint2D.suspension.dampingRatio", "dampingRatio cannot be negative"},
    {"unknown suspension key", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"suspension": {"hz": 2}}})",
     "WheelJoint2D.suspension.hz", "unknown key \"hz\""},
    {"negative motor torque", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"motor": {"maxMotorTorque": -5}}})",
     "WheelJoint2D.motor.maxMotorTorque", "cannot be negative"},
    {"joint body leading nowhere", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"connectedBody": {"ref": "Wheeel"}}})",
     "WheelJoint2D.connectedBody", "leads nowhere"},
    {"joint body without a rigid body", R"({"Rigidbody2D": {}}, {"WheelJoint2D": {"connectedBody": {"ref": "Plain"}}})",
     "WheelJoint2D.connectedBody", "the object \"Plain\" has no Rigidbody2D"},
    {"hinge limits the wrong way", R"({"Rigidbody2D": {}}, {"HingeJoint2D": {"limits": {"min": 30, "max": -30}}})",
     "HingeJoint2D.limits", "is above max"},
    {"unknown layer name", "", "layer", "there is no layer \"Cars\" (layers: \"Default\", \"IgnoreRaycast\", \"Car\"",
     "\"Cars\""},
    {"unknown layer in a mask", R"({"Tuning": {"probeMask": ["Ground", "Sky"]}})", "Tuning.probeMask[1]",
     "there is no layer \"Sky\""},
};

class PhysicsRefusals : public PhysicsScene, public ::testing::WithParamInterface<Refusal> {};

}  // namespace

TEST_P(PhysicsRefusals, AreOneLineNamingObjectAndField) {
  const Refusal& c = GetParam();
  // Thing's layer and components are filled in from the row. The zero mass row, for instance,
  // gives "components": [{"Rigidbody2D": {"mass": 0}}], and the unknown layer row leaves an empty
  // list, which is still valid JSON.
  const std::string text = std::string(R"({"objects": [{"name": "Wheel", "components": [{"Rigidbody2D": {}}]},
    {"name": "Plain"}, {"name": "Thing", "layer": )") + c.layer + R"(, "components": [)" + c.components + "]}]}";
  const std::string path = write(text);
  try {
    loader.load(tw.world(), path);
    // FAIL records the failure and returns from the test, so a scene that loads does not go on to
    // the checks below.
    FAIL() << "accepted " << text;
  } catch (const SceneError& e) {
    EXPECT_EQ(e.object(), "Thing");
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
  }
  // Wheel and Plain are well formed and stand before Thing, yet they must not remain either: a
  // refused scene leaves the world empty.
  EXPECT_EQ(tw->objectCount(), 0u);
}

// Test names may hold only letters, digits and underscores, so "zero box width" becomes
// "zero_box_width". The cast matters because std::isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsRefusals, ::testing::ValuesIn(kRefusals), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.title; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});
