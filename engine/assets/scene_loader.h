#pragma once
// Scene and prefab files (the format: assets/scenes/README.md). Loading takes two steps:
//   compile  reads the file and every prefab it uses, checks every name, value, binding
//            and reference, and makes the components, without touching any world. A bad
//            file is one SceneError naming the file, the object, the field and the fault.
//   build    makes the objects in a world from the checked plan, which cannot fail.
// So a refused file leaves the world as it was, and a scene load checks the new scene's
// file before it leaves the current scene (see sceneFileEntry in engine/world/scene_files.h).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_kind.h"
#include "engine/core/world_core.h"
#include "engine/physics/physics_settings.h"
#include "engine/render/material.h"

namespace eng {

class ScriptRegistry;

// A component of a checked scene: its kind, the component itself (made while compiling,
// moved into its object by the build) and the values to write into it.
struct PlanComponent {
  const ComponentKind* kind = nullptr;
  std::unique_ptr<Component> instance;
  std::map<int, Setter> values;  // by slot; written in slot order
};

// An object of a checked scene. Nodes are in creation order: a parent before its children,
// siblings in file order (prefab instances expanded in place).
struct PlanNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  vec3 position{0.0f};  // local
  vec3 rotation{0.0f};  // local Euler degrees
  vec3 scale{1.0f};     // local
  int parent = -1;
  std::vector<int> children;
  std::vector<PlanComponent> components;
  int scope = 0;  // the file that wrote the node: the scene, or one prefab instance
};

class ScenePlan {
 public:
  const std::string& file() const { return file_; }
  const std::vector<PlanNode>& nodes() const { return nodes_; }
  const std::optional<Material>& sky() const { return sky_; }

  // Makes the objects in `w`, all woken together when it returns (scripts in creation
  // order, after every field is set), and sets the sky when the file names one. A plan is
  // used up by its build; a second call throws std::logic_error. Returns the roots made.
  std::vector<GameObject*> build(WorldCore& w);

 private:
  friend class SceneCompiler;
  std::string file_;
  std::vector<PlanNode> nodes_;
  std::optional<Material> sky_;
  bool built_ = false;
};

class SceneLoader {
 public:
  // Limits that keep a bad or hostile file from exhausting the stack or the memory: how
  // deep objects nest (prefab instances included), how deep prefab instances nest in each
  // other, and how many objects one scene makes. Shipped scenes stay far below them.
  static constexpr int kMaxObjectDepth = 64;
  static constexpr int kMaxPrefabDepth = 16;
  static constexpr int kMaxObjects = 20000;

  // Prefab instances name files NAME.json in `prefabDir`. An object's "layer" may be a
  // number from 0 to 31 or a layer name of `physics` (the project's physics settings).
  SceneLoader(const ScriptRegistry& scripts, std::string prefabDir, PhysicsSettings physics = {});

  // Throw SceneError.
  std::shared_ptr<ScenePlan> compileFile(const std::string& path) const;
  std::shared_ptr<ScenePlan> compileText(const std::string& text, const std::string& file) const;
  // Compiles and builds; the world is untouched when it throws. Returns the roots made.
  std::vector<GameObject*> load(WorldCore& w, const std::string& path) const;

  // An engine component or a registered script class by its name in files, or nullptr.
  const ComponentKind* kind(std::string_view name) const;
  std::vector<std::string> kindNames() const;
  const ScriptRegistry& scripts() const { return scripts_; }
  const std::string& prefabDir() const { return prefabDir_; }
  const PhysicsSettings& physics() const { return physics_; }

 private:
  const ScriptRegistry& scripts_;
  std::string prefabDir_;
  PhysicsSettings physics_;
};

}  // namespace eng
