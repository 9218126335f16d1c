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

// Where a bad value sits in a data file: the file, the line and column when known (0 otherwise),
// the name of the object it belongs to (may be empty) and the field below that object.
struct DataPlace {
  std::string file;
  int line = 0;
  int column = 0;
  std::string object;
  std::string field;
};

// The one message form of bad data (docs/data-formats.md):
//   <file>:<line>:<column>: object "<name>", field <field>: <problem>
// with the position, the object and the field each left out when unknown.
std::string formatDataError(const DataPlace& place, const std::string& problem);

// Bad data from outside (an asset file, a stored value). The message names what and where.
class DataError : public Error {
 public:
  using Error::Error;
  DataError(DataPlace place, const std::string& problem)
      : Error(formatDataError(place, problem)), place_(std::move(place)), problem_(problem) {}
  // Empty for errors made from a plain message.
  const DataPlace& place() const { return place_; }
  const std::string& problem() const { return problem_; }

 private:
  DataPlace place_;
  std::string problem_;
};

}  // namespace engine
