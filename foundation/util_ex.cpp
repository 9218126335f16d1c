/*
 * Stateless helpers that reskin a skeleton, read animation lengths, empty a transform, and forward
 * bounds and layout calculations to other utilities.
 */
#include "foundation/util_ex.h"

#include "engine/core/engine.h"
#include "foundation/object_utils.h"
#include "foundation/plimb_util_boxes.h"
#include "foundation/plimb_util_numbers.h"

namespace UtilEx {

void ChangeSkin(engine::SkeletonPlayer& skeleton, std::string_view nameSkin) {
  engine::Skeleton& s = skeleton.skeleton();
  // The named skin is added to a new one, and that one is handed to the skeleton; the slots are
  // reset before the pose is applied again.
  engine::Skin skin("new_skin");
  skin.addSkin(s.data().requireSkin(nameSkin));
  s.setSkin(std::move(skin));
  s.setSlotsToSetupPose();
  skeleton.applyNow();
}

float DurationAnimation(const engine::SkeletonPlayer& skeleton, std::string_view name) {
  const engine::SkeletonData* data = skeleton.data();
  return data ? data->animationDuration(name) : 0.f;
}

void Clear(engine::Transform& transform) {
  for (std::size_t i = transform.childCount(); i-- > 0;) {
    // Destroying a child may remove siblings too. If 5 children drop to 2 after index 4 goes,
    // indexes 3 and 2 are skipped and the loop continues at 1.
    if (i >= transform.childCount()) continue;
    engine::destroyImmediate(transform.child(i).gameObject());
  }
}

void GetPointsNoAlloc(const engine::Bounds& bounds, std::span<engine::Vec3> points) {
  // Checked before anything is written, so a short span is left untouched; in a longer one,
  // elements past the corners keep their values.
  if (points.size() < 8) throw engine::ArgumentError("points must hold at least 8 elements", "points");
  auto corners = Plimb::Common::Util::GetCorners(bounds);
  std::copy(corners.begin(), corners.end(), points.begin());
}

engine::Bounds BoundsFromCorners(std::span<const engine::Vec3> corners) { return ObjectUtils::GetBounds(corners); }

bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                         float& size) {
  return Plimb::Common::Util::CalculateIdealCount(availableSpace, minSize, maxSize, defaultCount, count, size);
}

}  // namespace UtilEx
