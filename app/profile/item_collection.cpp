#include "app/profile/item_collection.h"

#include <nlohmann/json.hpp>

#include "app/profile/resource_json.h"

namespace {
[[maybe_unused]] const bool registered = ResourceAsset<ItemCollection>::RegisterLoader();
}

std::shared_ptr<ItemCollection> ItemCollection::FromJson(const nlohmann::json& doc, const std::string& file) {
  ResourceJson::Path root{file, ""};
  ResourceJson::requireObject(doc, root);
  const auto& a = ResourceJson::member(doc, root, "infos");
  ResourceJson::Path p = root.field("infos");
  if (!a.is_array()) p.fail("must be an array of items");
  if (a.size() % kItemsPerRoom != 0) p.fail("must hold 8 items per room");
  auto c = std::make_shared<ItemCollection>();
  for (std::size_t i = 0; i < a.size(); ++i) {
    ResourceJson::requireObject(a[i], p.index(i));
    c->infos.push_back({ResourceJson::requireInt(a[i], p.index(i), "id")});
  }
  return c;
}

// Twelve rooms of eight items, numbered by their place in the list.
std::shared_ptr<ItemCollection> ItemCollection::Fallback() {
  auto c = std::make_shared<ItemCollection>();
  for (int i = 0; i < 12 * kItemsPerRoom; ++i) c->infos.push_back({i});
  return c;
}
