/*
 * Checks engine::format against a table of templates and the exact text each must give. A template
 * that cannot be filled comes back unchanged, as the last three rows show.
 */
#include "engine/core/strings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Gets its text only from operator<<, so the row "[{}]" with v = 4 proves that formatting falls
// back to streaming and gives "[S4]".
struct Streamed {
  int v;
};
std::ostream& operator<<(std::ostream& os, const Streamed& s) { return os << "S" << s.v; }

// Call sites use automatic and numbered arguments, and templates read from data must never throw.
TEST(Format, FormatsTheGamesTemplatesAndSurvivesBadOnes) {
  const std::string name = "Boss";
  struct Row {
    const char* what;
    std::string got, want;
  };
  const Row rows[] = {
      {"automatic", engine::format("{} of {}", 3, name), "3 of Boss"},
      {"numbered", engine::format("{0}_{1}", "cache_level_index", 7), "cache_level_index_7"},
      {"numbered twice", engine::format("{1}{0}{1}", 'a', "b"), "bab"},
      {"literal braces", engine::format(R"({{"x": {}}})", 1.5f), R"({"x": 1.5})"},
      {"bool", engine::format("{}", true), "true"},
      {"float", engine::format("{}", 0.1f), "0.1"},
      {"spec", engine::format("{:.2f}", 2.0), "2.00"},
      {"operator<<", engine::format("[{}]", Streamed{4}), "[S4]"},
      {"percent template", engine::format("Loading {0}%", 42L), "Loading 42%"},
      {"missing argument", engine::format("Level {1}", 3), "Level {1}"},
      {"unclosed brace", engine::format("Level {", 3), "Level {"},
      {"mixed numbering", engine::format("{} {0}", 3), "{} {0}"},
  };
  // Every row is compared, and the label tells which one differed.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

}  // namespace
