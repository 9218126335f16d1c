/*
 * Builds the room-item catalogue from a parsed document or, when none can be loaded, from numbered
 * defaults; ResourceAsset chooses between the two on first use.
 */
#include "app/profile/item_collection.h"


namespace {
[[maybe_unused]] const bool registered = ResourceAsset<ItemCollection>::RegisterLoader();
}

std::shared_ptr<ItemCollection> ItemCollection::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"infos"});
  engine::DataNode list = doc.require("infos");
  list.requireArray();
  // An empty list passes, since 0 % 8 is 0; 95 entries fail with a remainder of 7.
  if (list.size() % kItemsPerRoom != 0) list.fail("must hold 8 items per room");
  auto c = std::make_shared<ItemCollection>();
  for (const engine::DataNode& e : list.elements()) {
    e.requireObject();
    e.allowOnly({"id"});
    c->infos.push_back({e.require("id").asInt()});
  }
  return c;
}

// Twelve rooms of eight items, numbered by their place in the list.
std::shared_ptr<ItemCollection> ItemCollection::Fallback() {
  auto c = std::make_shared<ItemCollection>();
  for (int i = 0; i < 12 * kItemsPerRoom; ++i) c->infos.push_back({i});
  return c;
}
