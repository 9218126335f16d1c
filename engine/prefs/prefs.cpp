#include "engine/prefs/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<PreferenceStore> g_store;  // guarded by g_mutex

// Held for the length of one call, so install() on another thread cannot free it mid-call.
std::shared_ptr<PreferenceStore> current() {
  std::lock_guard lock(g_mutex);
  if (!g_store) g_store = PreferenceStore::openInMemory();
  return g_store;
}

const char* nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

std::filesystem::path homeDirectory() {
  if (const char* home = nonEmptyEnv("HOME")) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

void Prefs::install(std::unique_ptr<PreferenceStore> store) {
  std::shared_ptr<PreferenceStore> old;
  {
    std::lock_guard lock(g_mutex);
    old = std::exchange(g_store, std::move(store));
  }
  // `old` closes here, outside the lock.
}

PreferenceStore& Prefs::store() { return *current(); }

Prefs::Batch::Batch() : store_(current()), batch_(*store_) {}

std::int32_t Prefs::getInt(std::string_view key, std::int32_t defaultValue) {
  return current()->getInt(key, defaultValue);
}
bool Prefs::setInt(std::string_view key, std::int32_t value) { return current()->setInt(key, value); }

float Prefs::getFloat(std::string_view key, float defaultValue) { return current()->getFloat(key, defaultValue); }
bool Prefs::setFloat(std::string_view key, float value) { return current()->setFloat(key, value); }

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
  return current()->getString(key, defaultValue);
}
bool Prefs::setString(std::string_view key, std::string_view value) { return current()->setString(key, value); }

std::filesystem::path Prefs::defaultDirectory() {
  if (const char* dir = nonEmptyEnv("VELGARD_PROFILE_DIR")) return dir;
  // The XDG base-directory rules ignore a relative $XDG_DATA_HOME.
  if (const char* data = nonEmptyEnv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data) / "velgard";
  }
  const std::filesystem::path home = homeDirectory();
  // Without any home, keep the profile beside the working directory rather than at the root.
  return (home.empty() ? std::filesystem::path(".local/share") : home / ".local/share") / "velgard";
}

}  // namespace engine
