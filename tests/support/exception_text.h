#pragma once
// The message of a captured exception, for comparing stream and task errors in tests.
#include <exception>
#include <string>

namespace testing_support {

inline std::string messageOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "?";
  }
}

}  // namespace testing_support
