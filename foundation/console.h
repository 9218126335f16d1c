#pragma once
// Plimb.Common.Console: tagged log lines. Every operation exists only in builds that define
// ENABLE_LOG; elsewhere the calls compile to nothing (the game's build defines it nowhere). The
// two variants live in different inline namespaces so translation units built either way link
// together without clashing.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace Plimb::Common {

struct ConsoleText {
  // The name of the build symbol (the symbol itself is a macro and cannot also be a constant).
  static constexpr std::string_view ENABLE_LOG_SYMBOL = "ENABLE_LOG";
  static constexpr std::string_view FORMAT_HEADER = "<color={0}[</color> {1} <color={0}]</color> ";
  static constexpr std::string_view InfoColor = "#64E8FF";
  static constexpr std::string_view WarningColor = "#FFD364";
  static constexpr std::string_view ErrorColor = "#FF6471";
  static std::string header(std::string_view color, std::string_view header) {
    return engine::format(FORMAT_HEADER, color, header);
  }
};

#ifdef ENABLE_LOG
inline namespace console_enabled {
inline constexpr bool kConsoleEnabled = true;
#else
inline namespace console_disabled {
inline constexpr bool kConsoleEnabled = false;
#endif

class Console : public ConsoleText {
 public:
  // format's {0}, {1}, ... take args.
  template <class A0, class... A>
  static void Log(std::string_view header, std::string_view format, const A0& arg0, const A&... args) {
    write(engine::LogLevel::Info, InfoColor, header, format, arg0, args...);
  }
  template <class A0, class... A>
  static void Warning(std::string_view header, std::string_view format, const A0& arg0, const A&... args) {
    write(engine::LogLevel::Warning, WarningColor, header, format, arg0, args...);
  }
  template <class A0, class... A>
  static void Error(std::string_view header, std::string_view format, const A0& arg0, const A&... args) {
    write(engine::LogLevel::Error, ErrorColor, header, format, arg0, args...);
  }
  template <class M>
  static void Log(std::string_view header, const M& message) {
    writeText(engine::LogLevel::Info, InfoColor, header, message);
  }
  template <class M>
  static void Warning(std::string_view header, const M& message) {
    writeText(engine::LogLevel::Warning, WarningColor, header, message);
  }
  template <class M>
  static void Error(std::string_view header, const M& message) {
    writeText(engine::LogLevel::Error, ErrorColor, header, message);
  }
  // The header in the error colour followed by the error's message, at error level.
  static void Exception(std::string_view header, const std::exception& e) {
    if constexpr (kConsoleEnabled) engine::log::write(engine::LogLevel::Error, ConsoleText::header(ErrorColor, header) + e.what());
  }

 private:
  template <class... A>
  static void write(engine::LogLevel level, std::string_view color, std::string_view header, std::string_view format,
                    const A&... args) {
    if constexpr (kConsoleEnabled)
      if (engine::log::level() <= level)
        engine::log::write(level, ConsoleText::header(color, header) + engine::format(format, args...));
  }
  template <class M>
  static void writeText(engine::LogLevel level, std::string_view color, std::string_view header, const M& message) {
    if constexpr (kConsoleEnabled)
      if (engine::log::level() <= level)
        engine::log::write(level, ConsoleText::header(color, header) + engine::toText(message));
  }
};

}  // namespace console_enabled / console_disabled
}  // namespace Plimb::Common
