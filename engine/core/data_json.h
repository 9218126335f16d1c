#pragma once
// The JSON library behind DataNode, for engine code that must hand a value on as JSON (writing,
// network answers) or wrap JSON built in memory. Game code reads data through DataNode only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"

namespace engine {

struct DataAccess {
  // Null for an absent node.
  static const nlohmann::json* json(const DataNode& node);
  // A document made from a value built in memory; it has no line and column.
  static DataNode wrap(nlohmann::json value, std::string file);
};

}  // namespace engine
