/*
 * Supplies the getter and setter pairs through which a game object's or component's state is bound
 * to a property or to a caller's functions. The small functions at the top wrap the object in a
 * weak handle, and the macro lines below pass their result to the shared binding forms, which tie
 * the handle to the object. The last two functions serve the child list binding, whose template in
 * the header relies on child order matching element order.
 */
#include "bindings/game_object_extensions.h"

#include "engine/core/engine.h"

namespace ExtraFlowlet::Bindings {

namespace {
using engine::GameObject;
detail::Member<bool> active(GameObject& o) {
  return detail::member<bool>(o, [](GameObject& g) { return g.activeSelf(); },
                              [](GameObject& g, bool on) { g.setActive(on); });
}
detail::Member<std::int32_t> layer(GameObject& o) {
  return detail::member<std::int32_t>(o, [](GameObject& g) { return g.layer(); },
                                      [](GameObject& g, std::int32_t l) { g.setLayer(l); });
}
// The mask's raw value carries the layer number itself, not its bit.
detail::Member<engine::LayerMask> layerMask(GameObject& o) {
  // An object on layer 5 reads as a mask with bits 5, not 1 << 5 = 32, and writing bits 5 puts it
  // back on layer 5.
  return detail::member<engine::LayerMask>(
      o, [](GameObject& g) { return engine::LayerMask{static_cast<std::uint32_t>(g.layer())}; },
      [](GameObject& g, engine::LayerMask m) { g.setLayer(static_cast<int>(m.bits)); });
}
detail::Member<std::string> name(GameObject& o) {
  return detail::member<std::string>(o, [](GameObject& g) { return g.name(); },
                                     [](GameObject& g, const std::string& n) { g.setName(n); });
}
detail::Member<std::string> tag(GameObject& o) {
  return detail::member<std::string>(o, [](GameObject& g) { return g.tag(); },
                                     [](GameObject& g, const std::string& t) { g.setTag(t); });
}
detail::Member<bool> enabled(engine::Component& c) {
  return detail::member<bool>(c, [](engine::Component& x) { return x.enabled(); },
                              [](engine::Component& x, bool on) { x.setEnabled(on); });
}
}  // namespace

// A macro line defines two overloads, one for a property and one for a getter and setter. The two
// BindLayerTo lines can coexist because their value types differ.
VG_MEMBER_BINDING_DEF(GameObjectExtensions, BindActiveTo, GameObject, bool, active)
VG_MEMBER_BINDING_DEF(GameObjectExtensions, BindLayerTo, GameObject, std::int32_t, layer)
VG_MEMBER_BINDING_DEF(GameObjectExtensions, BindLayerTo, GameObject, engine::LayerMask, layerMask)
VG_MEMBER_BINDING_DEF(GameObjectExtensions, BindNameTo, GameObject, std::string, name)
VG_MEMBER_BINDING_DEF(GameObjectExtensions, BindTagTo, GameObject, std::string, tag)
VG_MEMBER_BINDING_DEF(MonoBehaviourExtensions, BindEnabledTo, engine::Component, bool, enabled)

GameObjectExtensions::Instantiator GameObjectExtensions::defaultInstantiator() {
  return [](GameObject& prefab, engine::Transform& parent) {
    auto child = engine::instantiate(prefab, &parent);
    // The initial fill sets no index itself, so appending here is what puts element i at child i.
    // A later add moves the child to its own index afterwards.
    child->transform().setAsLastSibling();
    return child;
  };
}

void GameObjectExtensions::removeChild(GameObject& child) {
  // Destruction waits for the end of the frame, so the child must leave its parent first.
  // Otherwise the loop that empties the parent until childCount() is 0 would not end, and lookups
  // by index would hit dying children.
  child.transform().setParent(nullptr, false);
  engine::destroy(child);
}

}  // namespace ExtraFlowlet::Bindings
