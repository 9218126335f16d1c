/*
 * Checks the converters between text and numbers, time spans and dates, and between double and
 * float. Each converter has a From overload for either direction, chosen by the argument type, so
 * From(From(v)) writes a value and reads it back. Text that cannot be read never throws in these
 * cases: it gives zero, or the minimum date for dates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bindings/converters.h"

using namespace ExtraFlowlet;
using namespace ExtraFlowlet::Converters;

namespace {

// One table row: the text to read and the value expected from it. The name becomes part of the
// test's name, so it must be unique in its table and made of letters, digits or underscores.
template <class T>
struct ParseRow {
  std::string name;
  std::string text;
  T value;
};

template <class T>
std::string rowName(const testing::TestParamInfo<ParseRow<T>>& i) {
  return i.param.name;
}

class TextToIntRows : public testing::TestWithParam<ParseRow<int>> {};
TEST_P(TextToIntRows, ReadsTextAndGivesZeroForAnythingElse) {
  EXPECT_EQ(TextToIntConverter().From(GetParam().text), GetParam().value);
}
// 2147483648 is one above the largest 32-bit int and gives 0, while -2147483648 is exactly the
// smallest and is kept. Blanks around the number are allowed, but trailing letters, grouping
// commas and decimals spoil the whole text rather than yielding the leading digits.
INSTANTIATE_TEST_SUITE_P(Text, TextToIntRows,
                         testing::Values(ParseRow<int>{"Plain", "42", 42}, ParseRow<int>{"NegativeWithBlanks", "  -7 ", -7},
                                         ParseRow<int>{"PlusSign", "+8", 8}, ParseRow<int>{"TrailingLetters", "12abc", 0},
                                         ParseRow<int>{"Empty", "", 0}, ParseRow<int>{"SignOnly", "-", 0},
                                         ParseRow<int>{"BeyondInt32", "2147483648", 0},
                                         ParseRow<int>{"Int32Min", "-2147483648", std::numeric_limits<int>::min()},
                                         ParseRow<int>{"Grouped", "1,000", 0}, ParseRow<int>{"Decimal", "1.5", 0}),
                         rowName<int>);

TEST(TextToIntConverterTest, WritesDigitsWithALeadingMinus) {
  TextToIntConverter c;
  EXPECT_EQ(c.From(-5), "-5");
  EXPECT_EQ(c.From(1234567), "1234567");
}

class TextToDoubleRows : public testing::TestWithParam<ParseRow<double>> {};
TEST_P(TextToDoubleRows, ReadsGeneralNumbers) {
  EXPECT_EQ(TextToDoubleConverter().From(GetParam().text), GetParam().value);
  // The float converter shares the table; its result must equal the double value narrowed to
  // float.
  EXPECT_EQ(TextToFloatConverter().From(GetParam().text), static_cast<float>(GetParam().value));
}
// Grouping commas are accepted before the decimal point, unlike for ints, but a comma after it
// makes the text unreadable.
INSTANTIATE_TEST_SUITE_P(Text, TextToDoubleRows,
                         testing::Values(ParseRow<double>{"Decimal", "2.5", 2.5}, ParseRow<double>{"Blanks", " -0.25 ", -0.25},
                                         ParseRow<double>{"Groups", "1,234.5", 1234.5},
                                         ParseRow<double>{"Exponent", "1e3", 1000},
                                         ParseRow<double>{"PlusSign", "+3", 3}, ParseRow<double>{"Letters", "3x", 0},
                                         ParseRow<double>{"Empty", "", 0}, ParseRow<double>{"CommaInFraction", "1.2,3", 0}),
                         rowName<double>);

TEST(TextToNumberConverterTest, WrittenTextReadsBackTheSameValue) {
  TextToFloatConverter f;
  TextToDoubleConverter d;
  // The inner call writes text and the outer one reads it. Exact equality holds only if the text
  // carries enough digits for the type.
  for (float v : {0.1f, -3.25f, 1e20f, 123456.f}) EXPECT_EQ(f.From(f.From(v)), v);
  for (double v : {0.1, -3.25, 1e300}) EXPECT_EQ(d.From(d.From(v)), v);
  EXPECT_EQ(f.From(0.5f), "0.5");
  EXPECT_EQ(d.From(42.0), "42");
}

TEST(DoubleToFloatConverterTest, NarrowsToNearestAndOverflowsToInfinity) {
  DoubleToFloatConverter c;
  EXPECT_EQ(c.From(0.25), 0.25f);
  EXPECT_EQ(c.From(0.1), 0.1f);
  EXPECT_TRUE(std::isinf(c.From(1e300)));
  // Widening is exact, so the result is the double equal to 0.1f, which differs from the double
  // 0.1.
  EXPECT_EQ(c.From(0.1f), static_cast<double>(0.1f));
}

// Builds a span from its parts, carrying each unit into the next smaller one: span(1, 2, 3, 4) is
// 26 hours, then 1563 minutes, then 93784 seconds. Ticks are added last.
TimeSpan span(std::int64_t d, std::int64_t h, std::int64_t m, std::int64_t s, std::int64_t ticks = 0) {
  return TimeSpan((((d * 24 + h) * 60 + m) * 60 + s) * kTicksPerSecond + ticks);
}

struct SpanRow {
  std::string name;
  TimeSpan value;
  std::string text;
};
class TimeSpanRows : public testing::TestWithParam<SpanRow> {};
TEST_P(TimeSpanRows, WritesTheConstantFormAndReadsItBack) {
  TextToTimeSpanConverter c;
  EXPECT_EQ(c.From(GetParam().value), GetParam().text);
  EXPECT_EQ(c.From(GetParam().text), GetParam().value);
}
// The day part appears only when it is not zero, and the sign stands before the whole text. The
// fraction has seven digits, so 5 ticks are written as .0000005.
INSTANTIATE_TEST_SUITE_P(Spans, TimeSpanRows,
                         testing::Values(SpanRow{"DaysHoursMinutesSeconds", span(1, 2, 3, 4), "1.02:03:04"},
                                         SpanRow{"NinetySeconds", span(0, 0, 1, 30), "00:01:30"},
                                         SpanRow{"MinusNinetySeconds", -span(0, 0, 1, 30), "-00:01:30"},
                                         SpanRow{"Fraction", span(0, 0, 0, 1, 5), "00:00:01.0000005"},
                                         SpanRow{"Zero", TimeSpan::zero(), "00:00:00"}),
                         [](const testing::TestParamInfo<SpanRow>& i) { return i.param.name; });

TEST(TimeSpanConverterTest, ReadsShortFormsAndGivesZeroForBadText) {
  TextToTimeSpanConverter c;
  struct Row {
    std::string text;
    TimeSpan value;
  };
  // A lone number counts days, and two parts are hours and minutes, not minutes and seconds. Hours
  // above 23 or minutes above 59 are not carried over but give zero, and days must be set off by a
  // dot, so 1:2:3:4 fails.
  const Row rows[] = {{"3", span(3, 0, 0, 0)},      {"01:30", span(0, 1, 30, 0)},  {" 2.01:00:00 ", span(2, 1, 0, 0)},
                      {"00:00:01.5", span(0, 0, 0, 1, 5'000'000)},
                      {"abc", TimeSpan::zero()},    {"25:00:00", TimeSpan::zero()}, {"1:2:3:4", TimeSpan::zero()},
                      {"", TimeSpan::zero()},       {"00:61", TimeSpan::zero()}};
  for (auto& r : rows) EXPECT_EQ(c.From(r.text), r.value) << r.text;
}

TEST(TextToDateConverterTest, FormatsWithItsPatternAndReadsIsoDates) {
  TextToDateConverter c("%d/%m/%Y %H:%M:%S");
  const DateTime d = DateTime::fromParts(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(c.From(d), "29/02/2024 13:05:09");
  // The pattern can be changed between calls and governs writing only: the ISO texts below are
  // read whatever it says, with T or a blank before the time, dashes or slashes, and seconds left
  // out.
  c.DateFormat = "%Y-%m-%d";
  EXPECT_EQ(c.From(d), "2024-02-29");
  EXPECT_EQ(c.From(std::string("2024-02-29T13:05:09")), d);
  EXPECT_EQ(c.From(std::string(" 2024/02/29 13:05 ")), DateTime::fromParts(2024, 2, 29, 13, 5));
  // 2023 is not a leap year, so its 29 February is refused, while the same day in 2024 is read
  // above.
  for (std::string bad : {"", "yesterday", "2023-02-29", "2024-13-01", "2024-01-01 25:00"})
    EXPECT_EQ(c.From(bad), DateTime::minValue()) << bad;
  const auto p = DateTime::minValue().parts();
  EXPECT_EQ(p.year, 1);
  EXPECT_EQ(p.month, 1);
  EXPECT_EQ(p.day, 1);
}

}  // namespace
