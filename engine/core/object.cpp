/*
 * Numbers objects from one atomic counter and clears their shared life flag on destruction, which
 * empties remaining handles.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<ObjectId> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Life>()) {}
Object::~Object() { life_->alive = false; }

}  // namespace engine
