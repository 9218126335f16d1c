/*
 * Gives generic play code one set of static operations for scalars, vectors and colours. A play
 * can measure the distance between two values, feed it to a law and turn the law's fraction back
 * into a value by interpolation.
 */
#pragma once
// The five tweened value types (float, 2D, 3D and 4D vectors, colours) and the three operations
// every play needs of them: distance, unclamped interpolation and component-wise addition.
#include <cmath>
#include <concepts>

#include "engine/core/math.h"

namespace Forgeline::UniTween {

// Declared but not defined, so an unsupported type fails to compile when used and simply does not
// satisfy the concept at the end.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static float Distance(float a, float b) { return std::fabs(a - b); }
  // A fraction outside 0..1 extrapolates, which lets a law overshoot: from 2 to 6 at 1.5 gives 8.
  // At 1 the result is a + (b - a), which rounding can leave slightly off b.
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Zero() { return 0.f; }
};

template <>
struct TweenValue<engine::Vec2> {
  using V = engine::Vec2;
  // Straight-line length, so all components share one fraction and arrive together: (0, 0) to (3,
  // 4) is 5.
  static float Distance(V a, V b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }
  static V Lerp(V a, V b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static V Add(V a, V b) { return {a.x + b.x, a.y + b.y}; }
  static V Zero() { return {}; }
};

template <>
struct TweenValue<engine::Vec3> {
  using V = engine::Vec3;
  static float Distance(V a, V b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
  }
  static V Lerp(V a, V b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
  static V Add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  static V Zero() { return {}; }
};

template <>
struct TweenValue<engine::Vec4> {
  using V = engine::Vec4;
  static float Distance(V a, V b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
    return std::sqrt(x * x + y * y + z * z + w * w);
  }
  static V Lerp(V a, V b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static V Add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  static V Zero() { return {}; }
};

// A colour is the 4D vector (r, g, b, a); nothing is clamped to 0..1.
template <>
struct TweenValue<engine::Color> {
  using V = engine::Color;
  // Alpha counts like the other channels, so a pure fade has a distance too.
  static float Distance(V a, V b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return std::sqrt(r * r + g * g + bl * bl + al * al);
  }
  static V Lerp(V a, V b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static V Add(V a, V b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static V Zero() { return {0, 0, 0, 0}; }
};

// Zero is not required here, so a new specialization without it passes this check and fails only
// where Zero is used.
template <class T>
concept TweenValueType = requires(T a, T b, float t) {
  { TweenValue<T>::Distance(a, b) } -> std::same_as<float>;
  { TweenValue<T>::Lerp(a, b, t) } -> std::same_as<T>;
  { TweenValue<T>::Add(a, b) } -> std::same_as<T>;
};

}  // namespace Forgeline::UniTween
