/*
 * Looks up one asset property through the SDK bridge; an empty string may therefore mean no bridge
 * at all.
 */
#include "app/publisher/quorvel_config.h"

#include "engine/core/log.h"
#include "engine/sdk/publisher_bridge.h"

namespace Quorvel::Api {

std::string QuorvelConfig::getGameConfig(std::string_view key) {
  engine::log::debug("Quorvel: getGameConfig {}", key);
  auto bridge = engine::bridge();
  return bridge ? bridge->getBasicConfigValueFromAssets(key) : std::string();
}

}  // namespace Quorvel::Api
