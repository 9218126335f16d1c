// The flag table: the enum holds the bridge table's 230 codes, the shipped table lists a flag
// sprite that loads for each in the enum's order, lookups outside the table fall back to element
// 0, and a shifted file is reported where it is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/bridge/country_table.h"
#include "engine/core/data_reader.h"
#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "menus/login/country_code.h"
#include "support/engine_fixture.h"

namespace {

class CountryCodeTest : public testing_support::EngineTest {};

TEST_F(CountryCodeTest, TheEnumHoldsTheCountryTablesCodes) {
  std::set<std::string> table, enumCodes;
  for (const auto& e : CountryTable::Entries()) table.emplace(e.code);
  const auto names = engine::EnumNames<ECountryCode>::entries();
  for (std::size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(names[k].value, static_cast<int>(k));
    enumCodes.emplace(names[k].name);
  }
  EXPECT_EQ(names.size(), CountryCode::kCount);
  EXPECT_EQ(enumCodes, table);
}

TEST_F(CountryCodeTest, TheShippedTableHasAFlagThatLoadsForEveryCode) {
  testing_support::LogCapture log;
  auto table = CountryCode::Load({"CountryCode"});
  ASSERT_EQ(table->countryCodes.size(), CountryCode::kCount);
  const auto names = engine::EnumNames<ECountryCode>::entries();
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string code(names[k].name);
    EXPECT_EQ(table->GetIcon(code).key, "flags/" + code);
    EXPECT_NE(engine::findSprite(table->GetIcon(code).key), nullptr) << code;
  }
  for (const auto& l : log.lines()) EXPECT_LT(l.level, engine::LogLevel::Warning) << l.text;
}

TEST_F(CountryCodeTest, ACodeOutsideTheTableShowsTheFirstFlag) {
  CountryCode t;
  t.countryCodes = {{ECountryCode::IN, {"flags/IN"}}, {ECountryCode::US, {"flags/US"}}};
  struct Row {
    const char* code;
    const char* icon;
  };
  for (const Row& r : {Row{"US", "flags/US"}, Row{"IN", "flags/IN"}, Row{"us", "flags/IN"}, Row{"", "flags/IN"},
                       Row{"ZZ", "flags/IN"}, Row{"VN", ""}})  // VN's element is missing
    EXPECT_EQ(t.GetIcon(r.code).key, r.icon) << r.code;
  EXPECT_TRUE(CountryCode{}.GetIcon("US").empty());
}

TEST_F(CountryCodeTest, AShiftedListIsReportedByEntryAndStillReadByPlace) {
  testing_support::LogCapture log;
  auto doc = engine::DataNode::parse(R"({"countryCodes": [{"code": "US", "icon": "flags/US"}, {"code": "US"}]})",
                                     "resources/CountryCode.json");
  auto t = CountryCode::FromData(doc);
  ASSERT_EQ(t->countryCodes.size(), 2u);
  EXPECT_EQ(t->GetIcon("IN").key, "flags/US");  // by place, as the table is read
  std::string all;
  for (const auto& l : log.lines()) all += l.text + "\n";
  EXPECT_NE(all.find("resources/CountryCode.json"), std::string::npos) << all;
  EXPECT_NE(all.find("not \"US\""), std::string::npos) << all;
  EXPECT_NE(all.find("icon"), std::string::npos) << all;
  EXPECT_NE(all.find("2 flags for 230 codes"), std::string::npos) << all;
}

}  // namespace
