#pragma once
// Small helpers shared by the fuzz harnesses.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/log.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Logging every refused input would drown the fuzzer's own output.
inline void quietLog() {
  static const bool once = [] {
    engine::log::setSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

// A scratch folder of this process, emptied for each input and removed at exit.
inline const std::filesystem::path& scratchDir() {
  struct Scratch {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velgard-fuzz-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(scratch.dir, ec)) std::filesystem::remove_all(e.path(), ec);
  return scratch.dir;
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
