/*
 * Feeds markup strings to the rich text parser, flattens the resulting spans to one line with
 * describe, and compares that line with the one each table row expects. Further tests push in
 * cut-off and non-UTF-8 input, runs of about a million brackets, and text that goes through
 * escapeRichText before the parse. The loops report a row's markup or name with a failed EXPECT
 * and go on, so one bad row does not hide the next. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/render/text_markup.h"

namespace {

using engine::Color;
using engine::parseRichText;
using engine::TextSpan;

// One span as "text|#RRGGBBAA|b|size" (colour "-" when the label's own colour is used).
std::string describe(const std::vector<TextSpan>& spans) {
  std::string out;
  for (auto& s : spans) {
    char col[16] = "-";
    // Channels run from 0 to 1; adding .5 before the cut to int rounds to the nearest byte, so
    // 128/255 comes back as 128 and prints as 80.
    if (s.hasColor)
      std::snprintf(col, sizeof col, "#%02X%02X%02X%02X", int(s.color.r * 255 + .5f), int(s.color.g * 255 + .5f),
                    int(s.color.b * 255 + .5f), int(s.color.a * 255 + .5f));
    // Testing out instead of an index works because a span adds at least "|-". Only an empty span
    // list can give the empty string that the last table row expects.
    if (!out.empty()) out += " / ";
    out += s.text + "|" + col;
    if (s.bold) out += "|b";
    if (s.size > 0) out += "|" + std::to_string(int(s.size));
    if (s.sizeScale != 1) out += "|x" + std::to_string(int(s.sizeScale * 100));
  }
  return out;
}

TEST(RichText, TagTable) {
  struct Row {
    const char* markup;
    const char* spans;
  };
  // A closing tag ends the innermost open tag of its own kind, even across other tags: in
  // a<b>b</color>c the colour stops while bold goes on to c. A percentage inside an absolute size
  // is folded into it, so 50% within 40 gives 20 and no x50 suffix.
  const Row rows[] = {
      // well-formed
      {"plain", "plain|-"},
      {"<color=#FFBC01>Gold</color> coins", "Gold|#FFBC01FF /  coins|-"},
      {"<color=#FF000080>half</color>", "half|#FF000080"},
      {"<COLOR=#0f0>g</Color>", "g|#00FF00FF"},
      {"<color=\"#0000FF\">q</color>", "q|#0000FFFF"},
      {"<color=red>r</color>", "r|#FF0000FF"},
      {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", "a|#FF0000FF / b|#00FF00FF / c|#FF0000FF / d|-"},
      {"<color=#FF0000>a<b>b</color>c</b>", "a|#FF0000FF / b|#FF0000FF|b / c|-|b"},
      {"<size=40>big</size><size=50%>small</size>", "big|-|40 / small|-|x50"},
      {"<size=40><size=50%>x</size></size>", "x|-|20"},
      {"a<br>b", "a\nb|-"},
      {"<noparse><color=red></noparse>x", "<color=red>x|-"},
      {"等级 <color=#FFBC01>12</color>", "等级 |- / 12|#FFBC01FF"},
      // malformed: shown as typed, never a failure
      {"<color=#FFBC0>odd</color>", "<color=#FFBC0>odd|-"},
      {"<color=#GGGGGG>x", "<color=#GGGGGG>x|-"},
      {"<color=>x", "<color=>x|-"},
      {"<color>x</color>", "<color>x|-"},
      {"<color=#FF0000", "<color=#FF0000|-"},
      {"a < b <b>c</b>", "a < b |- / c|-|b"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>|-"},
      {"</color>stray</b>", "stray|-"},
      {"<size=-3>x", "<size=-3>x|-"},
      {"<size=abc>x", "<size=abc>x|-"},
      {"<>", "<>|-"},
      {"<<color=#FF0000>>", "<|- / >|#FF0000FF"},
      {"<color=#FF0000>never closed", "never closed|#FF0000FF"},
      {"", ""},
  };
  for (auto& r : rows) EXPECT_EQ(describe(parseRichText(r.markup)), r.spans) << r.markup;
}

TEST(RichText, SurvivesArbitraryBytes) {
  // Fuzz-ish: every prefix of tricky markup, and bytes that are not UTF-8.
  std::string tricky = "<color=#FF0000><b><size=30%>x</color></b><br></size>\xFF\xC3<color=\"#12\">";
  // The bound is inclusive, so the whole string is parsed too. Prefixes end inside tags and after
  // the lone lead byte C3, and tags that follow each other directly must not leave empty spans
  // between them.
  for (std::size_t n = 0; n <= tricky.size(); ++n) {
    auto spans = parseRichText(tricky.substr(0, n));
    for (auto& s : spans) EXPECT_FALSE(s.text.empty());
  }
  EXPECT_EQ(engine::stripRichText("<color=#FFBC01>Gold</color> <b>7</b>"), "Gold 7");
  // With false as second argument the tags stay in the text as typed.
  EXPECT_EQ(describe(parseRichText("<color=red>x</color>", false)), "<color=red>x</color>|-");
}

}  // namespace

namespace {

TEST(RichText, LongRunsOfBracketsStayLinear) {
  // Each '<' used to search the rest of the text for its '>', quadratic in the count of '<'.
  const std::size_t n = 1 << 20;
  struct Row {
    const char* name;
    std::string markup;
    std::string text;
  };
  std::vector<Row> rows = {
      {"only opens", std::string(n, '<'), std::string(n, '<')},
      {"opens then one close", std::string(n, '<') + ">", std::string(n, '<') + ">"},
      {"bold tags", [&] {
         // One "<b>x</b>" is 8 bytes, so n / 8 = 131072 copies again make n bytes of markup, and
         // one x of each is left.
         std::string s;
         for (std::size_t i = 0; i < n / 8; ++i) s += "<b>x</b>";
         return s;
       }(), std::string(n / 8, 'x')},
  };
  for (auto& r : rows) EXPECT_EQ(engine::stripRichText(r.markup), r.text) << r.name;
}

}  // namespace

namespace {

// Text from outside, escaped, shows as typed in one plain span: no tag of it takes effect.
TEST(RichText, EscapedTextShowsAsTyped) {
  struct Row {
    const char* name;
    std::string plain;
  };
  const std::vector<Row> rows = {
      {"colour tag", "<color=red>Mia</color>"},
      {"bold and size", "<b><size=200>big</size></b>"},
      {"closing noparse inside", "a</noparse><b>x</b>"},
      {"noparse opened", "<noparse>x"},
      {"line break", "x<br>y"},
      {"lone brackets", "<<>>< >"},
      {"Chinese", "玩家<b>名字</b>"},
      {"no markup", "plain_VN"},
  };
  for (const auto& r : rows) {
    const auto spans = parseRichText(engine::escapeRichText(r.plain));
    // An ASSERT, because the lines below read spans[0]; a wrong count ends the test here.
    ASSERT_EQ(spans.size(), 1u) << r.name;
    EXPECT_EQ(spans[0].text, r.plain) << r.name;
    EXPECT_FALSE(spans[0].bold) << r.name;
    EXPECT_FALSE(spans[0].hasColor) << r.name;
    EXPECT_EQ(spans[0].size, 0) << r.name;
  }
}

}  // namespace
