#pragma once
// The key/value preference store that holds the player's profile: 32-bit integers, 32-bit floats
// and strings by key, one SQLite file per profile. Every set is its own durable transaction, so a
// value is on disk once the setter returns true, unless a Batch groups several. Thread-safe.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  // Opens or creates <dir>/prefs.sqlite3, creating dir if needed. A file that is not a usable
  // store (not SQLite, failing its integrity check, another program's tables) is moved aside to
  // prefs.sqlite3.corrupt-<UTC time> with its -wal and -shm and a fresh store is started. If the
  // file cannot be opened at all (no permission, locked, disk error) it is left alone and the
  // returned store keeps values in memory only (persistent() is false); both cases are logged.
  // A fresh store started in place of an unusable one is refilled with every row still readable
  // in the damaged file and, for the rest, the rows of the last good copy (<file>.lastgood, taken
  // with SQLite's backup each time a store opens cleanly); recoveryNotice() then says so.
  // Throws ArgumentError for an empty dir.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir);
  // A store that keeps values for its own lifetime only.
  static std::unique_ptr<PreferenceStore> openInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key never written, or written as another type, reads as the caller's default.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
  float getFloat(std::string_view key, float defaultValue) const;
  std::string getString(std::string_view key, std::string_view defaultValue) const;

  // Writing replaces the key's value and type. False (and logged) when the write failed.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  // Makes the sets of this thread, from its making until it ends, one durable transaction: after a
  // crash the store holds all of them or none. Inside a batch a set returning true is only staged;
  // commit() (or the end of the batch) says whether they reached the disk. Other threads' calls
  // wait until the batch ends. Batches nest: the outermost one commits.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch; false (and logged) when its sets did not reach the disk. Once only: later
    // calls answer the first one's result.
    bool commit();

   private:
    PreferenceStore& store_;
    bool open_ = true;
    bool committed_ = true;
  };

  // Copies the store to its last good copy now (done on every clean open). False when it failed.
  bool saveLastGood();
  // What the player should be told about a damaged store that was restored or started afresh;
  // empty when the store opened as it was.
  const std::string& recoveryNotice() const;

  bool persistent() const;
  // The store file; empty for an in-memory store.
  const std::filesystem::path& file() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
