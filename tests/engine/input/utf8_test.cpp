/*
 * Checks the UTF-8 helpers for counting, cutting, repairing, encoding and decoding text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/utf8.h"

using namespace engine;

namespace {

TEST(Utf8, CountsAndCutsByCodePoints) {
  struct Row {
    std::string text;
    std::size_t length;
    std::size_t cut;
    std::string prefix;
  };
  // Lengths and cuts are in code points, not bytes: "a中b" has 5 bytes but counts 3, and a cut at 2
  // keeps 4 bytes.
  std::vector<Row> rows = {
      {"", 0, 3, ""},
      {"hello", 5, 3, "hel"},
      {"你好世界", 4, 3, "你好世"},
      {"a中b", 3, 2, "a中"},
      {"😀x", 2, 1, "😀"},
      {"é", 1, 0, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(utf8::length(r.text), r.length) << r.text;
    EXPECT_EQ(utf8::prefix(r.text, r.cut), r.prefix) << r.text;
  }
}

TEST(Utf8, MalformedBytesAreReplacedNotKept) {
  struct Row {
    std::string in;
    std::string out;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // Each offending byte gets its own replacement, so a sequence cut short after two bytes gives
  // two.
  std::vector<Row> rows = {
      {"ok", "ok"},
      {"\x80", fffd},                      // stray continuation
      {"\xC0\xAF", fffd + fffd},           // overlong '/'
      {"\xED\xA0\x80", fffd + fffd + fffd},  // surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
      {"\xE4\xBD", fffd + fffd},           // cut short
      {"a\xE4\xBD\xA0", "a你"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(utf8::sanitize(r.in), r.out);
    // Text is valid exactly when sanitize leaves it unchanged.
    EXPECT_EQ(utf8::valid(r.in), r.in == r.out);
  }
}

TEST(Utf8, EncodesAndDecodesEveryWidth) {
  // These take 1, 2, 3 and 4 bytes in turn.
  for (char32_t cp : {U'A', U'é', U'中', U'😀'}) {
    std::string s;
    utf8::append(s, cp);
    EXPECT_EQ(utf8::decodeAt(s, 0), cp);
    EXPECT_EQ(utf8::length(s), 1u);
  }
  std::string s;
  // A surrogate has no UTF-8 form, so append writes U+FFFD instead.
  utf8::append(s, 0xD800);
  EXPECT_EQ(s, "\xEF\xBF\xBD");
}

}  // namespace
