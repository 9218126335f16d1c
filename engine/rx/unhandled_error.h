#pragma once
// Where an exception that escapes a frame routine ends up: one replaceable hook, which logs the error
// by default. The routine that threw ends; the others go on.
#include <exception>
#include <functional>

namespace Flowlet {

using UnhandledErrorHook = std::function<void(std::exception_ptr)>;

// Installs `hook` (an empty one restores the logging default) and returns the previous hook.
UnhandledErrorHook setUnhandledErrorHook(UnhandledErrorHook hook);
void reportUnhandledError(std::exception_ptr error) noexcept;

}  // namespace Flowlet
