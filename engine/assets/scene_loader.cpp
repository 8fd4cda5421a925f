/*
 * Compiles a scene's JSON into a ScenePlan, then builds that plan in a world. SceneLoader parses
 * the text and runs one SceneCompiler over it, which lays out nodes and components, expands
 * prefabs and templates on the way, and queues field values that finish decodes once the file's
 * objects are known. Nodes are named by their index in the plan, so parents, references and queued
 * values stay valid while the list grows. ScenePlan::build makes the objects in that order and
 * applies the decoded values in a second pass.
 */
#include "engine/assets/scene_loader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/json_file.h"
#include "engine/assets/picture_size.h"
#include "engine/assets/scene_error.h"
#include "engine/assets/script_registry.h"
#include "engine/assets/value_decoders.h"
#include "engine/core/asset_name.h"
#include "engine/render/render_settings.h"

namespace eng {

using nlohmann::json;

namespace {

// These lists only feed didYouMean in error messages. Which keys are accepted is decided in scene,
// node, header, instanceKeys and override, so a new key has to be handled there as well; listed
// here alone, it is still refused as unknown.
const std::vector<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position",
                                              "rotation", "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"prefab",     "name",       "tag",           "layer",
                                                "active",     "position",   "rotation",      "scale",
                                                "components", "overrides",  "addComponents", "addChildren"};
const std::vector<std::string> kSceneKeys = {"objects", "sky", "templates"};

// Given to the setter that plainValue runs while the plan is still being compiled. No GameObject
// of the scene exists then, so there is no target to hand out.
class NoRefs final : public BuildRefs {
 public:
  Object* target(TargetId) const override { return nullptr; }
};

// Turns a TargetId into what build made. Both lists are indexed like the plan's nodes and their
// components, and a component of -1 means the object itself, which is what resolve returns for a
// reference to an object. An entry is filled when build reaches its node, so targets are asked for
// in the second pass.
class BuiltRefs final : public BuildRefs {
 public:
  std::vector<GameObject*> objects;
  std::vector<std::vector<Component*>> components;
  Object* target(TargetId id) const override {
    if (id.component < 0) return objects[static_cast<size_t>(id.node)];
    return components[static_cast<size_t>(id.node)][static_cast<size_t>(id.component)];
  }
};

std::string indexed(const std::string& name, size_t i) { return name + "[" + std::to_string(i) + "]"; }

}  // namespace

// Turns one scene file (and the prefab files it uses) into a ScenePlan.
//
// Every file is a scope: the scene, and each prefab instance. A reference is resolved in
// the scope of the file that holds it: its first segment names a top-level object of that
// file (for a prefab, the prefab's root as the prefab file names it), the rest are children.
// A prefab's own values are read as soon as the prefab is expanded, before the instance's
// overrides rename anything; the scene's values (overrides included) once the whole scene
// is known, so references may point forward and into prefab instances by their final names.
class SceneCompiler final : public ValueContext {
 public:
  SceneCompiler(const SceneLoader& loader, ScenePlan& plan) : loader_(loader), plan_(plan) {}

  // Templates are checked ahead of the main loop because objects may use them, and the loop meets
  // the keys in sorted order, "objects" before "templates". The scene's scope is the first one
  // made and so has index 0, which templated relies on. finish comes last, when the whole file is
  // in the plan.
  void scene(const json& doc, const std::string& file) {
    plan_.file_ = file;
    const int s = newScope(file);
    if (!doc.is_object()) fail(s, -1, "", "a scene file holds one object {\"objects\": [...]}, got " + describeJson(doc));
    if (auto t = doc.find("templates"); t != doc.end()) {
      if (!t->is_object())
        fail(s, -1, "templates", "expected {\"Name\": {\"prefab\": ..., ...}}, got " + describeJson(*t));
      for (auto it = t->begin(); it != t->end(); ++it) {
        const std::string field = "templates[\"" + it.key() + "\"]";
        if (!it.value().is_object() || !it.value().contains("prefab"))
          fail(s, -1, field, "a template is a prefab instance {\"prefab\": ..., ...}, got " + describeJson(it.value()));
        if (it.value().contains("template"))
          fail(s, -1, field + ".template", "a template names a prefab, not another template");
      }
      // Points into doc, as the scene's queued values do, so doc has to outlive the compiling. A
      // template that no object uses gets just the checks above; its other keys are looked at when
      // it is expanded.
      templates_ = &*t;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (key == "objects") {
        if (!v.is_array()) fail(s, -1, "objects", "expected a list of objects, got " + describeJson(v));
        for (size_t i = 0; i < v.size(); ++i) node(v[i], -1, s, true, indexed("objects", i));
      } else if (key == "sky") {
        if (!v.is_null()) plan_.sky_ = plainValue<Material>(v, s, -1, "sky");
      } else if (key != "templates") {
        fail(s, -1, key, "unknown key \"" + key + "\" (a scene holds \"objects\", \"templates\" and \"sky\")" +
                             didYouMean(key, kSceneKeys));
      }
    }
    finish(s);
  }

  // ValueContext
  TargetId resolve(const std::string& path, const RefTarget& want, int index) override {
    // index counts only the components that want accepts. With components A, B, B and a reference
    // to B, index 1 passes A, counts the first B as 0 and returns {n, 2}. When the loop ends
    // without a return, found is the total, so index 2 gets the message that there are 2.
    const int n = findPath(path);
    if (want.toObject) return {n, -1};
    const auto& comps = plan_.nodes_[static_cast<size_t>(n)].components;
    int found = 0;
    for (size_t ci = 0; ci < comps.size(); ++ci)
      if (want.accepts(*comps[ci].instance) && found++ == index) return {n, static_cast<int>(ci)};
    if (found == 0) throw BadValue("the object \"" + path + "\" has no " + want.typeName);
    throw BadValue("the object \"" + path + "\" has " + std::to_string(found) + " " + want.typeName +
                   (found == 1 ? "" : "s") + ", so there is no index " + std::to_string(index));
  }

  // Picks the script by class name and returns the first component of that exact kind, compared by
  // pointer. type is set on success only. Each failure marks which half of the reference is wrong,
  // .object or .script, and finish adds that to the field's name.
  TargetId resolveScript(const std::string& path, const std::string& className, const ScriptType*& type) override {
    int n = -1;
    try {
      n = findPath(path);
    } catch (BadValue& e) {
      e.where = ".object";
      throw;
    }
    const ComponentKind* k = loader_.kind(className);
    if (!k || !k->script) {
      BadValue e("unknown script \"" + className + "\"" + didYouMean(className, loader_.scripts().names()));
      e.where = ".script";
      throw e;
    }
    const auto& comps = plan_.nodes_[static_cast<size_t>(n)].components;
    for (size_t ci = 0; ci < comps.size(); ++ci) {
      if (comps[ci].kind == k) {
        type = k->script;
        return {n, static_cast<int>(ci)};
      }
    }
    BadValue e("the object \"" + path + "\" has no script " + className);
    e.where = ".script";
    throw e;
  }

  const Decoder* decoder(std::type_index type) const override { return loader_.scripts().decoder(type); }
  const PhysicsSettings* physicsSettings() const override { return &loader_.physics(); }

  bool hasObjectBelow(const std::string& relativePath) const override {
    // Outside finish there is no current object to search from, so the answer is yes and nothing
    // is refused. Inside it the path is walked by child names: empty segments are skipped, so an
    // empty path is the object itself, and of children with the same name the first is taken.
    if (currentNode_ < 0) return true;
    int n = currentNode_;
    std::string_view rest = relativePath;
    while (!rest.empty()) {
      const size_t slash = rest.find('/');
      const std::string_view seg = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      if (seg.empty()) continue;
      int next = -1;
      for (int c : plan_.nodes_[static_cast<size_t>(n)].children)
        if (plan_.nodes_[static_cast<size_t>(c)].name == seg) {
          next = c;
          break;
        }
      if (next < 0) return false;
      n = next;
    }
    return true;
  }

  std::string assetDir() const override {
    return std::filesystem::path(loader_.prefabDir()).parent_path().string();
  }

  std::optional<vec2> pictureSize(const std::string& name) override {
    auto it = pictures_.find(name);
    // The cache keeps a missing file too, as nullopt, so a name is looked up on disk once per
    // compile. The caller gets nullopt for a missing file only; a picture that exists without
    // giving a size throws.
    if (it == pictures_.end()) it = pictures_.emplace(name, readPictureSize(assetDir() + "/sprites", name)).first;
    const std::optional<PictureSize>& p = it->second;
    if (!p) return std::nullopt;
    if (!p->pixels)
      throw BadValue("the picture " + p->file + " gives no size (" + p->fault + "); give the sprite its \"pixels\"");
    return p->pixels;
  }

 private:
  // One field value waiting for finish. Node, component and slot are indexes because the lists may
  // still grow; value points into the scene's json or into prefabDocs_, which stay in place until
  // then. from keeps the note that held when the value was queued, as from_ may have changed by
  // the time it is read.
  struct Pending {
    int node, component, slot;
    const json* value;
    std::string field;
    std::string from;  // " (set by the template ...)" for a value a template gives, else ""
  };
  struct Scope {
    std::string file;
    std::vector<int> tops;  // the file's top-level objects (a prefab: its root)
    std::vector<Pending> pending;
  };

  // Reports in the name of the file that `scope` stands for. For an object that has no node yet,
  // callers pass its parent and give its place, such as children[2], as the field. A throw leaves
  // from_ and the stacks as they are, because the compiler is dropped along with the plan it was
  // filling.
  [[noreturn]] void fail(int scope, int node, const std::string& field, const std::string& reason) const {
    throw SceneError(scopes_[static_cast<size_t>(scope)].file, pathIn(scope, node), field, reason + from_);
  }

  // The path of a node as the file of `scope` sees it: up to one of that file's top objects.
  std::string pathIn(int scope, int node) const {
    if (node < 0) return {};
    const auto& tops = scopes_[static_cast<size_t>(scope)].tops;
    std::vector<const std::string*> names;
    // Climbs until it meets a top object of this scope, so the same node reads differently per
    // file. For a prefab with root Enemy and child Gun, placed below the scene's Level, the
    // prefab's errors say Enemy/Gun and the scene's say Level/Enemy/Gun.
    for (int n = node; n >= 0; n = plan_.nodes_[static_cast<size_t>(n)].parent) {
      names.push_back(&plan_.nodes_[static_cast<size_t>(n)].name);
      if (std::find(tops.begin(), tops.end(), n) != tops.end()) break;
    }
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) p += (p.empty() ? "" : "/") + **it;
    return p;
  }

  int newScope(const std::string& file) {
    scopes_.push_back({file, {}, {}});
    return static_cast<int>(scopes_.size() - 1);
  }

  // A parent has to exist before its children, so its id is the lower one and build can create
  // everything in one forward pass. depth_ has to grow in step with the node list. Top objects
  // also enter the scope's tops, where findPath starts.
  int newNode(int parent, int scope, const std::string& name, bool top) {
    const int id = static_cast<int>(plan_.nodes_.size());
    plan_.nodes_.emplace_back();
    PlanNode& n = plan_.nodes_.back();
    n.name = name;
    n.parent = parent;
    n.scope = scope;
    depth_.push_back(parent >= 0 ? depth_[static_cast<size_t>(parent)] + 1 : 1);
    if (parent >= 0) plan_.nodes_[static_cast<size_t>(parent)].children.push_back(id);
    if (top) scopes_[static_cast<size_t>(scope)].tops.push_back(id);
    return id;
  }

  // decodeValue returns a setter, which is run at once on a local. That suits settings without
  // references, as NoRefs has no target to give. A BadValue becomes a SceneError here, with its
  // `where` added to the field.
  template <class T>
  T plainValue(const json& v, int scope, int node, const std::string& field) {
    T out{};
    try {
      decodeValue(fieldTypeOf<T>(), v, *this)(&out, NoRefs{});
    } catch (const BadValue& e) {
      fail(scope, node, field + e.where, e.what());
    }
    return out;
  }

  // ---------------------------------------------------------------- objects

  int node(const json& j, int parent, int scope, bool top, const std::string& label) {
    if (!j.is_object()) fail(scope, parent, label, "expected an object {\"name\": ...}, got " + describeJson(j));
    const int depth = parent >= 0 ? depth_[static_cast<size_t>(parent)] + 1 : 1;
    // Both limits are tested before the object is created. Plain objects, prefab roots and added
    // children alike come through node, so the limits hold for the whole scene, including what
    // nested prefabs multiply.
    if (depth > SceneLoader::kMaxObjectDepth)
      fail(scope, parent, label,
           "objects nest more than " + std::to_string(SceneLoader::kMaxObjectDepth) + " deep" + inPrefabs());
    if (plan_.nodes_.size() >= static_cast<size_t>(SceneLoader::kMaxObjects))
      fail(scope, parent, label,
           "the scene makes more than " + std::to_string(SceneLoader::kMaxObjects) + " objects" + inPrefabs());
    // Asked before "prefab", so that an object naming both reaches templated, which refuses it.
    if (j.contains("template")) return templated(j, parent, scope, top, label);
    if (j.contains("prefab")) return instance(j, parent, scope, top, label);
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) fail(scope, parent, label, "every object needs a \"name\" (a string)");
    // The node is made from the name before the other keys are read, so that their errors can give
    // the object's path and its children have a parent to join.
    const int id = newNode(parent, scope, name->get<std::string>(), top);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "name" || key == "components" || key == "children") continue;
      if (!header(id, scope, key, it.value()))
        fail(scope, id, key, "unknown key \"" + key + "\"" + didYouMean(key, kObjectKeys));
    }
    if (auto c = j.find("components"); c != j.end()) {
      if (!c->is_array()) fail(scope, id, "components", "expected a list of components, got " + describeJson(*c));
      for (size_t i = 0; i < c->size(); ++i) component(id, scope, (*c)[i], indexed("components", i));
    }
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) fail(scope, id, "children", "expected a list of objects, got " + describeJson(*c));
      for (size_t i = 0; i < c->size(); ++i) node((*c)[i], id, scope, false, indexed("children", i));
    }
    return id;
  }

  // The object's own settings; false for a key that is not one of them.
  bool header(int id, int scope, const std::string& key, const json& v) {
    // Serves plain objects and, through override, objects made by a prefab. It writes just the one
    // setting the key names, so the others keep the prefab's value.
    PlanNode& n = plan_.nodes_[static_cast<size_t>(id)];
    if (key == "tag") {
      n.tag = plainValue<std::string>(v, scope, id, key);
    } else if (key == "layer") {
      int layer = -1;
      if (v.is_string()) {  // a layer name of the physics settings
        layer = loader_.physics().layerOf(v.get<std::string>());
        if (layer < 0) fail(scope, id, key, unknownLayer(v.get<std::string>(), loader_.physics()));
      } else {
        layer = plainValue<int>(v, scope, id, key);
        if (layer < 0 || layer > 31) fail(scope, id, key, "a layer runs from 0 to 31, got " + v.dump());
      }
      plan_.nodes_[static_cast<size_t>(id)].layer = layer;
    } else if (key == "active") {
      n.active = plainValue<bool>(v, scope, id, key);
    } else if (key == "position") {
      n.position = plainValue<vec3>(v, scope, id, key);
    } else if (key == "rotation") {
      n.rotation = plainValue<vec3>(v, scope, id, key);
    } else if (key == "scale") {
      n.scale = plainValue<vec3>(v, scope, id, key);
    } else {
      return false;
    }
    return true;
  }

  // The instance is created now, though its fields wait, because resolve asks the instances
  // themselves whether a reference fits them. It goes at the end of the list, so component indexes
  // already queued or resolved still name the same components.
  void component(int id, int scope, const json& c, const std::string& label) {
    if (!c.is_object() || c.size() != 1)
      fail(scope, id, label, "expected one component {\"Type\": {fields}}, got " + describeJson(c));
    const std::string& type = c.begin().key();
    const ComponentKind* kind = loader_.kind(type);
    if (!kind)
      fail(scope, id, label, "unknown component or script \"" + type + "\"" + didYouMean(type, loader_.kindNames()));
    auto& comps = plan_.nodes_[static_cast<size_t>(id)].components;
    comps.push_back({kind, kind->create(), {}});
    fields(id, static_cast<int>(comps.size() - 1), scope, c.begin().value());
  }

  // Queues the field values of a component, to be read when the scope is complete.
  void fields(int id, int ci, int scope, const json& values) {
    const ComponentKind* kind = plan_.nodes_[static_cast<size_t>(id)].components[static_cast<size_t>(ci)].kind;
    if (!values.is_object())
      fail(scope, id, kind->name, "expected the fields of " + kind->name + " as an object {...}, got " + describeJson(values));
    for (auto it = values.begin(); it != values.end(); ++it) {
      const std::string& name = it.key();
      const int slot = kind->slotIndex(name);
      if (slot < 0)
        fail(scope, id, kind->name + "." + name,
             kind->name + " has no field \"" + name + "\"" + didYouMean(name, kind->slotNames()));
      // Field names are checked at once and only the values wait. The same slot may be queued
      // twice in one scope, first by a template and then by the object that uses it; finish keeps
      // this order and the later value replaces the earlier.
      scopes_[static_cast<size_t>(scope)].pending.push_back({id, ci, slot, &it.value(), kind->name + "." + name, from_});
    }
  }

  // Reads the queued values of a scope, now that every object it can refer to is known.
  void finish(int scope) {
    std::vector<Pending> pending = std::move(scopes_[static_cast<size_t>(scope)].pending);
    for (const Pending& p : pending) {
      PlanComponent& pc = plan_.nodes_[static_cast<size_t>(p.node)].components[static_cast<size_t>(p.component)];
      const Slot& slot = pc.kind->slots[static_cast<size_t>(p.slot)];
      // current_ chooses the top objects that findPath searches and currentNode_ the object that
      // hasObjectBelow starts from, so both are set before the value is decoded.
      current_ = scope;
      currentNode_ = p.node;
      try {
        if (slot.check) slot.check(*p.value);
        // Stored by slot, so a later value replaces an earlier one. A prefab's scope is finished
        // inside expand, before the file that places it: with a field set to 3 in the prefab and 5
        // in the instance, 3 is stored first and 5 remains.
        pc.values[p.slot] = decodeValue(*slot.type, *p.value, *this);
      } catch (const BadValue& e) {
        // Brings back the note this value was queued under, so that fail names the template that
        // gave it.
        from_ = p.from;
        fail(scope, p.node, p.field + e.where, e.what());
      }
    }
    currentNode_ = -1;
  }

  // ---------------------------------------------------------------- prefabs

  int instance(const json& j, int parent, int scope, bool top, const std::string& label) {
    const int root = expand(j, parent, scope, top, label);
    instanceKeys(root, scope, j["prefab"].get<std::string>(), j);
    return root;
  }

  // The objects of the prefab that the instance `j` names, made as its file makes them;
  // returns the root.
  int expand(const json& j, int parent, int scope, bool top, const std::string& label) {
    const json& p = j["prefab"];
    if (!p.is_string()) fail(scope, parent, label + ".prefab", "expected a prefab name, got " + describeJson(p));
    const std::string name = p.get<std::string>();
    if (const std::string fault = plainAssetNameFault(name); !fault.empty())
      fail(scope, parent, label + ".prefab", "the prefab \"" + name + "\" is not a plain name of the prefab folder: " + fault);
    // stack_ holds the prefabs whose files are being read. If A places B and B places A, the stack
    // is A, B when A comes up again, and the message shows A -> B -> A. Without this test the same
    // mistake would run on to the depth limit and be reported as deep nesting.
    if (auto at = std::find(stack_.begin(), stack_.end(), name); at != stack_.end()) {
      std::string chain;
      for (auto it = at; it != stack_.end(); ++it) chain += *it + " -> ";
      fail(scope, parent, label + ".prefab", "the prefab \"" + name + "\" includes itself (" + chain + name + ")");
    }
    if (stack_.size() >= static_cast<size_t>(SceneLoader::kMaxPrefabDepth))
      fail(scope, parent, label + ".prefab",
           "prefab instances nest more than " + std::to_string(SceneLoader::kMaxPrefabDepth) + " deep" + inPrefabs(name));
    const json& doc = prefabDocument(name, scope, parent, label);
    // Between push and pop the prefab's file is read in a scope of its own, and finish has to run
    // before the caller applies the instance's keys, which may rename what the file's references
    // name. The instance's addChildren are read after the pop, so a file may put a second instance
    // of a prefab below the first without it counting as a cycle.
    stack_.push_back(name);
    const std::string from = std::exchange(from_, {});  // the prefab's own values are its file's
    const int ps = newScope(loader_.prefabDir() + "/" + name + ".json");
    const int root = node(doc, parent, ps, true, "the prefab's root");
    finish(ps);
    from_ = from;
    stack_.pop_back();
    // The root is a top object of the file that placed it as well, so that file's references can
    // start there.
    if (top) scopes_[static_cast<size_t>(scope)].tops.push_back(root);
    return root;
  }

  // An instance of one of the scene's templates: the template's instance of its prefab, its
  // values read in the scene, then this object's own keys over them, as a prefab instance's.
  // Both belong to the scene, so a template's references name the scene's objects.
  int templated(const json& j, int parent, int scope, bool top, const std::string& label) {
    const json& t = j["template"];
    if (!t.is_string()) fail(scope, parent, label + ".template", "expected a template name, got " + describeJson(t));
    const std::string name = t.get<std::string>();
    if (scope != 0)
      fail(scope, parent, label + ".template",
           "the template \"" + name + "\" is used in a prefab: templates are the scene's own, for its objects only");
    if (j.contains("prefab"))
      fail(scope, parent, label + ".prefab", "an object names a prefab or a template, not both");
    if (!templates_ || !templates_->contains(name)) {
      std::vector<std::string> known;
      if (templates_)
        for (auto it = templates_->begin(); it != templates_->end(); ++it) known.push_back(it.key());
      fail(scope, parent, label + ".template", "this scene has no template \"" + name + "\"" + didYouMean(name, known));
    }
    if (auto at = std::find(templateStack_.begin(), templateStack_.end(), name); at != templateStack_.end()) {
      std::string chain;
      for (auto it = at; it != templateStack_.end(); ++it) chain += *it + " -> ";
      fail(scope, parent, label + ".template", "the template \"" + name + "\" includes itself (" + chain + name + ")");
    }
    const json& form = (*templates_)[name];
    // get would throw a json error on a value that is not a string. The empty name is not used:
    // expand refuses such a template with a SceneError.
    const std::string prefab = form["prefab"].is_string() ? form["prefab"].get<std::string>() : std::string();
    const std::string was = from_, note = " (set by the template \"" + name + "\")";
    // from_ follows whose keys are being read: note for the template's, was for the object's own.
    // was need not be empty, since a template's addChildren can hold an object that uses another
    // template.
    from_ = note;
    const int root = expand(form, parent, scope, top, label);
    from_ = was;
    // The object's own name first, so that the template's errors name the object as the
    // scene calls it.
    if (auto n = j.find("name"); n != j.end())
      plan_.nodes_[static_cast<size_t>(root)].name = plainValue<std::string>(*n, scope, root, "name");
    from_ = note;
    // Only the template's own keys can lead back to it, through the children they add; the prefab
    // expanded above is not allowed to use templates. A template Guard that adds a Guard is
    // refused as Guard -> Guard.
    templateStack_.push_back(name);
    instanceKeys(root, scope, prefab, form);
    templateStack_.pop_back();
    from_ = was;
    // Read last, so the object's values win over the template's, which win over the prefab's. What
    // the template added is in place by now, so the object's own overrides can reach that too.
    instanceKeys(root, scope, prefab, j);
    return root;
  }

  // The keys of an instance over what its prefab made, read in the instance's own file.
  void instanceKeys(int root, int scope, const std::string& name, const json& j) {
    // Renamed first, so that errors in the remaining keys show the object under its new name.
    if (auto n = j.find("name"); n != j.end())
      plan_.nodes_[static_cast<size_t>(root)].name = plainValue<std::string>(*n, scope, root, "name");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "prefab" || key == "template" || key == "name" || isAddition(key)) continue;
      if (key == "overrides") {
        overrides(root, scope, name, it.value());
      } else if (!override(root, scope, key, it.value())) {
        fail(scope, root, key, "unknown key \"" + key + "\" for a prefab instance" + didYouMean(key, kInstanceKeys));
      }
    }
    additions(root, scope, j);
  }

  static bool isAddition(const std::string& key) { return key == "addComponents" || key == "addChildren"; }

  // What an instance (or an override of an object below its root) adds to the prefab's
  // object: components after its own and children after its own, read in the instance's
  // file. They come after every override, so that "components" and override paths name
  // what the prefab made, however much is added.
  void additions(int id, int scope, const json& j) {
    if (auto c = j.find("addComponents"); c != j.end()) {
      if (!c->is_array()) fail(scope, id, "addComponents", "expected a list of components, got " + describeJson(*c));
      for (size_t i = 0; i < c->size(); ++i) component(id, scope, (*c)[i], indexed("addComponents", i));
    }
    if (auto c = j.find("addChildren"); c != j.end()) {
      if (!c->is_array()) fail(scope, id, "addChildren", "expected a list of objects, got " + describeJson(*c));
      for (size_t i = 0; i < c->size(); ++i) node((*c)[i], id, scope, false, indexed("addChildren", i));
    }
  }

  // A prefab file, read once per scene however many instances it has.
  const json& prefabDocument(const std::string& name, int scope, int parent, const std::string& label) {
    // A std::map keeps its entries in place as it grows, so the returned reference and the queued
    // values that point into the document survive prefabs read later. A missing file is reported
    // at the instance that asked for it, while the errors of readJsonFile name the prefab file
    // itself.
    if (auto it = prefabDocs_.find(name); it != prefabDocs_.end()) return it->second;
    const std::string file = loader_.prefabDir() + "/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      fail(scope, parent, label + ".prefab", "there is no prefab \"" + name + "\" (no file " + file + ")");
    return prefabDocs_.emplace(name, readJsonFile(file)).first->second;
  }

  // " (in the prefabs A -> B -> C)" for the instances being expanded, then `next`; "" for none.
  std::string inPrefabs(const std::string& next = {}) const {
    if (stack_.empty() && next.empty()) return {};
    std::string chain;
    for (const std::string& s : stack_) chain += (chain.empty() ? "" : " -> ") + s;
    if (!next.empty()) chain += (chain.empty() ? "" : " -> ") + next;
    return " (in the prefab" + std::string(stack_.size() + !next.empty() > 1 ? "s " : " ") + chain + ")";
  }

  // {"Child/Path": {overrides}} for objects below the instance's root. Every path names an
  // object as the prefab made it, so an override may rename an object and another change
  // one of its children by the prefab's names, whatever the order of the keys.
  void overrides(int root, int scope, const std::string& prefab, const json& v) {
    if (!v.is_object())
      fail(scope, root, "overrides", "expected {\"path/below/the/root\": {...}}, got " + describeJson(v));
    // First of three passes: find the targets, then rename and override, then add. If "Arm" is
    // renamed to "Limb" and "Arm/Hand" is overridden too, both paths are looked up while the
    // object is still called Arm; in a single pass the second would find nothing.
    std::vector<std::pair<int, json::const_iterator>> targets;
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string field = "overrides[\"" + it.key() + "\"]";
      std::string ambiguous;
      const int target = below(root, it.key(), ambiguous);
      if (!ambiguous.empty())
        fail(scope, root, field, "the path \"" + it.key() + "\" is ambiguous: " + ambiguous + " (rename all but one)");
      if (target < 0)
        fail(scope, root, field, "the prefab \"" + prefab + "\" has no object \"" + it.key() + "\" below its root");
      if (!it.value().is_object())
        fail(scope, target, field, "expected an object of overrides, got " + describeJson(it.value()));
      targets.emplace_back(target, it);
    }
    for (const auto& [target, it] : targets) {
      const json& o = it.value();
      if (auto n = o.find("name"); n != o.end())
        plan_.nodes_[static_cast<size_t>(target)].name = plainValue<std::string>(*n, scope, target, "name");
      for (auto k = o.begin(); k != o.end(); ++k)
        if (k.key() != "name" && !isAddition(k.key()) && !override(target, scope, k.key(), k.value()))
          fail(scope, target, k.key(), "unknown key \"" + k.key() + "\" for an override");
    }
    for (const auto& [target, it] : targets) additions(target, scope, it.value());
  }

  // One override of an object made by a prefab; false for an unknown key.
  bool override(int id, int scope, const std::string& key, const json& v) {
    if (key != "components") return header(id, scope, key, v);
    if (!v.is_array()) fail(scope, id, key, "expected a list of components, got " + describeJson(v));
    std::map<std::string, int> seen;  // per type: how many overrides so far
    auto& comps = plan_.nodes_[static_cast<size_t>(id)].components;
    for (size_t i = 0; i < v.size(); ++i) {
      const json& c = v[i];
      const std::string label = indexed("components", i);
      if (!c.is_object() || c.size() != 1)
        fail(scope, id, label, "expected one component {\"Type\": {fields}}, got " + describeJson(c));
      const std::string& type = c.begin().key();
      // nth is how many components of this type to pass over. On an object with BoxCollider,
      // Sprite, BoxCollider the first BoxCollider override has nth 0 and takes component 0; the
      // second has nth 1, lowers it at component 0 and takes component 2. A third finds no further
      // one and fails. The count starts anew with each call, so a template's list and the object's
      // own both begin at the first component.
      int nth = seen[type]++;
      int found = -1;
      for (size_t ci = 0; ci < comps.size() && found < 0; ++ci)
        if (comps[ci].kind->name == type && nth-- == 0) found = static_cast<int>(ci);
      if (found < 0) {
        std::string has;
        for (const PlanComponent& pc : comps) has += (has.empty() ? "" : ", ") + pc.kind->name;
        fail(scope, id, label,
             "the prefab's object has no " + (seen[type] > 1 ? "further " : std::string()) + type +
                 " to override (it has: " + (has.empty() ? "no components" : has) + ")");
      }
      // Queued in the scope of the instance's file, so references in the override start from that
      // file's top objects, not from the prefab's root.
      fields(id, found, scope, c.begin().value());
    }
    return true;
  }

  // The object at a path below `root` (children by name), or -1. When the path passes
  // through siblings of the same name, `ambiguous` says which.
  int below(int root, const std::string& path, std::string& ambiguous) const {
    // An empty segment is not skipped, as hasObjectBelow does, but looked for as a child with an
    // empty name, so "" does not stand for the root. same++ runs on matches only: next keeps the
    // first of them while all are counted.
    int n = root;
    size_t start = 0;
    while (n >= 0 && start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      int next = -1, same = 0;
      for (int c : plan_.nodes_[static_cast<size_t>(n)].children)
        if (plan_.nodes_[static_cast<size_t>(c)].name == seg && same++ == 0) next = c;
      if (same > 1) {
        ambiguous = "\"" + plan_.nodes_[static_cast<size_t>(n)].name + "\" has " + std::to_string(same) +
                    " children named \"" + seg + "\"";
        return -1;
      }
      n = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return n;
  }

  // ---------------------------------------------------------------- references

  // The node a path names in the current scope. Throws BadValue when it leads nowhere.
  int findPath(const std::string& path) const {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    if (p.empty()) throw BadValue("a reference needs the path of an object");
    // current_ is set by finish, so a path means something only while a scope's values are being
    // decoded.
    const auto& tops = scopes_[static_cast<size_t>(current_)].tops;
    const size_t slash = p.find('/');
    const std::string first(p.substr(0, slash));
    int n = -1, same = 0;
    for (int t : tops)
      if (plan_.nodes_[static_cast<size_t>(t)].name == first && same++ == 0) n = t;
    if (same > 1)
      throw BadValue("the reference \"" + path + "\" is ambiguous: this file has " + std::to_string(same) +
                     " top-level objects named \"" + first + "\" (rename all but one)");
    if (n < 0) {
      std::vector<std::string> names;
      for (int t : tops) names.push_back(plan_.nodes_[static_cast<size_t>(t)].name);
      throw BadValue("the reference \"" + path + "\" leads nowhere: this file has no top-level object \"" + first +
                     "\"" + didYouMean(first, names));
    }
    if (slash == std::string_view::npos) return n;
    std::string sofar = first;
    std::string_view rest = p.substr(slash + 1);
    while (true) {
      // Each round matches one segment among n's children and returns at the last. A trailing
      // slash, as in "Level/", leaves an empty segment that is looked for like any name.
      const size_t s = rest.find('/');
      const std::string seg(rest.substr(0, s));
      int next = -1, same = 0;
      std::vector<std::string> names;
      for (int c : plan_.nodes_[static_cast<size_t>(n)].children) {
        names.push_back(plan_.nodes_[static_cast<size_t>(c)].name);
        if (names.back() == seg && same++ == 0) next = c;
      }
      if (same > 1)
        throw BadValue("the reference \"" + path + "\" is ambiguous: \"" + sofar + "\" has " + std::to_string(same) +
                       " children named \"" + seg + "\" (rename all but one)");
      if (next < 0)
        throw BadValue("the reference \"" + path + "\" leads nowhere: \"" + sofar + "\" has no child \"" + seg + "\"" +
                       didYouMean(seg, names));
      n = next;
      if (s == std::string_view::npos) return n;
      sofar += "/" + seg;
      rest = rest.substr(s + 1);
    }
  }

  const SceneLoader& loader_;
  ScenePlan& plan_;
  // Index 0 is the scene, and each prefab instance adds one. Scopes are not removed, because nodes
  // keep their scope's index.
  std::deque<Scope> scopes_;
  std::vector<std::string> stack_;  // prefabs being expanded, outermost first
  std::map<std::string, json> prefabDocs_;  // prefab files read so far, by name
  const json* templates_ = nullptr;          // the scene's "templates", if it has them
  std::string from_;                         // " (set by the template ...)" while one is read
  std::vector<std::string> templateStack_;   // templates being expanded, outermost first
  std::map<std::string, std::optional<PictureSize>> pictures_;  // picture sizes read so far, by name
  std::vector<int> depth_;          // per node: how deep it nests (a root is 1)
  int current_ = 0;                 // the scope whose values are being read
  int currentNode_ = -1;            // the object whose component values are being read
};

// ====================================================================== ScenePlan

std::vector<GameObject*> ScenePlan::build(WorldCore& w) {
  // build moves the component instances out of the plan, so a plan serves once. built_ is set
  // before the work starts, so a build that throws uses the plan up too.
  if (built_) throw std::logic_error("the scene plan of " + file_ + " has been built already");
  built_ = true;
  std::vector<GameObject*> roots;
  w.build([&] {
    BuiltRefs refs;
    refs.objects.resize(nodes_.size());
    refs.components.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
      PlanNode& n = nodes_[i];
      // A parent's index is lower than its children's, so refs.objects already holds it here.
      GameObject& o = w.createObject(n.name, n.parent >= 0 ? refs.objects[static_cast<size_t>(n.parent)] : nullptr);
      o.tag = n.tag;
      o.setLayer(n.layer);
      o.transform.setLocalPosition(n.position);
      o.transform.setLocalEulerAngles(n.rotation);
      o.transform.setLocalScale(n.scale);
      // Added in plan order, so that refs.components[i][ci] matches the component index that
      // references and values carry.
      for (PlanComponent& c : n.components) refs.components[i].push_back(&o.addComponent(std::move(c.instance)));
      if (!n.active) o.SetActive(false);
      refs.objects[i] = &o;
      if (n.parent < 0) roots.push_back(&o);
    }
    // Values once every object exists, so that references may point anywhere in the scene.
    for (size_t i = 0; i < nodes_.size(); ++i)
      for (size_t ci = 0; ci < nodes_[i].components.size(); ++ci) {
        const PlanComponent& c = nodes_[i].components[ci];
        // refs lets a target given as node and component numbers become a pointer to what was just
        // built. A slot that no file set has no entry, so nothing is applied to it.
        for (const auto& [slot, set] : c.values) c.kind->slots[static_cast<size_t>(slot)].apply(*refs.components[i][ci], set, refs);
      }
    if (sky_) w.service<RenderSettings>().skybox = *sky_;
  });
  return roots;
}

// ====================================================================== SceneLoader

SceneLoader::SceneLoader(const ScriptRegistry& scripts, std::string prefabDir, PhysicsSettings physics)
    : scripts_(scripts), prefabDir_(std::move(prefabDir)), physics_(std::move(physics)) {}

std::shared_ptr<ScenePlan> SceneLoader::compileText(const std::string& text, const std::string& file) const {
  const json doc = parseJsonText(text, file);
  auto plan = std::make_shared<ScenePlan>();
  // doc has to stay alive through scene, whose queued values point into it. It is gone once this
  // returns, so the values decoded into the plan must not refer to it.
  SceneCompiler(*this, *plan).scene(doc, file);
  return plan;
}

std::shared_ptr<ScenePlan> SceneLoader::compileFile(const std::string& path) const {
  const json doc = readJsonFile(path);
  auto plan = std::make_shared<ScenePlan>();
  SceneCompiler(*this, *plan).scene(doc, path);
  return plan;
}

// Compiling is complete before build starts, so a file that is refused leaves the world unchanged.
std::vector<GameObject*> SceneLoader::load(WorldCore& w, const std::string& path) const { return compileFile(path)->build(w); }

const ComponentKind* SceneLoader::kind(std::string_view name) const {
  // Engine kinds are asked first, so a script that shares a name with one of them is not found.
  // One name has to give the same pointer each time, because resolveScript compares kinds by
  // address.
  if (const ComponentKind* k = engineComponentKind(name)) return k;
  return scripts_.kind(name);
}

std::vector<std::string> SceneLoader::kindNames() const {
  std::vector<std::string> out;
  for (const ComponentKind& k : engineComponentKinds()) out.push_back(k.name);
  for (const std::string& n : scripts_.names()) out.push_back(n);
  return out;
}

}  // namespace eng
