/*
 * Maps motion types and stored class names to new motion objects through one table. VisitMotion
 * picks the class by its stored name and then lets the object visit its own parameters;
 * SettleMotion makes a slot agree with the type set on the control, so it belongs after loading.
 */
#include "ui/motion_factory.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "ui/late_motion_curve.h"
#include "ui/late_motion_ease.h"
#include "ui/motion_curve.h"
#include "ui/motion_ease.h"
#include "ui/motion_immediate.h"
#include "ui/uniform_motion_curve.h"
#include "ui/uniform_motion_ease.h"

namespace Forgeline::UniUI {

namespace {
struct Kind {
  EUIMotionType type;
  std::string_view name;
  MotionPtr (*make)();
};
template <class M>
MotionPtr make() {
  return std::make_shared<M>();
}
// Both lookups search these rows, so a motion class without a row can be made neither by type nor
// by name.
constexpr Kind kKinds[] = {
    {EUIMotionType::Immediate, MotionImmediate::kClassName, &make<MotionImmediate>},
    {EUIMotionType::NormalEase, MotionEase::kClassName, &make<MotionEase>},
    {EUIMotionType::NormalCurve, MotionCurve::kClassName, &make<MotionCurve>},
    {EUIMotionType::UniformEase, UniformMotionEase::kClassName, &make<UniformMotionEase>},
    {EUIMotionType::UniformCurve, UniformMotionCurve::kClassName, &make<UniformMotionCurve>},
    {EUIMotionType::LateEase, LateMotionEase::kClassName, &make<LateMotionEase>},
    {EUIMotionType::LateCurve, LateMotionCurve::kClassName, &make<LateMotionCurve>},
};
const Kind* find(EUIMotionType type) {
  for (const auto& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}
}  // namespace

MotionPtr MakeMotion(EUIMotionType type) {
  const Kind* k = find(type);
  return k ? k->make() : nullptr;
}

MotionPtr MakeMotionByClass(std::string_view className) {
  for (const auto& k : kKinds)
    if (k.name == className) return k.make();
  return nullptr;
}

void SettleMotion(MotionPtr& slot, EUIMotionType type) {
  const Kind* k = find(type);
  if (!k) return;
  // Keeping a matching object preserves its loaded parameters; type LateEase over a slot holding a
  // MotionEase puts in a fresh LateMotionEase.
  if (slot && slot->ClassName() == k->name) return;
  slot = k->make();
}

void VisitMotion(engine::FieldVisitor& v, std::string_view name, MotionPtr& slot) {
  if (!v.beginRecord(name)) return;
  std::string className = slot ? std::string(slot->ClassName()) : std::string();
  // The class comes before the parameters, because those are visited on the object it selects.
  engine::field(v, "class", className);
  // A visitor that only reads must not replace the object, and a slot already of the named class
  // keeps its own.
  if (!v.reading() && (!slot || slot->ClassName() != className)) {
    slot = MakeMotionByClass(className);
    if (!slot && !className.empty())
      engine::log::warn("press motion '{}': unknown class '{}', the motion type's default is used", name,
                        className);
  }
  if (slot) slot->visit(v);
  v.endRecord();
}

}  // namespace Forgeline::UniUI
