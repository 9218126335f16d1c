/*
 * Turns numbers, dates and time spans into text and back. The readers trim surrounding blanks,
 * check the shape of the text and parse the pieces with std::from_chars. A mismatch returns at
 * once with zero, or with the minimum date-time for dates, so a caller cannot tell unreadable text
 * from a real zero. The one stored setting is the date format, which steers writing and plays no
 * part in reading.
 */
#include "bindings/converters.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace ExtraFlowlet::Converters {

namespace {

// The result is a view into the caller's text and must not outlive it. The casts matter because
// std::isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Removes group commas from the integer part ("1,234.5" -> "1234.5"); a comma after the decimal
// point or exponent is left and then fails the parse.
std::string withoutGroups(std::string_view s) {
  std::string out;
  bool integerPart = true;
  for (char c : s) {
    if (c == '.' || c == 'e' || c == 'E') integerPart = false;
    // Group widths are not checked, so "1,2" becomes "12".
    if (c == ',' && integerPart) continue;
    out.push_back(c);
  }
  return out;
}

template <class F>
F parseReal(const std::string& text) {
  std::string_view s = trimmed(text);
  // std::from_chars accepts a leading minus but not a plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // A leading comma has to be refused here, since withoutGroups would drop it and ",5" would read
  // as 5.
  if (s.empty() || s.front() == ',') return 0;
  const std::string plain = withoutGroups(s);
  F value = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  // Parsing must reach the end of the text, so "12abc" gives 0 and not 12; a value out of range
  // sets ec and gives 0 too.
  if (ec != std::errc() || end != plain.data() + plain.size()) return 0;
  return value;
}

template <class F>
std::string formatReal(F value) {
  // The shortest form of a double needs about 24 characters, so the buffer leaves ample room.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

bool allDigits(std::string_view s) {
  // An empty run counts as no number, which is how digits() comes to return -1 for a missing
  // field.
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A run of digits of at most `maxDigits` as a number, else -1.
std::int64_t digits(std::string_view s, std::size_t maxDigits) {
  // No sign gets past this test, so -1 cannot be confused with a parsed value. The callers ask for
  // at most 8 digits, which fit easily in 64 bits.
  if (!allDigits(s) || s.size() > maxDigits) return -1;
  std::int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Writes the last two decimal digits, zero-padded: 7 gives "07", 123 gives "23". The value must
// not be negative.
void twoDigits(std::string& out, std::int64_t v) {
  out.push_back(static_cast<char>('0' + v / 10 % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

float DoubleToFloatConverter::From(const double& value) { return static_cast<float>(value); }
double DoubleToFloatConverter::From(const float& value) { return value; }

std::string TextToIntConverter::From(const std::int32_t& value) { return std::to_string(value); }

std::int32_t TextToIntConverter::From(const std::string& value) {
  std::string_view s = trimmed(value);
  bool negative = false;
  // The sign is taken off by hand, so the digit test below rejects a second one, as in "--5".
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (!allDigits(s)) return 0;
  // Parsed in 64 bits and negated before the range check, because the digits of -2147483648 alone
  // exceed the largest 32-bit value.
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc()) return 0;
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(v);
}

std::string TextToFloatConverter::From(const float& value) { return formatReal(value); }
float TextToFloatConverter::From(const std::string& value) { return parseReal<float>(value); }
std::string TextToDoubleConverter::From(const double& value) { return formatReal(value); }
double TextToDoubleConverter::From(const std::string& value) { return parseReal<double>(value); }

std::string TextToDateConverter::From(const DateTime& value) {
  const auto p = value.parts();
  std::string out;
  for (std::size_t i = 0; i < DateFormat.size(); ++i) {
    const char c = DateFormat[i];
    // A percent sign that ends the format has no letter after it and is copied as it stands.
    if (c != '%' || i + 1 == DateFormat.size()) {
      out.push_back(c);
      continue;
    }
    switch (DateFormat[++i]) {
      case 'Y': {
        std::string y = std::to_string(p.year);
        // The reader needs a year of exactly four digits, so 987 is written as "0987".
        out.append(y.size() < 4 ? 4 - y.size() : 0, '0').append(y);
        break;
      }
      case 'm': twoDigits(out, p.month); break;
      case 'd': twoDigits(out, p.day); break;
      case 'H': twoDigits(out, p.hour); break;
      case 'M': twoDigits(out, p.minute); break;
      case 'S': twoDigits(out, p.second); break;
      case '%': out.push_back('%'); break;
      // An unknown letter is kept together with its percent sign.
      default:
        out.push_back('%');
        out.push_back(DateFormat[i]);
    }
  }
  return out;
}

DateTime TextToDateConverter::From(const std::string& value) {
  std::string_view s = trimmed(value);
  // The length test comes first so that indexes 4 and 7 exist. Both separators must match:
  // "2024-05/01" is refused.
  if (s.size() < 10 || (s[4] != '-' && s[4] != '/') || s[7] != s[4]) return DateTime::minValue();
  const auto year = digits(s.substr(0, 4), 4), month = digits(s.substr(5, 2), 2), day = digits(s.substr(8, 2), 2);
  // Fields that digits() could not read are -1 and fall under the same lower bounds.
  if (year < 1 || month < 1 || month > 12 || day < 1) return DateTime::minValue();
  std::int64_t hour = 0, minute = 0, second = 0;
  std::string_view rest = s.substr(10);
  if (!rest.empty()) {
    if (rest.front() != ' ' && rest.front() != 'T') return DateTime::minValue();
    rest.remove_prefix(1);
    // Only HH:MM (5) and HH:MM:SS (8) pass, which puts the fixed offsets below within the text.
    if (rest.size() != 5 && rest.size() != 8) return DateTime::minValue();
    if (rest[2] != ':' || (rest.size() == 8 && rest[5] != ':')) return DateTime::minValue();
    hour = digits(rest.substr(0, 2), 2);
    minute = digits(rest.substr(3, 2), 2);
    if (rest.size() == 8) second = digits(rest.substr(6, 2), 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return DateTime::minValue();
  }
  // The day has had no upper check yet; comparing it with the day that comes back covers the
  // length of the month.
  const DateTime d = DateTime::fromParts(int(year), int(month), int(day), int(hour), int(minute), int(second));
  if (d.parts().day != day) return DateTime::minValue();  // 31 April and the like rolled over
  return d;
}

std::string TextToTimeSpanConverter::From(const TimeSpan& value) {
  std::int64_t t = value.count();
  std::string out;
  // The most negative span has no positive twin; its digits come out the same from unsigned maths.
  std::uint64_t u = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
  if (t < 0) out.push_back('-');
  const std::uint64_t days = u / kTicksPerDay;
  // What remains is less than a day, so the hours stay below 24 and fit two digits. A span of 25.5
  // hours comes out as "1.01:30:00".
  u %= kTicksPerDay;
  if (days > 0) out.append(std::to_string(days)).push_back('.');
  const std::uint64_t fraction = u % kTicksPerSecond;
  const std::uint64_t secs = u / kTicksPerSecond;
  twoDigits(out, static_cast<std::int64_t>(secs / 3600));
  out.push_back(':');
  twoDigits(out, static_cast<std::int64_t>(secs / 60 % 60));
  out.push_back(':');
  twoDigits(out, static_cast<std::int64_t>(secs % 60));
  if (fraction != 0) {
    std::string f = std::to_string(fraction);
    out.push_back('.');
    // Leading zeros keep the place value: 50000 ticks are written as "0050000".
    out.append(7 - f.size(), '0').append(f);
  }
  return out;
}

TimeSpan TextToTimeSpanConverter::From(const std::string& value) {
  std::string_view s = trimmed(value);
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  // The sign applies to the whole sum, so "-1.12:00:00" is minus 36 hours, not minus one day plus
  // twelve hours.
  auto sign = [&](std::int64_t ticks) { return TimeSpan(negative ? -ticks : ticks); };
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos) {
    const auto d = digits(s, 8);  // whole days only
    return d < 0 ? TimeSpan::zero() : sign(d * kTicksPerDay);
  }
  std::int64_t days = 0;
  const std::size_t dot = s.find('.');
  // A dot before the first colon ends the days; a later one starts the fraction. Cutting the days
  // off lets the next search for a dot find the fraction.
  if (dot != std::string_view::npos && dot < colon) {
    days = digits(s.substr(0, dot), 8);
    if (days < 0) return TimeSpan::zero();
    s.remove_prefix(dot + 1);
  }
  // hh:mm[:ss[.fffffff]]
  std::string_view clock = s, fraction;
  if (const auto f = s.find('.'); f != std::string_view::npos) {
    clock = s.substr(0, f);
    fraction = s.substr(f + 1);
    if (fraction.empty() || fraction.size() > 7 || !allDigits(fraction)) return TimeSpan::zero();
  }
  std::int64_t parts[3] = {0, 0, 0};
  int n = 0;
  while (n < 3) {
    const std::size_t c = clock.find(':');
    // For the last field c is npos, and substr then takes all that is left.
    const auto v = digits(clock.substr(0, c), 2);
    if (v < 0) return TimeSpan::zero();
    parts[n++] = v;
    if (c == std::string_view::npos) break;
    clock.remove_prefix(c + 1);
    // A colon after the third field means a fourth one, as in "1:2:3:4".
    if (n == 3) return TimeSpan::zero();
  }
  // A fraction belongs to seconds, so "10:20.5" gives zero.
  if (n < 2 || (n == 2 && !fraction.empty())) return TimeSpan::zero();
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return TimeSpan::zero();
  std::int64_t fractionTicks = 0;
  if (!fraction.empty()) {
    fractionTicks = digits(fraction, 7);
    // Scales a short fraction to seven places: "5" is multiplied by ten six times and becomes
    // 5000000 ticks.
    for (std::size_t i = fraction.size(); i < 7; ++i) fractionTicks *= 10;
  }
  return sign(days * kTicksPerDay + ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * kTicksPerSecond + fractionTicks);
}

}  // namespace ExtraFlowlet::Converters
