#pragma once
// Plimb.Common.GUID.IdStringGeneratorWrapper: text ids, a prefix followed by a converter's text
// of a 64-bit generator's next id. No lock of its own; the base generator's serves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/id_generator.h"

namespace Plimb::Common::GUID {

class IdStringGeneratorWrapper : public IIdGenerator<std::string> {
 public:
  using Converter = std::function<std::string(std::int64_t)>;

  static const Converter Default;            // decimal, "-" before a negative value
  static const Converter UpperHex;           // no leading zeros; negative as 16 two's-complement digits
  static const Converter LowerHex;
  static const Converter Base32;             // Encoder::Encode32 unpadded
  static const Converter Base32LeadingZero;  // padded to 13

  IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator, std::string prefix);
  // ArgumentError "base generator must be provided" (tested first) or "converter must be provided".
  IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator, Converter converter,
                           std::string prefix);

  std::string GenerateId() override;

 private:
  std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator_;
  Converter converter_;
  std::string prefix_;
};

}  // namespace Plimb::Common::GUID
