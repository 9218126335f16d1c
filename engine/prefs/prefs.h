#pragma once
// The process-wide preference store that game code reads and writes its profile through. The
// executable installs the store it opened; until then (tests, tools) a fresh in-memory store is
// used, made on first use, so nothing written before install() reaches the disk.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"

namespace engine {

class Prefs {
 public:
  // Replaces the store; nullptr drops it, and the next use makes a fresh in-memory one. Install
  // before other threads use Prefs: a reference from store() dies with the store it names.
  static void install(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& store();

  // Forward to store(); setters return false when the write failed (already logged).
  static std::int32_t getInt(std::string_view key, std::int32_t defaultValue);
  static bool setInt(std::string_view key, std::int32_t value);
  static float getFloat(std::string_view key, float defaultValue);
  static bool setFloat(std::string_view key, float value);
  static std::string getString(std::string_view key, std::string_view defaultValue);
  static bool setString(std::string_view key, std::string_view value);

  // A batch (PreferenceStore::Batch) on the installed store, which it keeps open until it ends.
  class Batch {
   public:
    Batch();
    bool commit() { return batch_.commit(); }

   private:
    std::shared_ptr<PreferenceStore> store_;
    PreferenceStore::Batch batch_;
  };

  // Where the profile lives when no --profile-dir is given: $VELGARD_PROFILE_DIR, else
  // $XDG_DATA_HOME/velgard, else ~/.local/share/velgard.
  static std::filesystem::path defaultDirectory();
};

}  // namespace engine
