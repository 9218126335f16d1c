#pragma once
// Forgeline.Utility.Error: builds argument errors for callers that throw them themselves.
#include <string>

#include "engine/core/errors.h"

namespace Forgeline::Utility::Error {

inline engine::ArgumentNullError ArgumentNull(const std::string& argumentName, const std::string& message) {
  return engine::ArgumentNullError(message, argumentName);
}

}  // namespace Forgeline::Utility::Error
