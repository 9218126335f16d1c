/*
 * Keeps component factories by name in one process-wide map. The instance is built on the first
 * global() call, so static registrars in other source files can add to it whatever their
 * initialization order.
 */
#include "engine/core/registry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry r;
  return r;
}

// A second add() under the same name replaces the earlier factory.
void ComponentRegistry::add(std::string name, Factory make) { factories_[std::move(name)] = std::move(make); }

const ComponentRegistry::Factory* ComponentRegistry::find(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  auto* f = find(name);
  return f ? (*f)() : nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, f] : factories_) out.push_back(n);
  return out;
}

}  // namespace engine
