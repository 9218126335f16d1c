#include "foundation/object_utils.h"

#include <algorithm>

namespace ObjectUtils {

engine::Vec3 AverageVectors(const std::vector<engine::Vec3>* vs) {
  if (!vs || vs->empty()) return {};
  engine::Vec3 sum;
  for (const auto& v : *vs) sum += v;
  return sum / static_cast<float>(vs->size());
}

engine::Bounds GetBounds(std::span<const engine::Vec3> vs) {
  if (vs.empty()) return {};
  engine::Vec3 mn = vs.front(), mx = vs.front();
  for (const auto& v : vs) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
  }
  return engine::Bounds::fromMinMax(mn, mx);
}

}  // namespace ObjectUtils
