/*
 * Sends three messages through a capturing sink and checks the level and exact text of each. The
 * symbol must be defined before the console header is included to take effect there.
 */
#define ENABLE_LOG
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/console.h"

// Built with ENABLE_LOG: the header in the level's colour, then the message.
TEST(ConsoleTest, WritesTaggedLinesWithTheSymbol) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  // The text arrives as a view, so each line is copied into a string.
  engine::log::setSink([&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  engine::LogLevel before = engine::log::level();
  engine::log::setLevel(engine::LogLevel::Debug);
  Plimb::Common::Console::Log("Net", "got {0} of {1}", 3, 4);
  Plimb::Common::Console::Warning("Net", 2.5);
  Plimb::Common::Console::Exception("Net", std::runtime_error("boom"));
  // Sink and level are global: both are reset before the fatal size check, which could leave the
  // test early with the sink still pointing at a local vector.
  engine::log::setLevel(before);
  engine::log::setSink(nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, engine::LogLevel::Info);
  EXPECT_EQ(lines[0].second, "<color=#64E8FF[</color> Net <color=#64E8FF]</color> got 3 of 4");
  EXPECT_EQ(lines[1].first, engine::LogLevel::Warning);
  EXPECT_EQ(lines[1].second, "<color=#FFD364[</color> Net <color=#FFD364]</color> 2.5");
  EXPECT_EQ(lines[2].first, engine::LogLevel::Error);
  EXPECT_EQ(lines[2].second, "<color=#FF6471[</color> Net <color=#FF6471]</color> boom");
}
