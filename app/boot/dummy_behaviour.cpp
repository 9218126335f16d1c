/*
 * Attaches labelled marker components to objects and finds them again by walking the scene's
 * components and comparing labels.
 */
#include "app/boot/dummy_behaviour.h"

#include "engine/core/fields.h"
#include "foundation/object_utils.h"

VG_REGISTER_COMPONENT(DummyBehaviour);

// The label is a visited field, so Search also finds components whose label came from scene data.
void DummyBehaviour::visit(engine::FieldVisitor& v) { engine::field(v, "label", label); }

DummyBehaviour& DummyBehaviour::Add(engine::GameObject& go, std::string_view label) {
  auto& d = go.addComponent<DummyBehaviour>();
  d.label = std::string(label);
  return d;
}

DummyBehaviour& DummyBehaviour::Get(engine::GameObject& go, std::string_view newLabel) {
  // An existing component keeps its own label; newLabel is then ignored, so a later Search for it
  // may find nothing.
  if (auto* d = go.getComponent<DummyBehaviour>()) return *d;
  return Add(go, newLabel);
}

DummyBehaviour& DummyBehaviour::Create(std::string_view name, std::string_view label) {
  auto go = engine::GameObject::create(std::string(name));
  return Add(*go, label);
}

std::vector<DummyBehaviour*> DummyBehaviour::SearchAll(std::string_view label) {
  std::vector<DummyBehaviour*> out;
  // The match is exact and case-sensitive; an empty label finds the unlabelled ones.
  for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
    if (d->IsLabel(label)) out.push_back(d);
  return out;
}

DummyBehaviour* DummyBehaviour::Search(std::string_view label) {
  for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
    if (d->IsLabel(label)) return d;
  return nullptr;
}
