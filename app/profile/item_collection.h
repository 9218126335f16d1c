#pragma once
// ItemCollection: the house-room item catalogue (resource "DataItem"); its length sizes the
// room-item unlock list. Room r item i (both from 0) is entry r * 8 + i.
//
//   {"infos": [{"id": 0}, {"id": 1}, ...]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/resource_asset.h"

class ItemCollection {
 public:
  struct ItemInfo {
    int id = 0;
  };

  static constexpr std::string_view kResource = "DataItem";
  static constexpr int kItemsPerRoom = 8;

  std::vector<ItemInfo> infos;

  static int Length() { return static_cast<int>(Get().infos.size()); }

  static const ItemCollection& Get() { return ResourceAsset<ItemCollection>::Get(); }
  static std::shared_ptr<ItemCollection> FromData(const engine::DataNode& doc);
  static std::shared_ptr<ItemCollection> Fallback();
};
