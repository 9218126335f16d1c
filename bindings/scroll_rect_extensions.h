#pragma once
#include "bindings/member_binding.h"
#include "engine/ui/scroll_view.h"

namespace ExtraFlowlet::Bindings {

// Bindings of a scroll view's deceleration rate, elasticity and enabled axes.
struct ScrollRectExtensions {
  VG_MEMBER_BINDING_DECL(BindDecelerationRateTo, engine::ScrollView, float);
  VG_MEMBER_BINDING_DECL(BindElasticityTo, engine::ScrollView, float);
  VG_MEMBER_BINDING_DECL(BindHorizontalTo, engine::ScrollView, bool);
  VG_MEMBER_BINDING_DECL(BindVerticalTo, engine::ScrollView, bool);
};

}  // namespace ExtraFlowlet::Bindings
