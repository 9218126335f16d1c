#pragma once
// DummyBehaviour: an empty labelled component that hosts waiting routines (which then live and die
// with its object) and finds objects by label.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

class DummyBehaviour : public engine::Component {
  VG_COMPONENT(DummyBehaviour)
 public:
  std::string label;

  void visit(engine::FieldVisitor& v) override;
  bool IsLabel(std::string_view s) const { return label == s; }

  static DummyBehaviour& Add(engine::GameObject& go, std::string_view label = {});
  // The first DummyBehaviour already on go (whatever its label), else a new one with newLabel.
  static DummyBehaviour& Get(engine::GameObject& go, std::string_view newLabel = {});
  // A new empty root object called name carrying a DummyBehaviour with label.
  static DummyBehaviour& Create(std::string_view name, std::string_view label = {});
  // The first with exactly this label under the active scene's roots, inactive ones included, in
  // scene order; null when none. Objects kept across scene loads are not searched.
  static DummyBehaviour* Search(std::string_view label);
  static std::vector<DummyBehaviour*> SearchAll(std::string_view label);
};
