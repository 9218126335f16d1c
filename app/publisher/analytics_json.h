#pragma once
// The analytics event attributes as one compact JSON object: no whitespace, pairs in the given
// order, every key and value a JSON string. Quotation mark, reverse solidus, backspace, form feed,
// newline, carriage return and tab are escaped with a reverse solidus; every other character
// outside printable ASCII (32..126) is written as \u and four lower-case hex digits of its UTF-16
// code units (a character beyond U+FFFF takes a surrogate pair). Bytes that are not UTF-8 are
// written as \ufffd.
//   {{"skins", "12"}}  ->  {"skins":"12"}
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel::Analytics {

// A dictionary from text to text, in its enumeration order.
using Attributes = std::vector<std::pair<std::string, std::string>>;

std::string ToCompactJson(const Attributes& attributes);
// One JSON string literal, quotes included.
std::string QuoteJson(std::string_view text);

}  // namespace Quorvel::Analytics
