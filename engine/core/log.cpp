/*
 * Filters lines by an atomic level, then writes them under one mutex to the sink, or to stderr
 * without one, and to the log file if open. setFile and setSink take the same mutex, so a target
 * cannot change in the middle of a line.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Info};
std::mutex g_mutex;
std::ofstream g_file;
std::function<void(LogLevel, std::string_view)> g_sink;

const char* tag(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "";
  }
}

}  // namespace

void setLevel(LogLevel l) { g_level = l; }
LogLevel level() { return g_level; }

void setFile(const std::filesystem::path& file) {
  std::lock_guard lock(g_mutex);
  g_file.close();
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // If the folders or the file cannot be created, the stream stays closed and write() skips it.
  g_file.open(file, std::ios::app);
}

void setSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

void write(LogLevel l, std::string_view text) {
  if (l < g_level || l == LogLevel::Off) return;
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    // Runs with the non-recursive mutex held, so a sink must not log or call setSink or setFile.
    g_sink(l, text);
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", tag(l), static_cast<int>(text.size()), text.data());
  }
  if (g_file.is_open()) {
    g_file << '[' << tag(l) << "] " << text << '\n';
    g_file.flush();
  }
}

}  // namespace engine::log
