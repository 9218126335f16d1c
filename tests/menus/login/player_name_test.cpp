// What the login popup accepts as a ranking name: trimmed, counted in characters, no control
// characters and no "_", at most 16 characters, and a display name of 3 to 25 characters; and
// the one way names are put into labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_markup.h"
#include "menus/login/player_name.h"

namespace {

// The name becomes part of the generated test's name, so it must be unique and made of letters and
// digits.
struct NameRow {
  const char* name;
  std::string typed;
  std::string country;
  std::string kept;      // the trimmed name
  std::string_view problem;  // empty: accepted
};

class NameValidation : public testing::TestWithParam<NameRow> {};

TEST_P(NameValidation, AcceptsOrSaysWhy) {
  const auto& r = GetParam();
  const auto c = PlayerName::Check(r.typed, r.country);
  // Compared for refused names too: Check returns the trimmed text along with the problem.
  EXPECT_EQ(c.name, r.kept);
  EXPECT_EQ(c.problem, r.problem);
  // The display length is bound to its range only for accepted names. "Mia" with VN gives
  // "Mia_VN", 6 characters.
  if (c.ok()) {
    const auto display = PlayerName::Length(PlayerName::DisplayName(c.name, r.country));
    EXPECT_GE(display, PlayerName::kDisplayMin);
    EXPECT_LE(display, PlayerName::kDisplayMax);
  }
}

// In the last row the name itself is within its limit, but 16 characters, "_" and a 10-character
// country make 27, over the display maximum of 25. Literals such as "Mi\x7f" "a" are split because
// a hex escape would otherwise take the following "a" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, NameValidation,
    testing::Values(
        NameRow{"Plain", "Mia", "VN", "Mia", ""},
        NameRow{"SpacesTrimmed", "  Mia  ", "VN", "Mia", ""},
        NameRow{"IdeographicSpaceTrimmed", "\u3000玩家\u3000", "CN", "玩家", ""},
        NameRow{"InnerSpaceKept", "Mia Li", "VN", "Mia Li", ""},
        NameRow{"SixteenLatin", "abcdefghijklmnop", "VN", "abcdefghijklmnop", ""},
        NameRow{"SixteenChinese", "勇者勇者勇者勇者勇者勇者勇者勇者", "CN", "勇者勇者勇者勇者勇者勇者勇者勇者", ""},
        NameRow{"SeventeenChinese", "勇者勇者勇者勇者勇者勇者勇者勇者勇", "CN", "勇者勇者勇者勇者勇者勇者勇者勇者勇",
                PlayerName::kTooLong},
        NameRow{"TwentyThreeLatin", "abcdefghijklmnopqrstuvw", "VN", "abcdefghijklmnopqrstuvw", PlayerName::kTooLong},
        NameRow{"Empty", "", "VN", "", PlayerName::kEmpty},
        NameRow{"OnlySpaces", "   ", "VN", "", PlayerName::kEmpty},
        NameRow{"Underscore", "a_b", "VN", "a_b", PlayerName::kSeparator},
        NameRow{"Tab", "Mi\ta", "VN", "Mi\ta", PlayerName::kControl},
        NameRow{"NewLine", "Mi\na", "VN", "Mi\na", PlayerName::kControl},
        NameRow{"Delete", "Mi\x7f" "a", "VN", "Mi\x7f" "a", PlayerName::kControl},
        NameRow{"C1Control", "Mi\u0085a", "VN", "Mi\u0085a", PlayerName::kControl},
        NameRow{"MalformedUtf8", "Mi\xff" "a", "VN", "Mi\xff" "a", PlayerName::kControl},
        NameRow{"MarkupIsAName", "<b>Mia</b>", "VN", "<b>Mia</b>", ""},
        NameRow{"DisplayNameTooLong", "abcdefghijklmnop", "ABCDEFGHIJ", "abcdefghijklmnop", PlayerName::kDisplayLength}),
    [](const testing::TestParamInfo<NameRow>& i) { return std::string(i.param.name); });

TEST(PlayerNameDisplay, MarkupInANameShowsAsTyped) {
  // The second name contains a closing noparse tag. If that tag took effect, the "b" after it
  // would come back as a separate bold span.
  for (const std::string name : {"<color=red>Mia</color>", "a</noparse><b>b</b>", "<size=300>X", "玩家"}) {
    const auto spans = engine::parseRichText(PlayerName::Display(name));
    // Fatal, since the checks below read the first span.
    ASSERT_EQ(spans.size(), 1u) << name;
    EXPECT_EQ(spans[0].text, name);
    EXPECT_FALSE(spans[0].bold || spans[0].hasColor || spans[0].size > 0) << name;
  }
  // The "_" joins name and country, which is why a typed name may not contain one: "a_b" would
  // give "a_b_VN", with two possible places to split.
  EXPECT_EQ(PlayerName::DisplayName("Mia", "VN"), "Mia_VN");
}

}  // namespace
