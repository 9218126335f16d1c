#pragma once
// The stock converters. Each implements the interface for both orders of its pair, so it serves
// with the text (or the double) on either side of a binding. Numbers are written and read in the
// invariant "C" convention (point as decimal separator, comma as group separator), whatever the
// process locale, so a saved or shown value reads back the same everywhere.
#include <cstdint>
#include <string>

#include "bindings/converter.h"
#include "bindings/time_values.h"

namespace ExtraFlowlet::Converters {

class DoubleToFloatConverter final : public IConverter<double, float>, public IConverter<float, double> {
 public:
  // Nearest single-precision value; beyond its range, infinity.
  float From(const double& value) override;
  double From(const float& value) override;
};

class TextToIntConverter final : public IConverter<std::string, std::int32_t>,
                                 public IConverter<std::int32_t, std::string> {
 public:
  std::string From(const std::int32_t& value) override;
  // Blanks around, an optional sign, decimal digits; anything else, or out of range: 0.
  std::int32_t From(const std::string& value) override;
};

class TextToFloatConverter final : public IConverter<std::string, float>, public IConverter<float, std::string> {
 public:
  // The shortest text that reads back as the same float.
  std::string From(const float& value) override;
  // Blanks around, sign, digits with group commas, a decimal point, an exponent; else 0.
  float From(const std::string& value) override;
};

class TextToDoubleConverter final : public IConverter<std::string, double>, public IConverter<double, std::string> {
 public:
  std::string From(const double& value) override;
  double From(const std::string& value) override;
};

// `DateFormat` uses the strftime letters %Y %m %d %H %M %S (and %% for a percent sign); other text
// is copied. Reading accepts "YYYY-MM-DD", "YYYY/MM/DD", either followed by " HH:MM[:SS]" or
// "THH:MM[:SS]", with blanks around; anything else gives the minimum date-time.
class TextToDateConverter final : public IConverter<std::string, DateTime>, public IConverter<DateTime, std::string> {
 public:
  explicit TextToDateConverter(std::string dateFormat) : DateFormat(std::move(dateFormat)) {}
  std::string From(const DateTime& value) override;
  DateTime From(const std::string& value) override;
  std::string DateFormat;
};

// The constant form: [-][d.]hh:mm:ss[.fffffff]; days only when there are whole days, the fraction
// only when it is not zero. Reading also takes hh:mm, a fraction of fewer digits and a plain whole
// number of days; anything else gives the zero span.
class TextToTimeSpanConverter final : public IConverter<std::string, TimeSpan>,
                                      public IConverter<TimeSpan, std::string> {
 public:
  std::string From(const TimeSpan& value) override;
  TimeSpan From(const std::string& value) override;
};

}  // namespace ExtraFlowlet::Converters
