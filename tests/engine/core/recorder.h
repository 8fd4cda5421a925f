#pragma once
// A script that writes every entry point it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/world/world.h"

namespace rt::test {

using Journal = std::vector<std::string>;

class Recorder : public eng::Script {
  RT_SCRIPT(Recorder)
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string name) : journal(j), id(std::move(name)) {}

  Journal* journal = nullptr;
  std::string id = "r";
  eng::Ref<eng::GameObject> other;  // a reference that tests may break
  bool touchOtherInUpdate = false;

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void OnDisable() override { note("OnDisable"); }
  void Start() override { note("Start"); }
  void Update() override {
    note("Update");
    if (touchOtherInUpdate) other->name = "touched";
  }
  void FixedUpdate() override { note("FixedUpdate"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDestroy() override { note("OnDestroy"); }
  void ping() { note("ping"); }
  void pingWith(int v) { note("ping " + std::to_string(v)); }

  static void Describe(eng::ScriptTypeBuilder<Recorder>& t) {
    t.field("other", &Recorder::other);
    t.method("ping", &Recorder::ping);
    t.method("pingWith", &Recorder::pingWith);
  }

  void note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);
  }
};

// Entries of j that begin with prefix, in order.
inline Journal only(const Journal& j, const std::string& prefix) {
  Journal out;
  for (const auto& e : j)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace rt::test
