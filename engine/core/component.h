#pragma once
// Components: behaviour attached to a scene object and driven by the engine's callbacks.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
// Bits of the per-frame callbacks a class declares itself or inherits from a class between it
// and Component: &T::update names Component's own only when nobody overrode it.
template <class Fixed, class Update, class Late>
constexpr unsigned callbackMask() {
  using Plain = void (Component::*)();
  return (std::is_same_v<Fixed, Plain> ? 0u : 1u) | (std::is_same_v<Update, Plain> ? 0u : 2u) |
         (std::is_same_v<Late, Plain> ? 0u : 4u);
}
}  // namespace detail

class Transform;
class Collider2D;
struct Collision2D;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // The registry name (set by VG_COMPONENT); empty for unregistered helper components.
  virtual std::string_view typeName() const { return {}; }
  // Authored fields; see fields.h.
  virtual void visit(FieldVisitor&) {}
  // Named operations called from authored data (clip events, ...): true when this component has
  // the operation `name` and ran it. See operations.h for the table that implements it.
  virtual bool invokeOperation(std::string_view /*name*/) { return false; }
  // A fault in authored data that no single field shows (a required reference left out, a group
  // with nothing in it): checked once the file that authors this component is built and its
  // references are resolved; a non-empty problem fails that load, naming `field`.
  struct LoadProblem {
    std::string field;
    std::string problem;
  };
  virtual LoadProblem checkLoaded() const { return {}; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // Frame-by-frame routines owned by this component; they stop when its object is deactivated or
  // destroyed (not when the component is merely disabled).
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Engine callbacks. Names follow the frame order in docs/frame-order.md.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onApplicationPause(bool) {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationQuit() {}

  // The per-frame callbacks (FrameCallback bits) this component's class overrides; the frame loop
  // calls only those. VG_COMPONENT answers for its class; any other class gets all of them.
  virtual unsigned frameCallbacks() const { return kAllFrameCallbacks; }
  enum FrameCallback : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameCallbacks = 7 };

 private:
  friend class GameObject;
  friend class Engine;
  friend class TemplateBuilder;
  friend class Instantiator;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable delivered and onDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool registered_ = false;  // in the engine's behaviour list
};

}  // namespace engine
