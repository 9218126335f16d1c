#pragma once
// A scratch profile directory per test and the log lines written while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace velgard_test {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([this](engine::LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
  }
  void TearDown() override { engine::log::setSink(nullptr); }

  int logged(engine::LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level && line.text.find(needle) != std::string::npos;
    return n;
  }

  std::vector<std::filesystem::path> filesStartingWith(std::string_view prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    }
    return out;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  testing_support::TempDir temp_;
  const std::filesystem::path dir_ = temp_.path();
  std::vector<Line> lines_;
};

}  // namespace velgard_test
