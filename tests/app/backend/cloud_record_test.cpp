// The cloud record's four strings: field order and forms, escaping of the separator, older
// records, the "C" locale float both ways, optional late fields, and whole-record refusal.
#include <clocale>
#include <locale>

#include <gtest/gtest.h>

#include "app/backend/cloud_record.h"
#include "app/profile/data.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "tests/app/profile_fixture.h"

namespace {

using Entries = std::map<std::string, std::string>;

class CloudRecordTest : public app_test::ProfileTest {};

// Compares whole strings, so a moved field, a changed letter case or a different number form fails
// the test. Most setters use values that differ from their neighbours, such as 41, 777, 2 and 45,
// to make a swap visible.
TEST_F(CloudRecordTest, EncodesTheFieldsInOrderWithFlagsAndReservedFields) {
  Data::DataVersion(4);
  Utils::CurrentLevel(41);
  Utils::currentCoin = 777;
  Utils::CurrentHardLevel(2);
  Utils::MaxLevel(45);
  Utils::CurrentRoom(3);
  Utils::CurrentMenuRoom(1);
  Utils::MaxHardLevel(6);
  Utils::curDailyGift = 5;
  Data::UserSound(false);
  Data::UserRated(true);
  Data::CountShowRate(2);
  Data::LastLevelShowRate(30);
  Data::SetStateIntroduce("IntroduceEnemyDemon", true);
  Data::CastleCurrentMap(1);
  Data::WeekNumber(8);
  Data::UserName("Ann");
  Data::UserCountryCode("VN");
  Data::CustomId("cid");
  Data::PlayerId("PID");
  Data::StoryIntro(true);
  Data::WinProgress(0.25f);
  engine::Prefs::setString("saveitem", "[{\"unlock\":true}]");
  DataParam::currentHero = 7;
  DataParam::currentPrincess = 2;
  Data::CurrentChocolate(11);
  Data::SetStatusRewardLunaNewYear(2, true);
  Data::CountPlayLevel(13);

  auto e = CloudRecord::FromProfile().Encode();
  EXPECT_EQ(e["data_part1"], "4_41_777_2_45_3_1_6_5_False_True_False_True_2_30_True_True_True_False_False");
  // Eighteen fields, the first four being the introduce flags, with the demon's in second place.
  // The lowercase false at position 13, counted from 0, is part of the expected form, although the
  // other flags are capitalised.
  EXPECT_EQ(e["data_part2"], "False_True_False_False_1_8_Ann_VN_False_True_cid_PID_True_false_False_False_True_0.25");
  EXPECT_EQ(e["data_part3"], "_[{\"unlock\":true}]__");  // keys never written give empty pieces
  // Luna reward 2 lands at position 6, as positions 4 to 6 hold rewards 0 to 2. Valentine rewards
  // follow at 7 to 9 and the play count closes the string at 10.
  EXPECT_EQ(e["data_part4"], "7_2_11_0_False_False_True_False_False_False_13");
}

TEST_F(CloudRecordTest, TextsWithTheSeparatorOrTheEscapeRoundTripWithoutShiftingFields) {
  // "%5F" is the percent form of the underscore itself, so the percent sign has to be escaped as
  // well or this name would come back as "_". "a%zz_b" mixes a percent sign that starts no hex
  // pair with a real separator.
  const std::vector<std::string> names = {"Ann_Lee", "100%", "%5F", "__", "a%zz_b", "李_明"};
  for (const auto& name : names) {
    Data::UserName(name);
    Data::CustomId("id_with_" + name);
    auto e = CloudRecord::FromProfile().Encode();
    std::string error;
    auto r = CloudRecord::Decode(e, &error);
    ASSERT_TRUE(r) << name << ": " << error;
    EXPECT_EQ(r->part2->userName, name);
    EXPECT_EQ(r->part2->customId, "id_with_" + name);
    // The win progress is the last field of the same string, so a separator leaking out of a name
    // would push it out of place.
    EXPECT_FLOAT_EQ(r->part2->winProgress, Data::WinProgress());
  }
}

TEST_F(CloudRecordTest, RecordsWrittenBeforeEscapingReadAsTheyWere) {
  // Flags come in mixed case here, "true" and "TRUE" among them, and both must read as true.
  Entries old = {
      {"data_part1", "3_10_50_0_10_0_0_0_2_true_TRUE_false_False_0_0_True_True_True_False_False"},
      {"data_part2", "True_False_False_False_0_1_Bo%b_US_False_True_7781_ABC_True_false_False_False_True_0.5"},
      {"data_part3", "[{\"unlock\":true},{\"unlock\":false}]___"},
      {"data_part4", "1_0_0_0_False_False_False_True_False_False"},  // ten fields: no play count yet
  };
  std::string error;
  auto r = CloudRecord::Decode(old, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->part1->dataVersion, 3);
  EXPECT_TRUE(r->part1->userSound);
  EXPECT_TRUE(r->part1->userMusic);
  EXPECT_EQ(r->part2->userName, "Bo%b");  // a "%" not followed by two hex digits stays
  EXPECT_EQ(r->part2->customId, "7781");
  EXPECT_FALSE(r->part4->countPlayLevel.has_value());
  EXPECT_EQ(r->part4->valentineRewards[0], true);

  // Stored before the record is applied, so that overwriting it with a default for the missing
  // field would show.
  Data::CountPlayLevel(6);
  r->ApplyToProfile(r->part1->dataVersion);
  EXPECT_EQ(Data::CountPlayLevel(), 6);  // left alone
  EXPECT_EQ(Data::DataVersion(), 5);
  EXPECT_EQ(Utils::CurrentLevel(), 10);
  EXPECT_EQ(Utils::currentCoin, 50);
  EXPECT_EQ(engine::Prefs::getString("savehero", "x"), "[{\"unlock\":true},{\"unlock\":false}]");
  // The fallback "x" tells a missing key from an empty one: getting "" means the empty piece was
  // written to the preferences.
  EXPECT_EQ(engine::Prefs::getString("saveitem", "x"), "");
  EXPECT_TRUE(Data::GetStateIntroduce("IntroduceEnemyThief"));
  EXPECT_TRUE(Data::GetStatusRewardValentine(0));
}

TEST_F(CloudRecordTest, TheWinProgressIsWrittenWithAPointWhateverTheLocaleAndACommaIsRead) {
  // Setting the global locale returns the previous one, which is kept to be put back. If none of
  // the three names is installed, the test runs on in the plain locale.
  std::locale before = std::locale::global(std::locale::classic());
  // A decimal-comma locale, when the machine has one; the point must not depend on it.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  // 0.625 is five eighths, exact in binary, so its decimal text needs no rounding; a decimal-comma
  // locale would print it as 0,625.
  Data::WinProgress(0.625f);
  auto e = CloudRecord::FromProfile().Encode();
  // The locale is restored before the first check, so an early return from a failed ASSERT leaves
  // nothing changed for later tests.
  std::setlocale(LC_ALL, "C");
  std::locale::global(before);
  EXPECT_TRUE(e["data_part2"].ends_with("_0.625")) << e["data_part2"];

  // The comma is not the separator, so 0,75 stays one field. The doubled underscores are empty
  // names and ids, and the record decodes although the other three entries are absent.
  Entries comma = {{"data_part2", "False_False_False_False_0_0___False_True___True_false_False_False_False_0,75"}};
  std::string error;
  auto r = CloudRecord::Decode(comma, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_FLOAT_EQ(r->part2->winProgress, 0.75f);
}

TEST_F(CloudRecordTest, AnyMalformedFieldRefusesTheWholeRecordNamingTheEntryAndField) {
  // Both strings are valid by themselves. A case replaces one of them or adds a third entry, so a
  // refusal comes from that one value.
  const std::string part1 = "0_41_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False";
  const std::string part2 = "False_False_False_False_0_0_Ann_VN_False_True_cid_pid_True_false_False_False_False_0.5";
  struct Case {
    std::string key, value, error;
  };
  // Field numbers in the messages count from 0, so CurrentLevel, the second piece, is field 1. The
  // unescaped Ann_Lee splits in two and makes 19 fields out of 18. 4294967337 is 2^32 + 41: cut to
  // 32 bits it would pass as level 41, so it must be refused as a number.
  const std::vector<Case> cases = {
      {"data_part1", part1 + "_True", "data_part1: 21 fields, expected 20"},
      {"data_part1", "0_41_777", "data_part1: 3 fields, expected 20"},
      {"data_part1", "0_4x_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False",
       "data_part1 field 1 (CurrentLevel): not a whole number"},
      {"data_part1", "0_41_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_Yes_False_False",
       "data_part1 field 17 (reserved)"},
      {"data_part2", "False_False_False_False_0_0_Ann_Lee_VN_False_True_cid_pid_True_false_False_False_False_0.5",
       "data_part2: 19 fields"},
      {"data_part2", "False_False_False_False_0_0_Ann_VN_False_True_cid_pid_True_false_False_False_False_nan",
       "data_part2 field 17 (WinProgress)"},
      {"data_part3", "[]_[]_[]", "data_part3: 3 fields"},
      {"data_part3", "[]_{}_[]_[]", "data_part3 field 1 (saveitem): not a JSON array"},
      {"data_part4", "1_2_3", "data_part4: 3 fields, expected 4 to 11"},
      {"data_part4", "1_-2_3_4", "data_part4 field 1 (currentPrincess): below 0"},
      // Counts near INT_MAX overflowed later (the next level, coins plus a reward).
      {"data_part1", "0_2147483647_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False",
       "data_part1 field 1 (CurrentLevel): above 1000000"},
      {"data_part1", "0_41_2147483647_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False",
       "data_part1 field 2 (currentCoin): above 1000000000"},
      {"data_part1", "0_41_777_0_41_2147483647_0_0_1_True_True_False_False_0_0_True_True_True_False_False",
       "data_part1 field 5 (CurrentRoom): above 1000000"},
      {"data_part1", "0_41_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False_4294967296",
       "data_part1: 21 fields"},
      {"data_part1", "0_4294967337_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False",
       "data_part1 field 1 (CurrentLevel): not a whole number"},
      {"data_part4", "1_2_2147483647_4", "data_part4 field 2 (CurrentChocolate): above 1000000000"},
  };
  for (const auto& c : cases) {
    Entries e = {{"data_part1", part1}, {"data_part2", part2}};
    e[c.key] = c.value;
    std::string error;
    EXPECT_FALSE(CloudRecord::Decode(e, &error)) << c.value;
    // A substring is searched for, so the expected text may be just the start of the message.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Positions 4 to 10 of this entry are optional: a bad value there is dropped and the record still
// decodes. A bad value in the first four refuses the record, as "1_-2_3_4" does in the test above.
TEST_F(CloudRecordTest, LateFieldsOfTheFourthPartAreTakenOnlyWhenPresentAndReadable) {
  struct Case {
    std::string value;
    std::optional<bool> lastValentine;
    std::optional<int> plays;
  };
  // Position 9 is the last Valentine reward and position 10 the play count. "maybe" is no flag and
  // "x" no number, so they become nullopt, and so does 2147483647, although it fits an int. In the
  // third case the readable "true" before the "x" is still taken.
  const std::vector<Case> cases = {
      {"1_2_3_4", std::nullopt, std::nullopt},
      {"1_2_3_4_True_True_True_True_True_maybe", std::nullopt, std::nullopt},
      {"1_2_3_4_True_True_True_True_True_true_x", true, std::nullopt},
      {"1_2_3_4_True_True_True_True_True_False_21", false, 21},
      {"1_2_3_4_True_True_True_True_True_False_2147483647", false, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string error;
    auto r = CloudRecord::Decode({{"data_part4", c.value}}, &error);
    ASSERT_TRUE(r) << c.value << ": " << error;
    EXPECT_EQ(r->part4->valentineRewards[2], c.lastValentine) << c.value;
    EXPECT_EQ(r->part4->countPlayLevel, c.plays) << c.value;
  }
}

}  // namespace
