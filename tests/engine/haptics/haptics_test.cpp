/*
 * Checks the haptics service through what it records and logs rather than through a device. A
 * pattern can be played, replaced by a single fallback pulse, or only recorded because haptics are
 * off, and each outcome has its own line of text. The fixture installs a log sink that collects
 * messages, so tests can compare the record and the log together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class HapticsTest : public testing_support::EngineTest {
 protected:
  // Debug level is needed because pulses are logged there and Info would drop them. The sink
  // captures this fixture, so it must not outlive it.
  void SetUp() override {
    EngineTest::SetUp();
    log::setLevel(LogLevel::Debug);
    log::setSink([this](LogLevel level, std::string_view text) { logged.push_back({level, std::string(text)}); });
  }
  // The sink stays in place while the base tears down, so late messages still land in a live
  // vector. Only then are the global sink and level reset for other tests.
  void TearDown() override {
    EngineTest::TearDown();
    log::setSink(nullptr);
    log::setLevel(LogLevel::Info);
  }
  // Looks the service up on every call, so it stays correct after a test replaces engine_.
  Haptics& haptics() { return Haptics::of(eng()); }
  std::vector<std::pair<LogLevel, std::string>> logged;

  // The game's win pattern in its three forms.
  static HapticPattern winPattern() {
    // The steps add up to 0 + 40 + 80 + 40 = 160 ms, the length reported when the pattern plays.
    // Amplitudes need one value per timing, and the three rumble lists must match each other in
    // the same way.
    HapticPattern p;
    p.text = R"({"Pattern": []})";
    p.timings = {0, 40, 80, 40};
    p.amplitudes = {0, 255, 0, 160};
    p.rumbleTimings = {40, 80};
    p.rumbleLow = {0.8f, 0.2f};
    p.rumbleHigh = {0.4f, 0.1f};
    return p;
  }
};

TEST_F(HapticsTest, EveryPulseKindIsRecordedAndLoggedAtDebugLevel) {
  // Walks the enum's name table, so a pulse kind added there fails this test until its line is
  // listed below.
  for (auto& e : EnumNames<HapticPulse>::entries()) haptics().pulse(static_cast<HapticPulse>(e.value));
  std::vector<std::string> expected = {"pulse Selection", "pulse Success", "pulse Warning",
                                       "pulse Failure",   "pulse Light",   "pulse Medium",
                                       "pulse Heavy",     "pulse Rigid",   "pulse Soft"};
  EXPECT_EQ(haptics().lines(), expected);
  ASSERT_EQ(logged.size(), 9u);
  // Success is the second entry, and "with rumble" shows that rumble is on when the argument is
  // left out.
  EXPECT_EQ(logged[1], (std::pair<LogLevel, std::string>{LogLevel::Debug, "haptics: Success pulse (with rumble)"}));
}

TEST_F(HapticsTest, SwitchedOffRecordsButPlaysNothing) {
  haptics().setEnabled(false);
  // Emptied after switching off, so that only messages from here on are counted.
  logged.clear();
  haptics().pulse(HapticPulse::Failure, false);
  haptics().playPattern(winPattern(), HapticPulse::Light);
  haptics().setEnabled(true);
  haptics().pulse(HapticPulse::Soft);
  std::vector<std::string> expected = {"pulse Failure (off)", "pattern (off)", "pulse Soft"};
  EXPECT_EQ(haptics().lines(), expected);
  // The record keeps the rumble argument even though nothing was played.
  EXPECT_FALSE(haptics().calls()[0].rumble);
  EXPECT_EQ(logged.size(), 2u);  // "on" and the soft pulse
}

TEST_F(HapticsTest, PatternPlaysWhereSupportedElseItsFallback) {
  haptics().playPattern(winPattern(), HapticPulse::Light);  // desktop: no pattern support
  haptics().setSupportsPatterns(true);
  haptics().playPattern(winPattern(), HapticPulse::Light);
  std::vector<std::string> expected = {"pattern -> Light", "pattern 160 ms"};
  EXPECT_EQ(haptics().lines(), expected);
}

TEST_F(HapticsTest, MalformedPatternWarnsAndFallsBack) {
  haptics().setSupportsPatterns(true);
  // spoil breaks one thing in a good pattern. Lambdas without captures convert to plain function
  // pointers, which is all a row needs.
  struct Row {
    const char* what;
    void (*spoil)(HapticPattern&);
    const char* problem;
  };
  // Popping one of four amplitudes leaves "3 values for 4 steps", and a repeat of 4 is one past
  // the last step index, 3.
  std::vector<Row> rows = {
      {"no steps", [](HapticPattern& p) { p.timings.clear(); p.amplitudes.clear(); }, "timings: no steps"},
      {"short amplitudes", [](HapticPattern& p) { p.amplitudes.pop_back(); }, "amplitudes: 3 values for 4 steps"},
      {"loud", [](HapticPattern& p) { p.amplitudes[1] = 300; }, "amplitudes[1]: 300 is outside 0..255"},
      {"negative", [](HapticPattern& p) { p.timings[2] = -5; }, "timings[2]: -5 ms is negative"},
      {"repeat", [](HapticPattern& p) { p.repeat = 4; }, "repeat: 4 is not -1 or a step index"},
      {"rumble sizes", [](HapticPattern& p) { p.rumbleHigh.clear(); }, "rumble: 2 low and 0 high strengths for 2 steps"},
      {"rumble strength", [](HapticPattern& p) { p.rumbleLow[0] = 2; }, "rumble[0]: strengths must be within 0..1"},
  };
  for (auto& r : rows) {
    // A fresh pattern for every row, so one defect cannot hide the next.
    HapticPattern p = winPattern();
    r.spoil(p);
    EXPECT_EQ(p.problem(), r.problem) << r.what;
    // Both records are emptied, so the whole of lines() can be compared and logged[0] is this
    // row's warning.
    logged.clear();
    haptics().clearCalls();
    haptics().playPattern(p, HapticPulse::Medium);
    EXPECT_EQ(haptics().lines(), std::vector<std::string>{"pattern -> Medium"}) << r.what;
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0].first, LogLevel::Warning);
    EXPECT_NE(logged[0].second.find(r.problem), std::string::npos) << logged[0].second;
  }
  EXPECT_EQ(winPattern().problem(), "");
}

TEST_F(HapticsTest, EachEngineStartsSwitchedOnWithAnEmptyRecord) {
  haptics().setEnabled(false);
  haptics().pulse(HapticPulse::Heavy);
  // The old engine is destroyed before the new one is built, so the two never exist together. The
  // switch and the record must belong to the engine for the new one to start fresh.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  EXPECT_TRUE(haptics().enabled());
  EXPECT_TRUE(haptics().calls().empty());
}

}  // namespace
