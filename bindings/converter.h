#pragma once
// A two-way conversion between side A's type T1 and side B's type T2. Converters never fail:
// unreadable input gives the zero value of the target type.
namespace ExtraFlowlet::Converters {

template <class T1, class T2>
class IConverter {
 public:
  virtual ~IConverter() = default;
  virtual T1 From(const T2& value) = 0;
  virtual T2 From(const T1& value) = 0;
};

}  // namespace ExtraFlowlet::Converters
