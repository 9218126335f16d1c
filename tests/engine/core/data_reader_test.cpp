// The data reader's checks and its one message form, read by read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"
#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace {

using engine::DataError;
using engine::DataNode;

// Read by name or by number in the rows below.
enum class Mood { Calm, Angry };
}  // namespace
// These names are also the list that the "one of Calm, Angry" messages print, in this order.
VG_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 1});

namespace {

// One document, one read of it and the outcome. The strings are plain pointers, so whatever they
// point to must outlive the test run.
struct ReadRow {
  const char* name;
  const char* text;
  std::function<void(const DataNode&)> read;
  const char* message;  // the whole message; empty when the read must succeed
};

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique, so a new row's name must keep to that.
std::string RowName(const testing::TestParamInfo<ReadRow>& i) { return i.param.name; }
// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const ReadRow& r, std::ostream* os) { *os << r.name; }

class DataReaderReads : public testing::TestWithParam<ReadRow> {};

TEST_P(DataReaderReads, GiveTheOneMessageForm) {
  const ReadRow& r = GetParam();
  try {
    // Parsing sits inside the try because some rows fail there, before read runs. The name "Thing"
    // is attached only after a successful parse, which is why the messages of those rows name no
    // object.
    r.read(DataNode::parse(r.text, "data/x.json").named("Thing"));
    // Reached only when nothing was thrown: a row that expects a message fails here, and one with
    // an empty message passes.
    EXPECT_STREQ(r.message, "") << "accepted";
  } catch (const DataError& e) {
    // The whole text is compared, so position, object, field path and wording are all fixed by the
    // row.
    EXPECT_EQ(std::string(e.what()), r.message);
  }
}

// 300 open brackets go past the limit of 256 at the 257th, hence column 257 in the row's message.
// It lives at namespace scope because the row keeps only its c_str() pointer.
const std::string kDeep = std::string(300, '[') + std::string(300, ']');
// The allowed names for both unknown-field rows: "moveType" is one letter from "moveTypes" and
// gets a suggestion, "colour" is near none of them and gets no hint.
const std::vector<std::string_view> kKnown = {"moveTypes", "speed", "enabled"};

INSTANTIATE_TEST_SUITE_P(
    Reads, DataReaderReads,
    testing::Values(
        ReadRow{"TextForABool", R"({"enabled": "yes"})", [](const DataNode& d) { d["enabled"].asBool(); },
                R"(data/x.json:1:13: object "Thing", field enabled: expected true or false, got "yes")"},
        ReadRow{"FractionForAnInteger", R"({"count": 2.7})", [](const DataNode& d) { d["count"].asInt(); },
                R"(data/x.json:1:11: object "Thing", field count: expected an integer, got 2.7)"},
        ReadRow{"HugeInteger", R"({"count": 1e30})", [](const DataNode& d) { d["count"].asInt(); },
                R"(data/x.json:1:11: object "Thing", field count: integer 1e+30 is out of range)"},
        ReadRow{"IntegerPast32Bits", "{\"count\":\n  4294967296}", [](const DataNode& d) { d["count"].asInt(); },
                R"(data/x.json:2:3: object "Thing", field count: integer 4294967296 is out of range)"},
        ReadRow{"IntegerOutsideItsRange", R"({"count": 12})", [](const DataNode& d) { d["count"].asInt(0, 10); },
                R"(data/x.json:1:11: object "Thing", field count: expected an integer from 0 to 10, got 12)"},
        ReadRow{"WholeFloatIsAnInteger", R"({"count": 3.0})", [](const DataNode& d) { EXPECT_EQ(d["count"].asInt(), 3); }, ""},
        ReadRow{"FloatPastItsRange", R"({"speed": 1e40})", [](const DataNode& d) { d["speed"].asFloat(); },
                R"(data/x.json:1:11: object "Thing", field speed: number 1e+40 is out of range)"},
        ReadRow{"UnknownEnumName", R"({"mood": "Sleepy"})", [](const DataNode& d) { d["mood"].as<Mood>(); },
                R"(data/x.json:1:10: object "Thing", field mood: unknown value "Sleepy" (one of Calm, Angry))"},
        ReadRow{"UnknownEnumNumber", R"({"mood": 7})", [](const DataNode& d) { d["mood"].as<Mood>(); },
                R"(data/x.json:1:10: object "Thing", field mood: unknown value 7 (one of Calm, Angry))"},
        ReadRow{"KnownEnumNumber", R"({"mood": 1})", [](const DataNode& d) { EXPECT_EQ(d["mood"].as<Mood>(), Mood::Angry); }, ""},
        ReadRow{"MissingFieldPointsAtItsObject", "{\n  \"a\": {\"b\": 1}}", [](const DataNode& d) { d["a"].require("c"); },
                R"(data/x.json:2:8: object "Thing", field a.c: is missing)"},
        ReadRow{"ListElement", R"({"list": [1, "two"]})", [](const DataNode& d) { d["list"][1].asInt(); },
                R"(data/x.json:1:14: object "Thing", field list[1]: expected an integer, got "two")"},
        ReadRow{"UnknownFieldNamesTheNearest", R"({"moveType": 1})", [](const DataNode& d) { d.allowOnly(kKnown); },
                R"(data/x.json:1:14: object "Thing", field moveType: unknown field (did you mean "moveTypes"?))"},
        ReadRow{"UnknownFieldFarFromAll", R"({"colour": 1})", [](const DataNode& d) { d.allowOnly(kKnown); },
                R"(data/x.json:1:12: object "Thing", field colour: unknown field)"},
        ReadRow{"ColourText", R"({"c": "#12"})", [](const DataNode& d) { d["c"].asColor(); },
                R"(data/x.json:1:7: object "Thing", field c: expected #RRGGBB or #RRGGBBAA, got "#12")"},
        ReadRow{"FloatPastItsRangeInAVector", R"({"position": [0, 1e39]})", [](const DataNode& d) { d["position"].asVec2(); },
                R"(data/x.json:1:18: object "Thing", field position[1]: number 1e+39 is out of range)"},
        ReadRow{"NumberPastADouble", "{\"count\": \"5E555\",\n  \"n\": 5E555}", [](const DataNode&) {},
                "data/x.json:2:8: number 5E555 is out of range"},
        ReadRow{"NestingPastTheLimit", kDeep.c_str(), [](const DataNode&) {}, "data/x.json:1:257: nested deeper than 256 levels"},
        ReadRow{"NamedNodeRestartsTheField", R"({"children": [{"name": "Pin", "x": true}]})",
                [](const DataNode& d) { d["children"][0].named("Pin")["x"].asFloat(); },
                R"(data/x.json:1:36: object "Pin", field x: expected a number, got true)"}),
    RowName);

TEST(DataReader, SyntaxErrorsGiveLineAndColumn) {
  try {
    DataNode::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", "data/s.json");
    // Without this an accepted document would pass the test unseen, since the checks sit in the
    // catch block.
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    // rfind from position 0 is a prefix test: file, line and column are fixed, the rest of the
    // text is open. The parser trips over the 2 at column 7, where a colon should stand.
    EXPECT_EQ(std::string(e.what()).rfind("data/s.json:3:7: parse error", 0), 0u) << e.what();
    EXPECT_EQ(e.place().line, 3);
  }
}

// A missing underscore or a different case still finds the name; "gravity" is too far from all
// three and gives an empty result.
TEST(DataReader, NearestNameIsCaseBlindAndOnlyWhenClose) {
  const std::vector<std::string_view> known = {"_moveType", "moveSpeed", "key"};
  EXPECT_EQ(engine::nearestName("moveType", known), "_moveType");
  EXPECT_EQ(engine::nearestName("movespeed", known), "moveSpeed");
  EXPECT_EQ(engine::nearestName("gravity", known), "");
}

// Templates name the object a fault sits in, not its place in the child list.
class TemplateMessages : public testing_support::EngineTest {};

TEST_F(TemplateMessages, NameTheObjectNotItsIndex) {
  try {
    templateFrom(R"({"name": "Root", "children": [{"name": "A"}, {"name": "B",
      "components": [{"type": "NoSuchComponent", "bad": 1}]},
      {"name": "Pin", "rotation": "left"}]})");
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    std::string m = e.what();
    EXPECT_EQ(m.find("/children/"), std::string::npos) << m;
    EXPECT_EQ(m.rfind("inline.json:2:", 0), 0u) << m;
    EXPECT_NE(m.find("object \"B\""), std::string::npos) << m;
  }
  try {
    templateFrom(R"({"name": "Root", "children": [{"name": "A"}, {"name": "Pin", "rotation": "left"}]})");
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    // Here Pin is the only fault, so the full message can be compared; "left" starts at column 74.
    EXPECT_EQ(std::string(e.what()), R"(inline.json:1:74: object "Pin", field rotation: expected a number, got "left")");
  }
}

}  // namespace
