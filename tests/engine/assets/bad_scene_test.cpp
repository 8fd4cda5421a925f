// Refused scene files: each gives one error naming the file, the object, the field and the
// fault, and leaves the world as it was.
#include <gtest/gtest.h>

#include "engine/assets/json_file.h"
#include "tests/engine/assets/scene_fixture.h"

using namespace eng;
using rt::test::SceneFileTest;

namespace {

// Feeds the scene loader one faulty file at a time and checks the SceneError it throws and that
// the world is unchanged. The cases come from a fixed table, kBad, and from hostileCases, which
// builds texts too long or too dependent on the loader's limits to write out; allCases joins them
// for the BadScenes test. The tests after it cover the whole message, a file that is not there,
// and loads through the world's build list, where a deferred load logs the error and an immediate
// one throws it.
struct BadCase {
  std::string title;
  // The scene file's whole text; it is written to test.json for the case.
  std::string scene;
  std::string file;  // which file the error names: "test" or a prefab
  // The names from the top-level object down, joined by "/", as in "A/B". It is empty when the
  // fault lies outside any named object, as in "objects[1].prefab".
  std::string object;
  // The component and field, with an index for a list element, as in "Holder.numbers[1]"; for a
  // key of the object itself just the key. It is empty when the text is not JSON at all.
  std::string field;
  std::string reason;  // a part of the reason
  // The default lets a row of the table stop after its reason.
  std::vector<std::pair<std::string, std::string>> prefabs = {};  // further prefabs of this case
};

// A failing case prints its title alone; some scene texts here run to more than a megabyte. It
// must stay in BadCase's namespace for GoogleTest to find it.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.title; }

// Prefabs the cases may use.
const std::pair<const char*, const char*> kPrefabs[] = {
    {"Lamp", R"({"name": "Lamp", "components": [{"Other": {}}], "children": [{"name": "Bulb"}]})"},
    {"Loop1", R"({"name": "L1", "children": [{"prefab": "Loop2"}]})"},
    {"Loop2", R"({"name": "L2", "children": [{"prefab": "Loop1"}]})"},
    {"Broken", R"({"name": "B", "components": [{"Holder": {"count": 1.5}}]})"},
    {"Self", R"({"name": "S", "children": [{"name": "T", "children": [{"prefab": "Self"}]}]})"},
    {"Twins", R"({"name": "Twins", "children": [{"name": "Bulb"}, {"name": "Bulb"}]})"},
};

const BadCase kBad[] = {
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"Camra": {}}]}]})", "test", "A",
     "components[0]", "unknown component or script \"Camra\" (did you mean \"Camera\"?)"},
    {"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"Holder": {"cont": 1}}]}]}]})",
     "test", "A/B", "Holder.cont", "Holder has no field \"cont\" (did you mean \"count\"?)"},
    {"unknown engine field", R"({"objects": [{"name": "A", "components": [{"Camera": {"size": 1}}]}]})", "test", "A",
     "Camera.size", "Camera has no field \"size\""},
    {"unknown method in a binding",
     R"({"objects": [{"name": "K", "components": [{"Holder": {}}]},
        {"name": "B", "components": [{"Button": {"onClick": [{"object": "K", "script": "Holder", "method": "pong"}]}}]}]})",
     "test", "B", "Button.onClick[0].method", "Holder has no method \"pong\" (did you mean \"ping\"?)"},
    {"unknown script in a binding",
     R"({"objects": [{"name": "B", "components": [{"Button": {"onPress": [{"object": "B", "script": "Nope", "method": "x"}]}}]}]})",
     "test", "B", "Button.onPress[0].script", "unknown script \"Nope\""},
    {"binding to an object without that script",
     R"({"objects": [{"name": "B", "components": [{"Other": {}},
        {"Button": {"onClick": [{"object": "B", "script": "Holder", "method": "ping"}]}}]}]})",
     "test", "B", "Button.onClick[0].script", "the object \"B\" has no script Holder"},
    {"binding argument of the wrong kind",
     R"({"objects": [{"name": "B", "components": [{"Holder": {}},
        {"Button": {"onClick": [{"object": "B", "script": "Holder", "method": "takeInt", "arg": "7"}]}}]}]})",
     "test", "B", "Button.onClick[0].arg", "expected a whole number, got the string \"7\""},
    {"argument for a method that takes none",
     R"({"objects": [{"name": "B", "components": [{"Holder": {}},
        {"Button": {"onClick": [{"object": "B", "script": "Holder", "method": "ping", "arg": 1}]}}]}]})",
     "test", "B", "Button.onClick[0].arg", "ping takes no argument"},
    {"reference that leads nowhere",
     R"({"objects": [{"name": "A", "children": [{"name": "Kid"}]}, {"name": "K", "components": [{"Holder": {"target": {"ref": "A/Kidd"}}}]}]})",
     "test", "K", "Holder.target", "the reference \"A/Kidd\" leads nowhere: \"A\" has no child \"Kidd\""},
    {"reference to a missing top-level object",
     R"({"objects": [{"name": "K", "components": [{"Holder": {"targets": [{"ref": "K"}, {"ref": "Q"}]}}]}]})", "test", "K",
     "Holder.targets[1]", "this file has no top-level object \"Q\""},
    // A path through siblings of the same name would bind to the first of them without a word.
    {"reference through two top-level objects of the same name",
     R"({"objects": [{"name": "A"}, {"name": "A", "components": [{"Camera": {}}]},
        {"name": "UI", "components": [{"Canvas": {"renderCamera": {"ref": "A"}}}]}]})",
     "test", "UI", "Canvas.renderCamera",
     "the reference \"A\" is ambiguous: this file has 2 top-level objects named \"A\" (rename all but one)"},
    {"reference through two children of the same name",
     R"({"objects": [{"name": "A", "children": [{"name": "Kid", "children": [{"name": "Toy"}]}, {"name": "Kid"}]},
        {"name": "K", "components": [{"Holder": {"targets": [{"ref": "A"}, {"ref": "A/Kid/Toy"}]}}]}]})",
     "test", "K", "Holder.targets[1]", "the reference \"A/Kid/Toy\" is ambiguous: \"A\" has 2 children named \"Kid\""},
    {"reference to two instances of one prefab",
     R"({"objects": [{"prefab": "Lamp"}, {"prefab": "Lamp"}, {"name": "K", "components": [{"Holder": {"target": {"ref": "Lamp"}}}]}]})",
     "test", "K", "Holder.target", "this file has 2 top-level objects named \"Lamp\""},
    {"binding through two objects of the same name",
     R"({"objects": [{"name": "K", "components": [{"Holder": {}}]}, {"name": "K", "components": [{"Holder": {}}]},
        {"name": "B", "components": [{"Button": {"onClick": [{"object": "K", "script": "Holder", "method": "ping"}]}}]}]})",
     "test", "B", "Button.onClick[0].object", "the reference \"K\" is ambiguous: this file has 2 top-level objects named \"K\""},
    {"override through two children of the same name",
     R"({"objects": [{"prefab": "Twins", "name": "T", "overrides": {"Bulb": {"active": false}}}]})", "test", "T",
     "overrides[\"Bulb\"]", "the path \"Bulb\" is ambiguous: \"T\" has 2 children named \"Bulb\" (rename all but one)"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "K", "components": [{"Holder": {"button": {"ref": "K"}}}]}]})", "test", "K", "Holder.button",
     "the object \"K\" has no Button"},
    {"reference index past the components of the type",
     R"({"objects": [{"name": "K", "components": [{"AudioSource": {}}, {"Holder": {"source": {"ref": "K", "index": 1}}}]}]})",
     "test", "K", "Holder.source", "the object \"K\" has 1 AudioSource, so there is no index 1"},
    {"negative reference index",
     R"({"objects": [{"name": "K", "components": [{"AudioSource": {}}, {"Holder": {"source": {"ref": "K", "index": -1}}}]}]})",
     "test", "K", "Holder.source", "\"index\" must be a whole number 0 or more, got -1"},
    {"reference index on an object reference",
     R"({"objects": [{"name": "K", "components": [{"Holder": {"target": {"ref": "K", "index": 1}}}]}]})", "test", "K",
     "Holder.target", "\"index\" picks a component; a reference to an object has none"},
    {"unknown key in a reference",
     R"({"objects": [{"name": "K", "components": [{"Holder": {"target": {"ref": "K", "nth": 1}}}]}]})", "test", "K",
     "Holder.target", "unknown key \"nth\" in a reference (it holds \"ref\" and \"index\")"},
    {"number for a whole number", R"({"objects": [{"name": "K", "components": [{"Holder": {"count": 2.5}}]}]})", "test",
     "K", "Holder.count", "expected a whole number, got the number 2.5"},
    {"string for a number", R"({"objects": [{"name": "K", "components": [{"Camera": {"depth": "far"}}]}]})", "test", "K",
     "Camera.depth", "expected a number, got the string \"far\""},
    {"list element of the wrong kind", R"({"objects": [{"name": "K", "components": [{"Holder": {"numbers": [1, true]}}]}]})",
     "test", "K", "Holder.numbers[1]", "expected a whole number, got true"},
    {"bool list element of the wrong kind",
     R"({"objects": [{"name": "K", "components": [{"Holder": {"switches": [true, 0]}}]}]})", "test", "K",
     "Holder.switches[1]", "expected true or false, got the number 0"},
    {"value for a reference", R"({"objects": [{"name": "K", "components": [{"Holder": {"target": "K"}}]}]})", "test", "K",
     "Holder.target", "expected a reference {\"ref\": \"path/of/object\"} or null, got the string \"K\""},
    {"bad colour", R"({"objects": [{"name": "K", "components": [{"Holder": {"tint": "#12345"}}]}]})", "test", "K",
     "Holder.tint", "expected a colour"},
    {"colour channel above 1", R"({"objects": [{"name": "K", "components": [{"Holder": {"tint": [255, 0, 0]}}]}]})",
     "test", "K", "Holder.tint", "colour channels run from 0 to 1"},
    {"short vector", R"({"objects": [{"name": "K", "position": [1]}]})", "test", "K", "position",
     "expected [x, y] or [x, y, z], got a list of 1"},
    {"unknown enum name", R"({"objects": [{"name": "K", "components": [{"Holder": {"mood": "Sleepy"}}]}]})", "test", "K",
     "Holder.mood", "expected one of \"Calm\", \"Busy\", got the string \"Sleepy\""},
    {"unknown ease", R"({"objects": [{"name": "K", "components": [{"TweenAnimation": {"ease": "OutQuadratic"}}]}]})",
     "test", "K", "TweenAnimation.ease", "expected an ease (Linear, InQuad, OutQuad,"},
    {"field no file can set", R"({"objects": [{"name": "K", "components": [{"Holder": {"notForFiles": 1}}]}]})", "test",
     "K", "Holder.notForFiles", "cannot be set from a scene file"},
    {"unknown sorting layer", R"({"objects": [{"name": "K", "components": [{"SpriteRenderer": {"sortingLayerName": "Top"}}]}]})",
     "test", "K", "SpriteRenderer.sortingLayerName", "there is no sorting layer \"Top\""},
    {"unknown object key", R"({"objects": [{"name": "K", "positon": [1, 2]}]})", "test", "K", "positon",
     "unknown key \"positon\" (did you mean \"position\"?)"},
    {"layer out of range", R"({"objects": [{"name": "K", "layer": 32}]})", "test", "K", "layer", "a layer runs from 0 to 31"},
    {"object without a name", R"({"objects": [{"name": "K", "children": [{"tag": "x"}]}]})", "test", "K", "children[0]",
     "every object needs a \"name\""},
    {"unknown scene key", R"({"object": []})", "test", "", "object", "unknown key \"object\""},
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"K\",}\n]}", "test", "", "",
     "malformed JSON at line 2, column 16: syntax error"},
    {"missing prefab", R"({"objects": [{"name": "K"}, {"prefab": "Lantern"}]})", "test", "", "objects[1].prefab",
     "there is no prefab \"Lantern\""},
    {"prefabs that include each other", R"({"objects": [{"prefab": "Loop1"}]})", "Loop2", "L2", "children[0].prefab",
     "the prefab \"Loop1\" includes itself (Loop1 -> Loop2 -> Loop1)"},
    {"prefab that includes itself", R"({"objects": [{"prefab": "Self"}]})", "Self", "S/T", "children[0].prefab",
     "the prefab \"Self\" includes itself (Self -> Self)"},
    {"bad value inside a prefab", R"({"objects": [{"prefab": "Broken"}]})", "Broken", "B", "Holder.count",
     "expected a whole number"},
    {"override of a component the prefab lacks",
     R"({"objects": [{"prefab": "Lamp", "name": "L", "components": [{"Camera": {}}]}]})", "test", "L", "components[0]",
     "the prefab's object has no Camera to override (it has: Other)"},
    {"override below the root that is not there",
     R"({"objects": [{"prefab": "Lamp", "overrides": {"Bulb/Glow": {"active": false}}}]})", "test", "Lamp",
     "overrides[\"Bulb/Glow\"]", "the prefab \"Lamp\" has no object \"Bulb/Glow\" below its root"},
    {"children on an instance", R"({"objects": [{"prefab": "Lamp", "children": []}]})", "test", "Lamp", "children",
     "unknown key \"children\" for a prefab instance"},
    {"unknown field of an added component",
     R"({"objects": [{"prefab": "Lamp", "name": "L", "addComponents": [{"Holder": {"cont": 1}}]}]})", "test", "L",
     "Holder.cont", "Holder has no field \"cont\""},
    {"added child's reference by the prefab's name, which the scene does not know",
     R"({"objects": [{"prefab": "Lamp", "name": "L", "overrides": {"Bulb": {"addChildren": [
       {"name": "Glow", "components": [{"Holder": {"target": {"ref": "Lamp/Bulb"}}}]}]}}}]})", "test", "L/Bulb/Glow",
     "Holder.target", "this file has no top-level object \"Lamp\""},
    {"added children that are not a list", R"({"objects": [{"prefab": "Lamp", "addChildren": {"name": "X"}}]})", "test",
     "Lamp", "addChildren", "expected a list of objects"},
    {"bad override value",
     R"({"objects": [{"prefab": "Lamp", "overrides": {"Bulb": {"scale": "big"}}}]})", "test", "Lamp/Bulb", "scale",
     "expected [x, y] or [x, y, z]"},
};

// Gives `times` copies of the part with `between` standing only between them; 0 or fewer gives an
// empty string.
std::string repeated(const std::string& part, int times, const std::string& between = "") {
  std::string out;
  // The separator goes before each copy but the first, so none is left at the end, where JSON
  // would not allow a comma.
  for (int i = 0; i < times; ++i) out += (i ? between : "") + part;
  return out;
}

// Objects named "D", each the only child of the one before, `depth` of them.
std::string nestedObjects(int depth) {
  // All but the innermost object are opened, then the innermost is written whole, then as many are
  // closed. For a depth of 3 that is two openings, one object and two closings.
  return R"({"objects": [)" + repeated(R"({"name": "D", "children": [)", depth - 1) + R"({"name": "D"})" +
         repeated("]}", depth - 1) + "]}";
}

// Prefabs P0 .. P<n>, each holding an instance of the next.
std::vector<std::pair<std::string, std::string>> prefabChain(int n) {
  // For n = 2 these are P0, P1 and P2, so n + 1 prefabs. The root of P<i> is named R<i>, which
  // lets a case tell the file from the object in an error.
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < n; ++i)
    out.emplace_back("P" + std::to_string(i), R"({"name": "R)" + std::to_string(i) + R"(", "children": [{"prefab": "P)" +
                                                   std::to_string(i + 1) + R"("}]})");
  // The last prefab holds no instance, so the chain ends without a missing prefab or a circle.
  out.emplace_back("P" + std::to_string(n), R"({"name": "R)" + std::to_string(n) + R"("})");
  return out;
}

// Wide0 holds 30 instances of Wide1, which holds 30 of Wide2, ... : 27931 objects in all.
std::vector<std::pair<std::string, std::string>> prefabFan() {
  // The total is 1 + 30 + 900 + 27000 from four tiny files. Each Wide2 makes 31 objects and each
  // Wide1 makes 931. Made depth first, Wide0 and 21 whole Wide1 come to 19552; the next Wide1
  // itself and 14 whole Wide2 bring it to 19987, and one more Wide2 to 19988. Its children 0 to 11
  // fill the 20000, so the case expects the refusal at children[12].
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < 3; ++i)
    out.emplace_back("Wide" + std::to_string(i),
                     R"({"name": "W)" + std::to_string(i) + R"(", "children": [)" +
                         repeated(R"({"prefab": "Wide)" + std::to_string(i + 1) + R"("})", 30, ", ") + "]}");
  // A single object without children. Only the number of instances is large here; the nesting
  // stays at four prefabs, so the depth limit is not what stops it.
  out.emplace_back("Wide3", R"({"name": "W3"})");
  return out;
}

// Files written to exhaust the stack or the memory, and names that lead out of their folder.
std::vector<BadCase> hostileCases() {
  // Taken from the loader, so the nesting cases follow these two limits when they change.
  const int objectLimit = SceneLoader::kMaxObjectDepth, jsonLimit = kMaxJsonDepth;
  // The case built on this limit also names P15 and R15 in plain text, which fits a limit of 16:
  // P0 to P15 nest 16 deep and the instance of P16 is one too many. Change those names along with
  // the limit.
  const int prefabLimit = SceneLoader::kMaxPrefabDepth;
  std::string chain;
  // Runs up to and including the limit, because the message also lists the prefab that was
  // refused: "P0 -> P1 -> ..." and so on to P16.
  for (int i = 0; i <= prefabLimit; ++i) chain += (i ? " -> P" : "P") + std::to_string(i);
  // The expected paths are counted from the limits. The root, its "objects" list, K, its
  // "components" list, the component and Holder's fields are six levels of JSON, so the outermost
  // list of "grid" is the seventh and jsonLimit - 6 steps of "[0]" lead to the first value too
  // deep. Each nested object takes two levels, itself and its list of children, hence the division
  // by 2. The prefab chain goes one past the refused prefab, so that one exists and only the depth
  // is at fault. A double ends near 1.8e308, so 2e308 is already too large.
  return {
      {"objects nested one too deep", nestedObjects(objectLimit + 1), "test", repeated("D", objectLimit, "/"),
       "children[0]", "objects nest more than " + std::to_string(objectLimit) + " deep"},
      {"objects nested 50000 deep", nestedObjects(50'000), "test", repeated("D", (jsonLimit - 2) / 2, "/"),
       "children[0]", "values nest more than " + std::to_string(jsonLimit) + " deep"},
      {"a value nested 50000 deep",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"grid": )" + repeated("[", 50'000) +
           repeated("]", 50'000) + "}}]}]}",
       "test", "K", "Holder.grid" + repeated("[0]", jsonLimit - 6), "values nest more than"},
      {"prefab instances nested too deep", R"({"objects": [{"prefab": "P0"}]})", "P15", "R15", "children[0].prefab",
       "prefab instances nest more than " + std::to_string(prefabLimit) + " deep (in the prefabs " + chain + ")",
       prefabChain(prefabLimit + 1)},
      {"prefabs that multiply to too many objects", R"({"objects": [{"prefab": "Wide0"}]})", "Wide2", "W2",
       "children[12]", "the scene makes more than 20000 objects (in the prefabs Wide0 -> Wide1 -> Wide2)", prefabFan()},
      {"number beyond a double in a field",
       "{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"B\",\n \"components\": [{\"Holder\": {\"speed\": 1e999}}]}]}]}",
       "test", "A/B", "Holder.speed", "the number 1e999 is too large (line 2, column"},
      {"number beyond a double in a position", R"({"objects": [{"name": "K", "position": [1, -1e400]}]})", "test", "K",
       "position[1]", "the number -1e400 is too large"},
      {"number beyond a double in a prefab", R"({"objects": [{"prefab": "Huge"}]})", "Huge", "H", "scale[0]",
       "the number 2e308 is too large", {{"Huge", R"({"name": "H", "scale": [2e308, 1]})"}}},
      {"unknown template", R"({"templates": {"Kept": {"prefab": "Lamp"}}, "objects": [{"template": "Kep", "name": "X"}]})",
       "test", "", "objects[0].template", "this scene has no template \"Kep\" (did you mean \"Kept\"?)"},
      {"template that is no instance", R"({"templates": {"Kept": {"name": "Lamp"}}, "objects": []})", "test", "",
       "templates[\"Kept\"]", "a template is a prefab instance"},
      {"bad reference given by a template",
       R"({"templates": {"Kept": {"prefab": "Lamp", "overrides": {"Bulb": {"addComponents": [{"Holder": {"target": {"ref": "Keeper"}}}]}}}},
           "objects": [{"template": "Kept", "name": "X"}]})",
       "test", "X/Bulb", "Holder.target", "this file has no top-level object \"Keeper\" (set by the template \"Kept\")"},
      {"template that includes itself",
       R"({"templates": {"Kept": {"prefab": "Lamp", "addChildren": [{"template": "Kept", "name": "Inner"}]}},
           "objects": [{"template": "Kept", "name": "X"}]})",
       "test", "X", "addChildren[0].template", "the template \"Kept\" includes itself (Kept -> Kept)"},
      {"template used in a prefab", R"({"templates": {"Kept": {"prefab": "Lamp"}}, "objects": [{"prefab": "Porch"}]})",
       "Porch", "P", "children[0].template", "templates are the scene's own",
       {{"Porch", R"({"name": "P", "children": [{"template": "Kept", "name": "X"}]})"}}},
      {"prefab name that leaves the folder", R"({"objects": [{"prefab": "../Lamp"}]})", "test", "", "objects[0].prefab",
       "the prefab \"../Lamp\" is not a plain name of the prefab folder: it leaves its folder"},
      {"prefab name from the root", R"({"objects": [{"prefab": "/tmp/Lamp"}]})", "test", "", "objects[0].prefab",
       "it starts at the root"},
      {"sprite name that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"picture": "../../secret"}}]}]})", "test", "K",
       "Holder.picture", "the sprite \"../../secret\" is not a plain name of the sprite folder"},
      {"sprite texture that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"picture": {"name": "a", "texture": "x/../../y"}}}]}]})",
       "test", "K", "Holder.picture.texture", "the texture \"x/../../y\" is not a plain name"},
      {"material texture that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"sky": {"texture": "..\\sky"}}}]}]})", "test", "K",
       "Holder.sky.texture", "it holds a backslash"},
      {"controller name that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Animator": {"controller": "../prefabs/Lamp"}}]}]})", "test", "K",
       "Animator.controller", "the controller \"../prefabs/Lamp\" is not a plain name"},
      {"sound name that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"clip": "../prefs"}}]}]})", "test", "K", "Holder.clip",
       "the sound \"../prefs\" is not a plain name of the sound folder: it leaves its folder"},
      {"sound name with a length from the root",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"clip": {"name": "/tmp/boom", "length": 2}}}]}]})",
       "test", "K", "Holder.clip.name", "it starts at the root"},
      {"sound in a list that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Holder": {"clips": ["yay", "VO/../../x"]}}]}]})", "test", "K",
       "Holder.clips[1]", "the sound \"VO/../../x\" is not a plain name"},
      {"sound source clip that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"AudioSource": {"clip": "..\\horn"}}]}]})", "test", "K",
       "AudioSource.clip", "it holds a backslash"},
      {"font name that leaves the folder",
       R"({"objects": [{"name": "K", "components": [{"Text": {"font": "../../Comic Neue"}}]}]})", "test", "K",
       "Text.font", "the font \"../../Comic Neue\" is not a plain name of the font folder: it leaves its folder"},
      {"font name that leaves the folder without its spaces",
       R"({"objects": [{"name": "K", "components": [{"Text": {"font": ". ./secret"}}]}]})", "test", "K", "Text.font",
       "without its spaces it leaves its folder"},
  };
}

// Both sources in one list, so that each case is a test of its own with the same checks.
std::vector<BadCase> allCases() {
  std::vector<BadCase> out(std::begin(kBad), std::end(kBad));
  // The list is a temporary that lives until the loop ends, so its cases can be moved out and the
  // long texts are not copied again.
  for (BadCase& c : hostileCases()) out.push_back(std::move(c));
  return out;
}

// SceneFileTest is already a GoogleTest fixture, so only the parameter's interface is added;
// TestWithParam would bring in a second Test base.
class BadScenes : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

}  // namespace

// Writes the files, counts the objects, lets the load fail and counts again. The counts have to be
// taken after "Existing" is made and before the load.
TEST_P(BadScenes, GiveOneErrorAndLeaveTheWorldAlone) {
  const BadCase& c = GetParam();
  // All of them are there for each case, Broken and the loops too; a scene that does not use them
  // must still report its own fault.
  for (const auto& [name, text] : kPrefabs) prefab(name, text);
  for (const auto& [name, text] : c.prefabs) prefab(name, text);
  // Gives the world something to lose: a loader that cleared the world before it had checked the
  // file would change the count.
  tw->createObject("Existing");
  const size_t objects = tw->objectCount();
  // Kept apart from the world's own count: it also shows objects that were made for the file but
  // never became part of the world.
  const size_t live = Object::liveCount();
  const std::string path = scene("test", c.scene);
  try {
    loader.load(tw.world(), path);
    // Reached only when the load did not throw. FAIL returns from the test and throws nothing, so
    // the catch below does not swallow it.
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    // Scenes and prefabs lie in the same folder here, so one rule gives the path of either.
    EXPECT_EQ(e.file(), folder / (c.file + ".json"));
    EXPECT_EQ(e.object(), c.object);
    EXPECT_EQ(e.field(), c.field);
    // Only a part is looked for, so a row can leave out the tail of a long message, such as the
    // list of eases.
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    const std::string what = e.what();
    // An error has to fit one line of the log even when the scene's text spans several, as in the
    // malformed JSON case.
    EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(what.find(e.file()), std::string::npos);
    EXPECT_NE(what.find(e.reason()), std::string::npos);
  }
  // Checked after the catch, when the load has been unwound and whatever it held has been let go.
  EXPECT_EQ(tw->objectCount(), objects);
  EXPECT_EQ(Object::liveCount(), live) << "nothing made for the refused file is left";
}

// GoogleTest allows only letters, digits and underscores in a test's name, so all else in a title
// turns into an underscore: "bad colour" becomes bad_colour. Two titles that differ only in
// punctuation or spaces would clash.
INSTANTIATE_TEST_SUITE_P(Table, BadScenes, ::testing::ValuesIn(allCases()), [](const auto& info) {
  std::string n;
  // The cast is needed because isalnum is undefined for a negative char.
  for (char ch : info.param.title) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST_F(SceneFileTest, AnErrorNamesFileObjectAndFieldInOneLine) {
  const std::string path = scene("test", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"Holder": {"count": "x"}}]}]}]})");
  try {
    loader.load(tw.world(), path);
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    // The table checks the parts of an error; this fixes how they are joined: file, object in
    // quotes, field, reason.
    EXPECT_EQ(std::string(e.what()),
              path + ": object \"A/B\", Holder.count: expected a whole number, got the string \"x\"");
  }
}

TEST_F(SceneFileTest, AMissingFileIsOneError) {
  try {
    loader.load(tw.world(), folder / "nothing.json");
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    // With no object and no field to name, the message is just the path and the reason. The "/"
    // binds tighter than the "+", so the path is put together first.
    EXPECT_EQ(std::string(e.what()), folder / "nothing.json" + ": the file cannot be read");
  }
}

// Through the build list: a deferred load of a bad file is one log line and the scene stays;
// an immediate load throws the same error.
TEST_F(SceneFileTest, LoadingABadSceneKeepsTheCurrentOne) {
  // Both entries of the build list are given this one loader, which reads from the test's folder.
  auto shared = std::make_shared<const SceneLoader>(rt::test::testRegistry(), folder.path());
  const std::string good = scene("good", R"({"objects": [{"name": "Home", "components": [{"Other": {}}]}]})");
  const std::string bad = scene("bad", R"({"objects": [{"name": "Away", "components": [{"Holder": {"count": true}}]}]})");
  // The numbers are the build indices: loadScene(1) below asks for Bad.
  tw->setBuildList({sceneFileEntry(shared, 0, "Good", good), sceneFileEntry(shared, 1, "Bad", bad)});
  ASSERT_TRUE(tw->loadSceneNow("Good"));
  tw.frames(1);
  // Taken with Good loaded and one frame run, so that any difference later comes from the refused
  // load.
  const size_t live = Object::liveCount();

  // This call only asks for the load; the file is read and refused in the frame that follows, and
  // the error must not escape from that frame as an exception.
  tw->loadScene(1);
  tw.frames(1);
  EXPECT_EQ(tw->activeScene().name, "Good");
  // Still 1, from Good: a refused load does not count as a scene load.
  EXPECT_EQ(tw->sceneLoadCount(), 1);
  // Good's object is still there, so the old scene is not torn down before the new file has been
  // accepted.
  ASSERT_NE(tw->find("Home"), nullptr);
  EXPECT_EQ(tw->find("Away"), nullptr);
  EXPECT_EQ(Object::liveCount(), live);
  // An ASSERT, as the next line reads the last line of the log and needs it to be there.
  ASSERT_EQ(tw->log().errorCount(), 1);
  const std::string line = tw->log().lines().back().text;
  // The log line is the exception's own text with nothing added. It also shows that true is not
  // taken as the number 1.
  EXPECT_EQ(line, bad + ": object \"Away\", Holder.count: expected a whole number, got true");

  // The immediate load hands the error to its caller, and the two checks after it show that Good
  // outlives this way of failing as well.
  EXPECT_THROW(tw->loadSceneNow("Bad"), SceneError);
  EXPECT_EQ(tw->activeScene().name, "Good");
  EXPECT_NE(tw->find("Home"), nullptr);
}

// The file is read at each load: a scene fixed on disk loads the next time.
TEST_F(SceneFileTest, ASceneFileIsReadAgainAtEachLoad) {
  auto shared = std::make_shared<const SceneLoader>(rt::test::testRegistry(), folder.path());
  const std::string path = scene("s", R"({"objects": [{"name": "One"}]})");
  tw->setBuildList({sceneFileEntry(shared, 0, "S", path)});
  ASSERT_TRUE(tw->loadSceneNow(0));
  // The same name writes the same file, so the entry in the build list still points at it and only
  // the text on disk has changed.
  scene("s", R"({"objects": [{"name": "Two"}]})");
  // A loader that kept the first text would bring back "One" here. The same build index is loaded
  // again, so being the active scene does not spare it the new read.
  ASSERT_TRUE(tw->loadSceneNow(0));
  EXPECT_EQ(tw->find("One"), nullptr);
  EXPECT_NE(tw->find("Two"), nullptr);
}
