/*
 * Turns a position along 0..1 into a colour by looking up colour keys and alpha keys separately,
 * then joining the two results. Both lookups share one template, which finds the neighbouring keys
 * around the position and either mixes them or takes the later one. Positions before the first key
 * or after the last take that key's value.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class K, class V, class Get>
V sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get, V (*mix)(V, V, float)) {
  if (keys.empty()) return fallback;
  // Keys may come unsorted from data; look them up in time order without reordering the data
  // (and without copying in the usual, sorted case).
  auto earlier = [](const K* a, const K* b) { return a->time < b->time; };
  std::vector<const K*> order;
  order.reserve(keys.size());
  for (auto& k : keys) order.push_back(&k);
  // Stable order matters for keys at the same time: when blending keys at 0, 0.5, 0.5 and 1, t =
  // 0.5 yields the first of the pair and anything above starts from the second, a hard step.
  if (!std::is_sorted(order.begin(), order.end(), earlier)) std::stable_sort(order.begin(), order.end(), earlier);
  if (t <= order.front()->time) return get(*order.front());
  for (std::size_t i = 1; i < order.size(); ++i) {
    const K& a = *order[i - 1];
    const K& b = *order[i];
    if (t <= b.time) {
      // Fixed mode takes the key ahead: with keys at 0 and 1, t = 0.3 already gives the one at 1.
      if (mode == GradientMode::Fixed) return get(b);
      float span = b.time - a.time;
      return span <= 0 ? get(b) : mix(get(a), get(b), (t - a.time) / span);
    }
  }
  return get(*order.back());
}

Color mixColor(Color a, Color b, float t) {
  // The alpha of 1 is a filler; evaluate replaces it with the alpha keys' result.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
float mixFloat(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient Gradient::between(Color start, Color end) {
  Gradient g;
  g.setKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
  return g;
}

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::evaluate(float t) const {
  t = clamp01(t);
  Color c = sample(colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; }, mixColor);
  float a = sample(alphaKeys, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; }, mixFloat);
  return {c.r, c.g, c.b, a};
}

void Gradient::visit(FieldVisitor& v) {
  field(v, "mode", mode);
  field(v, "colorKeys", colorKeys);
  field(v, "alphaKeys", alphaKeys);
}

}  // namespace engine
