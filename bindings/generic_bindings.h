#pragma once
// Keeps side A in step with side B, and unless the binding is one-way side B with side A. Each
// direction is one pipeline: the source's values (a property's stream, or a getter read once per
// frame), a conversion into side A's type where there is one, the filters, a distinct-until-changed
// step, then the target's setter (a conversion into side B's type comes after the distinct step).
// Filters and the distinct step therefore always see side A's type.
//
// B into A is subscribed first, so a property on side B pushes its value into side A before the
// way back exists: right after `Bind` both sides hold side B's value. A getter side yields nothing
// until the next frame's update tick and is then read every frame for the binding's life.
//
// The handle of a two-way binding disposes A-into-B first, then B-into-A. A binding between two
// reactive properties holds each in the other's subscriber list, so dispose it when done. Errors
// thrown by getters, setters, converters or filters are not caught here.
#include <memory>
#include <type_traits>

#include "bindings/binding_types.h"
#include "bindings/converter.h"
#include "bindings/observable_extensions.h"
#include "bindings/setter_not_provided_exception.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/operators/distinct_until_changed.h"
#include "engine/rx/operators/select.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/read_only_reactive_property.h"

namespace ExtraFlowlet::Bindings {

class GenericBindings {
  template <class T>
  using Id = std::type_identity_t<T>;

 public:
  // 1: property with property.
  template <class T>
  static Flowlet::Disposable Bind(const Flowlet::ReactiveProperty<T>& propertyA,
                                  const Id<Flowlet::ReactiveProperty<T>>& propertyB, BindingTypes bindingTypes,
                                  const Id<FilterList<T>>& filters) {
    auto bToA = into(input(propertyB.asObservable(), filters), [propertyA](const T& v) { propertyA.setValue(v); });
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    auto aToB = into(output(propertyA.asObservable(), filters), [propertyB](const T& v) { propertyB.setValue(v); });
    return both(aToB, bToA);
  }

  // 2: property following a read-only property.
  template <class T>
  static Flowlet::Disposable Bind(const Flowlet::ReactiveProperty<T>& propertyA,
                                  const Id<Flowlet::ReadOnlyReactiveProperty<T>>& propertyB,
                                  const Id<FilterList<T>>& filters) {
    return into(input(propertyB.asObservable(), filters), [propertyA](const T& v) { propertyA.setValue(v); });
  }

  // 3: getter and setter with a property.
  template <class T>
  static Flowlet::Disposable Bind(Id<Getter<T>> propertyAGetter, Id<Setter<T>> propertyASetter,
                                  const Flowlet::ReactiveProperty<T>& propertyB, BindingTypes bindingTypes,
                                  const Id<FilterList<T>>& filters) {
    auto bToA = into(input(propertyB.asObservable(), filters), std::move(propertyASetter));
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    // What goes back is the getter's value at delivery time, not the filtered one.
    auto aToB = into(output(polled(propertyAGetter), filters),
                     [propertyAGetter, propertyB](const T&) { propertyB.setValue(propertyAGetter()); });
    return both(aToB, bToA);
  }

  // 4: setter following a read-only property.
  template <class T>
  static Flowlet::Disposable Bind(Id<Setter<T>> propertyASetter, const Flowlet::ReadOnlyReactiveProperty<T>& propertyB,
                                  const Id<FilterList<T>>& filters) {
    return into(input(propertyB.asObservable(), filters), std::move(propertyASetter));
  }

  // 5: getter and setter with getter and setter; side B's setter may be empty only when one-way.
  template <class T>
  static Flowlet::Disposable Bind(Id<Getter<T>> propertyAGetter, Id<Setter<T>> propertyASetter,
                                  Id<Getter<T>> propertyBGetter, Id<Setter<T>> propertyBSetter,
                                  BindingTypes bindingTypes, const Id<FilterList<T>>& filters) {
    if (bindingTypes != BindingTypes::OneWay && !propertyBSetter) throw Exceptions::SetterNotProvidedException();
    auto bToA = into(input(polled(std::move(propertyBGetter)), filters), std::move(propertyASetter));
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    auto aToB = into(output(polled(std::move(propertyAGetter)), filters), std::move(propertyBSetter));
    return both(aToB, bToA);
  }

  // 6: property with property through a converter.
  template <class T1, class T2>
  static Flowlet::Disposable Bind(const Flowlet::ReactiveProperty<T1>& propertyA,
                                  const Flowlet::ReactiveProperty<T2>& propertyB,
                                  const Id<std::shared_ptr<Converters::IConverter<T1, T2>>>& converter,
                                  BindingTypes bindingTypes, const Id<FilterList<T1>>& filters) {
    auto bToA = into(input(toA(propertyB.asObservable(), converter), filters),
                     [propertyA](const T1& v) { propertyA.setValue(v); });
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    auto aToB = into(output(propertyA.asObservable(), filters),
                     [propertyB, converter](const T1& v) { propertyB.setValue(converter->From(v)); });
    return both(aToB, bToA);
  }

  // 7: getter and setter with a property through a converter.
  template <class T1, class T2>
  static Flowlet::Disposable Bind(Id<Getter<T1>> propertyAGetter, Id<Setter<T1>> propertyASetter,
                                  const Flowlet::ReactiveProperty<T2>& propertyB,
                                  const Id<std::shared_ptr<Converters::IConverter<T1, T2>>>& converter,
                                  BindingTypes bindingTypes, const Id<FilterList<T1>>& filters) {
    auto bToA = into(input(toA(propertyB.asObservable(), converter), filters), std::move(propertyASetter));
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    auto aToB = into(output(polled(propertyAGetter), filters), [propertyAGetter, propertyB, converter](const T1&) {
      propertyB.setValue(converter->From(propertyAGetter()));
    });
    return both(aToB, bToA);
  }

  // 8: getter and setter with getter and setter through a converter.
  template <class T1, class T2>
  static Flowlet::Disposable Bind(Id<Getter<T1>> propertyAGetter, Id<Setter<T1>> propertyASetter,
                                  Id<Getter<T2>> propertyBGetter, Id<Setter<T2>> propertyBSetter,
                                  const Id<std::shared_ptr<Converters::IConverter<T1, T2>>>& converter,
                                  BindingTypes bindingTypes, const Id<FilterList<T1>>& filters) {
    if (bindingTypes != BindingTypes::OneWay && !propertyBSetter) throw Exceptions::SetterNotProvidedException();
    auto bToA = into(input(toA(polled(std::move(propertyBGetter)), converter), filters), std::move(propertyASetter));
    if (bindingTypes == BindingTypes::OneWay) return bToA;
    auto aToB = into(output(polled(std::move(propertyAGetter)), filters),
                     [propertyBSetter = std::move(propertyBSetter), converter](const T1& v) {
                       propertyBSetter(converter->From(v));
                     });
    return both(aToB, bToA);
  }

 private:
  // A getter read on each update tick of the frame loop.
  template <class T>
  static Flowlet::Observable<T> polled(Getter<T> getter) {
    return Flowlet::everyUpdate() | Flowlet::select([getter = std::move(getter)](std::int64_t) { return getter(); });
  }
  template <class T1, class T2>
  static Flowlet::Observable<T1> toA(const Flowlet::Observable<T2>& source,
                                     const std::shared_ptr<Converters::IConverter<T1, T2>>& converter) {
    return source | Flowlet::select([converter](const T2& v) { return T1(converter->From(v)); });
  }
  template <class T>
  static Flowlet::Observable<T> input(const Flowlet::Observable<T>& source, const FilterList<T>& filters) {
    return Extensions::IObservableExtensions::ApplyInputFilters(source, filters) | Flowlet::distinctUntilChanged();
  }
  template <class T>
  static Flowlet::Observable<T> output(const Flowlet::Observable<T>& source, const FilterList<T>& filters) {
    return Extensions::IObservableExtensions::ApplyOutputFilters(source, filters) | Flowlet::distinctUntilChanged();
  }
  template <class T, class F>
  static Flowlet::Disposable into(const Flowlet::Observable<T>& pipeline, F setter) {
    return pipeline.subscribe([setter = std::move(setter)](const T& v) { setter(v); });
  }
  static Flowlet::Disposable both(const Flowlet::Disposable& aToB, const Flowlet::Disposable& bToA) {
    Flowlet::CompositeDisposable group;
    group.add(aToB);
    group.add(bToA);
    return group;
  }
};

}  // namespace ExtraFlowlet::Bindings
