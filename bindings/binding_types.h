#pragma once
// Direction of a binding between side A (usually a component's member) and side B (the caller's
// value). Side B always flows into side A; only `OneWay` stops the way back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ExtraFlowlet {

enum class BindingTypes : std::int32_t { Default = 0, OneWay = 1, TwoWay = 2 };

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

namespace Filters {
template <class T>
class IFilter;
}
// The filters of one binding, applied in list order; one list serves both directions.
template <class T>
using FilterList = std::vector<std::shared_ptr<Filters::IFilter<T>>>;

}  // namespace ExtraFlowlet
