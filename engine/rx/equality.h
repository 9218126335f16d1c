#pragma once
// The equality behind distinct-until-changed and reactive properties: exact, component by
// component for vectors and colours, with NaN equal to NaN so a NaN value does not republish on
// every set; strings compare ordinally (byte by byte); other types use ==.
#include <cmath>
#include <type_traits>

#include "engine/core/math.h"

namespace Flowlet {

template <class T>
struct ValueEquality {
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point_v<T>)
      return a == b || (std::isnan(a) && std::isnan(b));
    else
      return a == b;
  }
};

namespace detail {
inline bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace detail

template <>
struct ValueEquality<engine::Vec2> {
  bool operator()(const engine::Vec2& a, const engine::Vec2& b) const {
    return detail::sameFloat(a.x, b.x) && detail::sameFloat(a.y, b.y);
  }
};
template <>
struct ValueEquality<engine::Vec3> {
  bool operator()(const engine::Vec3& a, const engine::Vec3& b) const {
    return detail::sameFloat(a.x, b.x) && detail::sameFloat(a.y, b.y) && detail::sameFloat(a.z, b.z);
  }
};
template <>
struct ValueEquality<engine::Vec4> {
  bool operator()(const engine::Vec4& a, const engine::Vec4& b) const {
    return detail::sameFloat(a.x, b.x) && detail::sameFloat(a.y, b.y) && detail::sameFloat(a.z, b.z) &&
           detail::sameFloat(a.w, b.w);
  }
};
template <>
struct ValueEquality<engine::Color> {
  bool operator()(const engine::Color& a, const engine::Color& b) const {
    return detail::sameFloat(a.r, b.r) && detail::sameFloat(a.g, b.g) && detail::sameFloat(a.b, b.b) &&
           detail::sameFloat(a.a, b.a);
  }
};

template <class T>
bool valueEquals(const T& a, const T& b) {
  return ValueEquality<T>{}(a, b);
}

}  // namespace Flowlet
