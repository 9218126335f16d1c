#pragma once
// Bindings of an animator's parameters (by name or by id, the same parameter either way), its
// speed, and its triggers. Triggers keep no member in step: by name, the trigger fires for the
// source's first value and for every change after it, true and false alike; by id, it fires when a
// true value comes through, and the source is then set back to false, so a flag raised by the
// caller fires the trigger once.
#include <string>

#include "bindings/member_binding.h"
#include "engine/anim/animator.h"

namespace ExtraFlowlet::Bindings {

#define VG_ANIMATOR_PARAMETER_DECL(Name, T)                                                                 \
  static Flowlet::Disposable Name(engine::Animator& input, const std::string& parameter,                   \
                                  const Flowlet::ReactiveProperty<T>& property, BindingTypes bindingType,  \
                                  const FilterList<T>& filters);                                           \
  static Flowlet::Disposable Name(engine::Animator& input, const std::string& parameter, Getter<T> getter, \
                                  Setter<T> setter, BindingTypes bindingType, const FilterList<T>& filters); \
  static Flowlet::Disposable Name(engine::Animator& input, int parameter, const Flowlet::ReactiveProperty<T>& property, \
                                  BindingTypes bindingType, const FilterList<T>& filters);                 \
  static Flowlet::Disposable Name(engine::Animator& input, int parameter, Getter<T> getter, Setter<T> setter, \
                                  BindingTypes bindingType, const FilterList<T>& filters)

struct AnimatorExtensions {
  VG_ANIMATOR_PARAMETER_DECL(BindBoolTo, bool);
  VG_ANIMATOR_PARAMETER_DECL(BindFloatTo, float);
  VG_ANIMATOR_PARAMETER_DECL(BindIntTo, std::int32_t);
  VG_MEMBER_BINDING_DECL(BindSpeedTo, engine::Animator, float);

  static Flowlet::Disposable BindTriggerTo(engine::Animator& input, const std::string& parameter,
                                           const Flowlet::ReactiveProperty<bool>& property,
                                           const FilterList<bool>& filters);
  // Always one-way: `setter` and `bindingType` are not used.
  static Flowlet::Disposable BindTriggerTo(engine::Animator& input, const std::string& parameter, Getter<bool> getter,
                                           Setter<bool> setter, BindingTypes bindingType,
                                           const FilterList<bool>& filters);
  static Flowlet::Disposable BindTriggerTo(engine::Animator& input, int parameter,
                                           const Flowlet::ReactiveProperty<bool>& property,
                                           const FilterList<bool>& filters);
  // `getter` is polled once per frame; `setter` is called with false after each firing.
  static Flowlet::Disposable BindTriggerTo(engine::Animator& input, int parameter, Getter<bool> getter,
                                           Setter<bool> setter, const FilterList<bool>& filters);
};

#undef VG_ANIMATOR_PARAMETER_DECL

}  // namespace ExtraFlowlet::Bindings
