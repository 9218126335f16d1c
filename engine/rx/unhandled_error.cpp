/*
 * Passes an error to the installed hook, or to logError when the hook is empty; an exception from
 * the hook is caught and logged instead.
 */
#include "engine/rx/unhandled_error.h"

#include <utility>

#include "engine/core/log.h"

namespace Flowlet {

namespace {
UnhandledErrorHook& hook() {
  // Built on first use, so a hook can be installed even during static initialisation.
  static UnhandledErrorHook h;
  return h;
}

void logError(std::exception_ptr error) {
  // Rethrowing is how the message is reached: an exception_ptr gives no direct access to it.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::log::error("Unhandled error in a frame routine: {}", e.what());
  } catch (...) {
    engine::log::error("Unhandled error in a frame routine (not a std::exception)");
  }
}
}  // namespace

UnhandledErrorHook setUnhandledErrorHook(UnhandledErrorHook h) { return std::exchange(hook(), std::move(h)); }

void reportUnhandledError(std::exception_ptr error) noexcept {
  try {
    if (hook())
      hook()(error);
    else
      logError(error);
  } catch (...) {
    // A throwing hook must not take the frame loop down with it.
    logError(std::current_exception());
  }
}

}  // namespace Flowlet
