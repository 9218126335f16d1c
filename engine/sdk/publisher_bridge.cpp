/*
 * Keeps the process-wide bridge behind a mutex; callers get their own shared_ptr, so a bridge in
 * use survives being replaced or dropped.
 */
#include "engine/sdk/publisher_bridge.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::shared_ptr<PublisherBridge> g_bridge;
}  // namespace

void installBridge(std::shared_ptr<PublisherBridge> b) {
  std::lock_guard lock(g_mutex);
  g_bridge = std::move(b);
}

std::shared_ptr<PublisherBridge> bridge() {
  std::lock_guard lock(g_mutex);
  return g_bridge;
}

bool bridgeInstalled() { return bridge() != nullptr; }

}  // namespace engine
