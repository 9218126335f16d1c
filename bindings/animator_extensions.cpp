/*
 * Connects an animator's parameters, speed and triggers to a reactive property or to a getter and
 * setter pair. For a value parameter, a small helper wraps reading and writing as a member, which
 * the shared binding forms then link to the caller's side; names are first hashed to ids, so both
 * kinds of overload meet in the same code. Triggers have no value to read and take two other
 * routes: by name through a one-way generic binding whose setter fires, by id through a filtered
 * stream that fires on true and then resets its source. Each trigger binding passes its
 * subscription to `disposeWith` together with the animator.
 */
#include "bindings/animator_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
using engine::Animator;

// Only the id is captured; the animator arrives as an argument on each call. The float and integer
// versions below follow the same pattern, each with its own typed accessors.
detail::Member<bool> boolParam(Animator& a, int id) {
  return detail::member<bool>(a, [id](Animator& x) { return x.getBool(id); },
                              [id](Animator& x, bool v) { x.setBool(id, v); });
}
detail::Member<float> floatParam(Animator& a, int id) {
  return detail::member<float>(a, [id](Animator& x) { return x.getFloat(id); },
                               [id](Animator& x, float v) { x.setFloat(id, v); });
}
detail::Member<std::int32_t> intParam(Animator& a, int id) {
  return detail::member<std::int32_t>(a, [id](Animator& x) { return x.getInteger(id); },
                                      [id](Animator& x, std::int32_t v) { x.setInteger(id, v); });
}
// Takes no id, unlike the parameter helpers, so it goes to the general member macro below rather
// than to the animator one.
detail::Member<float> speed(Animator& a) {
  return detail::member<float>(a, [](Animator& x) { return x.speed(); }, [](Animator& x, float v) { x.setSpeed(v); });
}
// Fires for every value handed to it.
Setter<bool> firing(Animator& a, int id) {
  // The returned setter is called after this function has ended, so it carries its own `Ref`
  // instead of the `Animator&`. The bool is ignored, which is why false fires as well.
  engine::Ref<Animator> ref(&a);
  return [ref, id](const bool&) { ref->setTrigger(id); };
}
// The by-id pipeline: filters, distinct, then a true value fires and is reset through `reset`.
Flowlet::Disposable fireOnTrue(Animator& a, int id, const Flowlet::Observable<bool>& source,
                               const FilterList<bool>& filters, Setter<bool> reset) {
  engine::Ref<Animator> ref(&a);
  // Filters come first, so repeats are judged on filtered values. For true, true, false, true the
  // trigger fires on the first and the fourth: a false has to come through before another true
  // counts.
  auto pipeline = Extensions::IObservableExtensions::ApplyInputFilters(source, filters) | Flowlet::distinctUntilChanged();
  // False values are dropped here and not ahead of `distinctUntilChanged`, which needs them to
  // tell two raises apart. A false that comes back through the pipeline because of the reset
  // therefore returns at once and does not fire again.
  auto handle = pipeline.subscribe([ref, id, reset](bool v) {
    if (!v) return;
    ref->setTrigger(id);
    reset(false);
  });
  return Flowlet::disposeWith(handle, a);
}
}  // namespace

// Defines the four overloads of one binding. The string versions hash the name and call `Name`
// again; the hash selects the `int` overload, so they do not call themselves. `MEMBER` must be
// callable with the animator and an id, and `T` must match the type given to the declaring macro
// in the header, or the definitions will not match any declaration.
#define VG_ANIMATOR_PARAMETER_DEF(Name, T, MEMBER)                                                               \
  Flowlet::Disposable AnimatorExtensions::Name(Animator& input, int parameter,                                   \
                                               const Flowlet::ReactiveProperty<T>& property, BindingTypes bindingType, \
                                               const FilterList<T>& filters) {                                   \
    return detail::propertyForm(input, MEMBER(input, parameter), property, bindingType, filters);                \
  }                                                                                                              \
  Flowlet::Disposable AnimatorExtensions::Name(Animator& input, int parameter, Getter<T> getter, Setter<T> setter, \
                                               BindingTypes bindingType, const FilterList<T>& filters) {         \
    return detail::getterSetterForm(input, MEMBER(input, parameter), std::move(getter), std::move(setter),       \
                                    bindingType, filters);                                                       \
  }                                                                                                              \
  Flowlet::Disposable AnimatorExtensions::Name(Animator& input, const std::string& parameter,                    \
                                               const Flowlet::ReactiveProperty<T>& property, BindingTypes bindingType, \
                                               const FilterList<T>& filters) {                                   \
    return Name(input, Animator::stringToHash(parameter), property, bindingType, filters);                       \
  }                                                                                                              \
  Flowlet::Disposable AnimatorExtensions::Name(Animator& input, const std::string& parameter, Getter<T> getter,  \
                                               Setter<T> setter, BindingTypes bindingType,                       \
                                               const FilterList<T>& filters) {                                   \
    return Name(input, Animator::stringToHash(parameter), std::move(getter), std::move(setter), bindingType,     \
                filters);                                                                                        \
  }

// These lines expand to complete function bodies, so they take no semicolon.
VG_ANIMATOR_PARAMETER_DEF(BindBoolTo, bool, boolParam)
VG_ANIMATOR_PARAMETER_DEF(BindFloatTo, float, floatParam)
VG_ANIMATOR_PARAMETER_DEF(BindIntTo, std::int32_t, intParam)
VG_MEMBER_BINDING_DEF(AnimatorExtensions, BindSpeedTo, Animator, float, speed)

Flowlet::Disposable AnimatorExtensions::BindTriggerTo(Animator& input, const std::string& parameter,
                                                      const Flowlet::ReactiveProperty<bool>& property,
                                                      const FilterList<bool>& filters) {
  // The null stands where the member's getter would go: a trigger cannot be read back, and
  // `OneWay` means no value is wanted from it.
  auto handle = GenericBindings::Bind<bool>(nullptr, firing(input, Animator::stringToHash(parameter)), property,
                                            BindingTypes::OneWay, filters);
  return Flowlet::disposeWith(handle, input);
}

Flowlet::Disposable AnimatorExtensions::BindTriggerTo(Animator& input, const std::string& parameter,
                                                      Getter<bool> getter, Setter<bool>, BindingTypes,
                                                      const FilterList<bool>& filters) {
  // Both nulls fit the fixed `OneWay`: the first is the trigger's missing getter, the second
  // replaces the caller's setter, as nothing flows back to the source.
  auto handle = GenericBindings::Bind<bool>(nullptr, firing(input, Animator::stringToHash(parameter)),
                                            std::move(getter), nullptr, BindingTypes::OneWay, filters);
  return Flowlet::disposeWith(handle, input);
}

Flowlet::Disposable AnimatorExtensions::BindTriggerTo(Animator& input, int parameter,
                                                      const Flowlet::ReactiveProperty<bool>& property,
                                                      const FilterList<bool>& filters) {
  // The reset lambda outlives this call, so it captures `property` by value. Writing false after a
  // firing lets the caller raise the same property again: true fires, false is written back, and
  // the next true fires once more.
  return fireOnTrue(input, parameter, property.asObservable(), filters,
                    [property](const bool& v) { property.setValue(v); });
}

Flowlet::Disposable AnimatorExtensions::BindTriggerTo(Animator& input, int parameter, Getter<bool> getter,
                                                      Setter<bool> setter, const FilterList<bool>& filters) {
  // The frame counter is ignored; it only sets the pace for calling `getter`, which the lambda
  // copies because it is needed on later frames.
  auto polled = Flowlet::everyUpdate() | Flowlet::select([getter](std::int64_t) { return getter(); });
  // Only polled values reach the distinct step, so a flag has to read false on at least one poll,
  // after filtering, before a later true fires again.
  return fireOnTrue(input, parameter, polled, filters, std::move(setter));
}

}  // namespace ExtraFlowlet::Bindings
