#pragma once
// Game scripts: components whose entry points the engine calls at fixed moments of the
// frame (see World::frame for the order).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"
#include "engine/core/script_type.h"

namespace eng {

class Collider2D;
class Collider;
class Log;
class Time;

class Script : public Behaviour {
 public:
  Script() = default;
  Script(const Script& o) : Behaviour(o) {}  // a copy starts its life anew
  ~Script() override = default;

  virtual const ScriptType& scriptType() const = 0;
  std::string typeName() const override { return scriptType().name(); }
  void remapRefs(const RefRemap& m) override;

  // --- entry points ---
  virtual void Awake() {}      // first time the object is active (even if disabled)
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}      // once, before the first Update
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnTriggerEnter(Collider&) {}  // 3D contacts: this 2D engine never raises it
  virtual void OnParticleCollision(GameObject&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}

  // --- delayed calls: a method of this script by name, after `delay` seconds of game time ---
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // --- timed sequences ---
  CoroutineId StartCoroutine(Routine r);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // --- conveniences for script code ---
  Time& time() const;
  Log& log() const;
  Input& input() const;
  // A debug line in the engine log (and the trace).
  void print(std::string_view line) const;
  // Calls a registered method of this script by name; false when there is none.
  bool callMethod(std::string_view method, const MethodArg& arg = {});
  // Awake has run (engine parts that call scripts, such as physics callbacks, ask).
  bool hasAwoken() const { return awoken_; }

  // --- the per-frame step ---
  // A script whose Update has nothing to do until something happens to it can leave the
  // frame's walk of Updates, where it then costs nothing, and come back when that happens
  // (from the next frame's walk on; a script that leaves during a walk is not called again
  // in it). On by default; copies start on.
  void setUpdating(bool on);
  bool updating() const { return !updateParked_; }

 private:
  friend class WorldCore;
  uint64_t order_ = 0;  // creation order among the world's scripts
  bool updateParked_ = false;
  bool inUpdaters_ = false;  // in the world's walk of Updates
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace eng
