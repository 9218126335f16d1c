#pragma once
#include <stdexcept>

namespace ExtraFlowlet::Exceptions {

// A two-way binding over a polled side B was asked for without that side's setter.
class SetterNotProvidedException : public std::runtime_error {
 public:
  SetterNotProvidedException() : std::runtime_error("Setter has not been provided for binding") {}
};

}  // namespace ExtraFlowlet::Exceptions
