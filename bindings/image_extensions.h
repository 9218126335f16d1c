#pragma once
// Binding of an image's fill amount; it only follows its source (a double source is narrowed).
#include "bindings/member_binding.h"
#include "engine/ui/image.h"

namespace ExtraFlowlet::Bindings {

struct ImageExtensions {
  static Flowlet::Disposable BindFillAmountTo(engine::Image& input, const Flowlet::ReactiveProperty<float>& property,
                                              const FilterList<float>& filters);
  static Flowlet::Disposable BindFillAmountTo(engine::Image& input, Getter<float> getter,
                                              const FilterList<float>& filters);
  static Flowlet::Disposable BindFillAmountTo(engine::Image& input, const Flowlet::ReactiveProperty<double>& property,
                                              const FilterList<float>& filters);
};

}  // namespace ExtraFlowlet::Bindings
