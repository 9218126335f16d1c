/*
 * Gives preference tests binary whole-file read and write helpers, plus a gtest base that can
 * count captured log lines and list files by name prefix. Its members live for one test, so the
 * directory and the capture start fresh each time.
 */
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
  // A file that could not be opened yields an empty string, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefsFixture : public ::testing::Test {
 protected:
  int logged(engine::LogLevel level, std::string_view needle) const { return log_.count(level, needle); }

  std::vector<std::filesystem::path> filesStartingWith(std::string_view prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    }
    return out;
  }

  testing_support::LogCapture log_;
  testing_support::TempDir temp_;
  // Reads temp_, so it must stay declared after it: members are initialised in declaration order.
  const std::filesystem::path dir_ = temp_.path();
};

}  // namespace velgard_test
