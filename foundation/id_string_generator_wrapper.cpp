/*
 * Turns numbers from a shared 64-bit generator into prefixed text. The static converters are
 * ready-made text forms; the constructors store one of them or a callable from the caller, and
 * GenerateId runs it on each fresh number. Wrappers that share a base generator draw from the same
 * run of numbers.
 */
#include "foundation/id_string_generator_wrapper.h"

#include <cstdio>

#include "engine/core/errors.h"
#include "foundation/encoder.h"

namespace Plimb::Common::GUID {

const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Default = [](std::int64_t v) {
  return std::to_string(v);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::UpperHex = [](std::int64_t v) {
  // Sixteen hex digits cover 64 bits, plus one byte for the terminator; -1 fills it with
  // FFFFFFFFFFFFFFFF.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return std::string(buf);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::LowerHex = [](std::int64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return std::string(buf);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Base32 = [](std::int64_t v) {
  return Encoder::Encode32(v, false);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Base32LeadingZero = [](std::int64_t v) {
  return Encoder::Encode32(v, true);
};

IdStringGeneratorWrapper::IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator,
                                                   std::string prefix)
    : IdStringGeneratorWrapper(std::move(baseGenerator), Default, std::move(prefix)) {}

IdStringGeneratorWrapper::IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator,
                                                   Converter converter, std::string prefix)
    : baseGenerator_(std::move(baseGenerator)), converter_(std::move(converter)), prefix_(std::move(prefix)) {
  // The members are tested, not the parameters, which have been moved from by now.
  if (!baseGenerator_) throw engine::ArgumentError("base generator must be provided", "baseGenerator");
  if (!converter_) throw engine::ArgumentError("converter must be provided", "converter");
}

// The number is taken before conversion, so a converter that throws uses it up.
std::string IdStringGeneratorWrapper::GenerateId() { return prefix_ + converter_(baseGenerator_->GenerateId()); }

}  // namespace Plimb::Common::GUID
