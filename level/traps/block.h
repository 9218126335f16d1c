#pragma once
// An object that can hide itself from an authored event ("Hide").
#include "engine/core/component.h"
#include "engine/core/registry.h"

class Block : public engine::Component {
  VG_COMPONENT(Block)
 public:
  void Hide();
  bool invokeOperation(std::string_view name) override;
};
