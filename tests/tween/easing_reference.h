/*
 * Supplies expected easing values through a table of double functions, indexed by the integer
 * value of Easing::Type. The out and in-out forms of back, and the in and in-out forms of bounce,
 * are composed from one base curve each, while the other entries are written out directly. The
 * table is built on the first call and shared afterwards, so its order must follow the enum or a
 * test compares different curves.
 */
#pragma once
// The 31 easing curves in double precision with true pi, written from the published forms
// (easings.net for the polynomial, sine, circular and exponential families; AHEasing's rational
// coefficients for back, bounce and elastic), independently of the code under test.
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace tween_testing {

// Four parabolas that meet at height 1: at p = 4/11 the first gives 121 · (16/121) / 16 = 1.
// Between 4/11 and 8/11 the second dips to 0.7 at 6/11.
inline double refOutBounce(double p) {
  if (p < 4.0 / 11.0) return 121.0 * p * p / 16.0;
  if (p < 8.0 / 11.0) return 363.0 / 40.0 * p * p - 99.0 / 10.0 * p + 17.0 / 5.0;
  if (p < 9.0 / 10.0) return 4356.0 / 361.0 * p * p - 35442.0 / 1805.0 * p + 16061.0 / 1805.0;
  return 54.0 / 5.0 * p * p - 513.0 / 25.0 * p + 268.0 / 25.0;
}

// In Easing::Type order.
inline const std::vector<std::function<double(double)>>& referenceCurves() {
  using std::cos, std::pow, std::sin, std::sqrt;
  constexpr double pi = std::numbers::pi;
  // Dips below zero before rising: q = 0.5 gives 0.125 - 0.5 = -0.375.
  auto back = [](double q) { return q * q * q - q * sin(pi * q); };
  auto bounceIn = [](double p) { return 1 - refOutBounce(1 - p); };
  // The helper lambdas are captured by value because this static table outlives the locals of the
  // first call.
  static const std::vector<std::function<double(double)>> curves = {
      back,
      [back](double p) { return 1 - back(1 - p); },
      [back](double p) { return p < 0.5 ? back(2 * p) / 2 : (1 - back(2 - 2 * p)) / 2 + 0.5; },
      bounceIn,
      refOutBounce,
      [bounceIn](double p) { return p < 0.5 ? bounceIn(2 * p) / 2 : refOutBounce(2 * p - 1) / 2 + 0.5; },
      [](double p) { return 1 - sqrt(1 - p * p); },
      [](double p) { return sqrt(1 - pow(p - 1, 2)); },
      [](double p) { return p < 0.5 ? (1 - sqrt(1 - pow(2 * p, 2))) / 2 : (sqrt(1 - pow(-2 * p + 2, 2)) + 1) / 2; },
      [](double p) { return p * p * p; },
      [](double p) { return 1 - pow(1 - p, 3); },
      [](double p) { return p < 0.5 ? 4 * p * p * p : 1 - pow(-2 * p + 2, 3) / 2; },
      [](double p) { return sin(13 * pi / 2 * p) * pow(2, 10 * (p - 1)); },
      [](double p) { return sin(-13 * pi / 2 * (p + 1)) * pow(2, -10 * p) + 1; },
      [](double p) {
        // The halves meet at 0.5: the sine is -1 there and the power is 1, so the second gives (-1
        // + 2) / 2 = 0.5.
        return p < 0.5 ? sin(13 * pi / 2 * 2 * p) * pow(2, 10 * (2 * p - 1)) / 2
                       : (sin(-13 * pi / 2 * 2 * p) * pow(2, -10 * (2 * p - 1)) + 2) / 2;
      },
      [](double p) { return p == 0 ? 0 : pow(2, 10 * p - 10); },
      [](double p) { return p == 1 ? 1 : 1 - pow(2, -10 * p); },
      [](double p) {
        // The formula misses both ends by 1/2048, so they are returned as they are.
        if (p == 0 || p == 1) return p;
        return p < 0.5 ? pow(2, 20 * p - 10) / 2 : (2 - pow(2, -20 * p + 10)) / 2;
      },
      [](double p) { return p; },
      [](double p) { return p * p; },
      [](double p) { return 1 - (1 - p) * (1 - p); },
      [](double p) { return p < 0.5 ? 2 * p * p : 1 - pow(-2 * p + 2, 2) / 2; },
      [](double p) { return pow(p, 4); },
      [](double p) { return 1 - pow(1 - p, 4); },
      [](double p) { return p < 0.5 ? 8 * pow(p, 4) : 1 - pow(-2 * p + 2, 4) / 2; },
      [](double p) { return pow(p, 5); },
      [](double p) { return 1 - pow(1 - p, 5); },
      [](double p) { return p < 0.5 ? 16 * pow(p, 5) : 1 - pow(-2 * p + 2, 5) / 2; },
      [](double p) { return 1 - cos(p * pi / 2); },
      [](double p) { return sin(p * pi / 2); },
      [](double p) { return -(cos(pi * p) - 1) / 2; },
  };
  return curves;
}

}  // namespace tween_testing
