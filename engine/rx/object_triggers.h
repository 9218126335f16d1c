#pragma once
// Per-object streams of an object's frame steps: a small trigger component on the object publishes a
// unit from its engine callback (update, fixed update or late update, so only while the object is
// active and the trigger enabled) and completes its stream when the object is destroyed. The
// `...AsObservable` helpers add the trigger on first use and give an empty stream for a component
// that is already gone.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace Flowlet {

// Base of the trigger components: calls `RaiseOnCompletedOnDestroy` once when its object is
// destroyed (from the destroy callback, or from the destructor for an object that never woke).
class ObservableTriggerBase : public engine::Component {
 public:
  ~ObservableTriggerBase() override = default;
  void onDestroy() override { finish(); }

 protected:
  virtual void RaiseOnCompletedOnDestroy() = 0;
  // For the destructors of the concrete triggers, which still own their subject then.
  void finish() {
    if (finished_) return;
    finished_ = true;
    RaiseOnCompletedOnDestroy();
  }

 private:
  bool finished_ = false;
};

namespace detail {
// A trigger that publishes from one engine callback.
class UnitTrigger : public ObservableTriggerBase {
 public:
  ~UnitTrigger() override { finish(); }
  Observable<Unit> stream() {
    if (!subject_) subject_.emplace();
    return subject_->asObservable();
  }

 protected:
  void raise() {
    if (subject_) subject_->onNext(Unit{});
  }
  void RaiseOnCompletedOnDestroy() override {
    if (subject_) subject_->onCompleted();
  }

 private:
  std::optional<Subject<Unit>> subject_;
};
}  // namespace detail

class ObservableUpdateTrigger final : public detail::UnitTrigger {
  VG_COMPONENT(ObservableUpdateTrigger)
 public:
  void update() override { raise(); }
  Observable<Unit> UpdateAsObservable() { return stream(); }
};

class ObservableFixedUpdateTrigger final : public detail::UnitTrigger {
  VG_COMPONENT(ObservableFixedUpdateTrigger)
 public:
  void fixedUpdate() override { raise(); }
  Observable<Unit> FixedUpdateAsObservable() { return stream(); }
};

class ObservableLateUpdateTrigger final : public detail::UnitTrigger {
  VG_COMPONENT(ObservableLateUpdateTrigger)
 public:
  void lateUpdate() override { raise(); }
  Observable<Unit> LateUpdateAsObservable() { return stream(); }
};

Observable<Unit> updateAsObservable(engine::Component& component);
Observable<Unit> fixedUpdateAsObservable(engine::Component& component);
Observable<Unit> lateUpdateAsObservable(engine::Component& component);

}  // namespace Flowlet
