#pragma once
// Levelled logging to stderr and, once a file is set, to a log file. Thread-safe.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/strings.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

void setLevel(LogLevel level);
LogLevel level();
// Also append every line to this file (created with its folders); empty path stops file output.
void setFile(const std::filesystem::path& file);
// Replaces stderr output (tests capture lines); nullptr restores stderr.
void setSink(std::function<void(LogLevel, std::string_view)> sink);
void write(LogLevel level, std::string_view text);

template <class... A>
void debug(std::string_view f, const A&... a) {
  if (level() <= LogLevel::Debug) write(LogLevel::Debug, engine::format(f, a...));
}
template <class... A>
void info(std::string_view f, const A&... a) {
  if (level() <= LogLevel::Info) write(LogLevel::Info, engine::format(f, a...));
}
template <class... A>
void warn(std::string_view f, const A&... a) {
  if (level() <= LogLevel::Warning) write(LogLevel::Warning, engine::format(f, a...));
}
template <class... A>
void error(std::string_view f, const A&... a) {
  if (level() <= LogLevel::Error) write(LogLevel::Error, engine::format(f, a...));
}

}  // namespace log
}  // namespace engine
