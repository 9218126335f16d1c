#pragma once
// The small exception hierarchy for programming errors (bad arguments to a library call). `what()`
// is exactly the message given by the thrower: callers and tests compare the fixed English texts.
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArgumentError : public Error {
 public:
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : Error(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

// Carries the offending value as text so the message can stay the fixed one.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  ArgumentOutOfRangeError(const std::string& message, std::string paramName = {}, std::string actualValue = {})
      : ArgumentError(message, std::move(paramName)), actualValue_(std::move(actualValue)) {}
  const std::string& actualValue() const { return actualValue_; }

 private:
  std::string actualValue_;
};

class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

class IndexOutOfRangeError : public Error {
 public:
  using Error::Error;
};

class InvalidCastError : public Error {
 public:
  using Error::Error;
};

class NotSupportedError : public Error {
 public:
  using Error::Error;
};

// A weak handle was dereferenced after its object was destroyed.
class MissingReferenceError : public Error {
 public:
  using Error::Error;
};

}  // namespace engine

namespace engine {

// Bad data from outside (an asset file, a stored value). The message names what and where.
class DataError : public Error {
 public:
  using Error::Error;
};

}  // namespace engine
