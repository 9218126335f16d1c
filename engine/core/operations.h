#pragma once
// Named operations: authored data (an animation clip's events, ...) calls an operation of a
// component by its name, without knowing the component's type. A component lists its operations
// once, in its override of Component::invokeOperation:
//
//   bool invokeOperation(std::string_view name) override {
//     static const engine::OperationTable<EventPopupDone> ops{
//         {"EventLoadScene", &EventPopupDone::EventLoadScene},
//         {"EventDisableLoading", &EventPopupDone::EventDisableLoading}};
//     return ops.invoke(*this, name) || Component::invokeOperation(name);
//   }
//
// Chaining to the base keeps a base class's operations reachable from a derived one.
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;

template <class T>
class OperationTable {
 public:
  using Method = void (T::*)();
  OperationTable(std::initializer_list<std::pair<std::string_view, Method>> ops) : ops_(ops) {}

  bool contains(std::string_view name) const { return find(name) != nullptr; }
  bool invoke(T& target, std::string_view name) const {
    const Method* m = find(name);
    if (!m) return false;
    (target.**m)();
    return true;
  }

 private:
  const Method* find(std::string_view name) const {
    for (auto& [n, m] : ops_)
      if (n == name) return &m;
    return nullptr;
  }
  std::vector<std::pair<std::string_view, Method>> ops_;
};

// Calls the operation on every live, enabled component of `target`, in component order, and
// returns how many ran it. The components are taken before the first call, so a component added
// by an operation is not called and one destroyed by an earlier operation is skipped.
std::size_t sendOperation(GameObject& target, std::string_view name);

}  // namespace engine
