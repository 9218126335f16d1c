#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/console.h"

// This file builds without ENABLE_LOG, like the game: the console writes nothing.
TEST(ConsoleTest, CompiledOutWithoutTheSymbol) {
  std::vector<std::string> lines;
  engine::log::setSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  Plimb::Common::Console::Log("Net", "got {0}", 3);
  Plimb::Common::Console::Error("Net", std::string("down"));
  Plimb::Common::Console::Exception("Net", std::runtime_error("boom"));
  engine::log::setSink(nullptr);
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(Plimb::Common::kConsoleEnabled);
}
