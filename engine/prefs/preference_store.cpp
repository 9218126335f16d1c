#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Stored in the file header so another program's database is recognised and not written into.
constexpr int kApplicationId = 0x56454c47;  // "VELG"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr std::string_view kLastGoodSuffix = ".lastgood";

// Type tags of the `type` column.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// Floats are kept as their IEEE-754 bit pattern in `ivalue`: SQLite turns a NaN REAL into NULL and
// may store -0.0 as the integer 0, so a REAL column would not give back every float.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " ivalue INTEGER,"
    " svalue TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, ivalue, svalue FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue,"
    " svalue = excluded.svalue";

const char* typeName(ValueType t) {
  switch (t) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "?";
}

// How an attempt to open the file ended.
enum class OpenResult {
  Ok,
  Unusable,  // the file is not a store we can use: move it aside and start fresh
  Failed,    // could not get at the file (permissions, lock, I/O): leave it alone
};

struct Attempt {
  OpenResult result = OpenResult::Ok;
  std::string reason;
};

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// data() of an empty view may be null, which SQLite would bind as NULL rather than "".
const char* bytes(std::string_view v) { return v.empty() ? "" : v.data(); }

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

// One stored row, as read back for a restore.
struct Row {
  int type = 0;
  bool hasInt = false;
  std::int64_t ivalue = 0;
  std::string svalue;
};
using Rows = std::map<std::string, Row>;

// Reads the rows a statement answers until it ends or hits damage.
void collectRows(sqlite3* db, const char* sql, Rows& out) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* key = sqlite3_column_text(stmt, 0);
      const int type = sqlite3_column_int(stmt, 1);
      if (key == nullptr || type < static_cast<int>(ValueType::Int) || type > static_cast<int>(ValueType::String)) continue;
      Row r;
      r.type = type;
      r.hasInt = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER;
      r.ivalue = sqlite3_column_int64(stmt, 2);
      if (const void* b = sqlite3_column_blob(stmt, 3))
        r.svalue.assign(static_cast<const char*>(b), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)));
      out.emplace(reinterpret_cast<const char*>(key), std::move(r));
    }
  }
  sqlite3_finalize(stmt);
}

// Every row still readable in a store file that may be damaged: a scan from each end of the
// key order stops at the first damaged page, so reading both ways keeps the rows on either side.
// The file is read from a scratch copy (with its -wal): opening it in place could recover the
// log into it or write its -shm, and the damaged file is kept exactly as found.
Rows readableRows(const std::filesystem::path& file, const std::filesystem::path& scratch) {
  Rows rows;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return rows;
  auto dropScratch = [&] {
    for (std::string_view companion : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(withSuffix(scratch, companion), ec);
  };
  dropScratch();
  std::filesystem::copy_file(file, scratch, ec);
  if (!ec && std::filesystem::exists(withSuffix(file, "-wal"), ec))
    std::filesystem::copy_file(withSuffix(file, "-wal"), withSuffix(scratch, "-wal"), ec);
  sqlite3* db = nullptr;
  if (!ec && sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    collectRows(db, "SELECT key, type, ivalue, svalue FROM prefs ORDER BY key ASC", rows);
    collectRows(db, "SELECT key, type, ivalue, svalue FROM prefs ORDER BY key DESC", rows);
  }
  sqlite3_close_v2(db);
  dropScratch();
  return rows;
}

}  // namespace

struct PreferenceStore::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Recursive: a batch holds it from its start to its end while its own sets take it again.
  mutable std::recursive_mutex mutex;
  int batchDepth = 0;
  bool batchBegun = false;  // the outermost batch opened a transaction
  mutable std::set<std::string, std::less<>> reportedKeys;  // keys already warned about
  std::string recoveryNotice;

  ~Impl() { close(); }

  void close() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    select = upsert = nullptr;
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string where() const { return file.empty() ? std::string("memory") : file.string(); }
  std::string lastError() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

  Attempt fail(int rc, std::string what) const {
    return {isCorruption(rc) ? OpenResult::Unusable : OpenResult::Failed, what + ": " + lastError()};
  }

  // Runs a statement that answers one value (a pragma, a count); `answer` gets its first column.
  int queryOne(const char* sql, std::string* answer = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        if (answer != nullptr) {
          const auto* text = sqlite3_column_text(stmt, 0);
          *answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
  }

  Attempt connect(const std::filesystem::path& target, bool inMemory) {
    if (!inMemory) {
      // Judge a foreign file before SQLite opens it: opening would already recover (and so
      // rewrite) a -wal or -shm lying next to it.
      Attempt header = checkHeader(target);
      if (header.result != OpenResult::Ok) return header;
    }
    const std::string name = inMemory ? ":memory:" : target.string();
    // NOMUTEX: `mutex` already serialises every use of the connection.
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed every check, closing must not checkpoint the log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Read-only checks first, so a file that fails them is moved aside exactly as found.
    if (!inMemory) {
      std::string check;
      if ((rc = queryOne("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "integrity check failed");
      if (check != "ok") return {OpenResult::Unusable, "integrity check: " + check};
    }
    std::string appId;
    if ((rc = queryOne("PRAGMA application_id", &appId)) != SQLITE_OK) return fail(rc, "cannot read the header");
    if (appId != "0" && appId != std::to_string(kApplicationId)) {
      return {OpenResult::Unusable, "belongs to another application (id " + appId + ")"};
    }
    std::string tables;  // "<tables>,<prefs tables>"
    rc = queryOne("SELECT count(*) || ',' || count(name = 'prefs' OR NULL) FROM sqlite_master WHERE type = 'table'",
                  &tables);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
    const bool hasTable = tables.ends_with(",1");
    if (!hasTable && tables != "0,0") return {OpenResult::Unusable, "holds other tables but no preferences"};
    if (hasTable) {
      // A table of that name with other columns fails to prepare: not our store.
      if (Attempt a = prepare(); a.result != OpenResult::Ok) return a;
    }

    if (!inMemory) {
      std::string mode;
      if ((rc = queryOne("PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) {
        return fail(rc, "cannot set the journal mode");
      }
      if (mode != "wal") {
        log::warn("prefs: {} does not support WAL (journal mode {}); writes stay durable but slower",
                  target.string(), mode);
      }
      // FULL syncs the log on every commit, so an acknowledged set survives power loss too.
      if ((rc = queryOne("PRAGMA synchronous = FULL")) != SQLITE_OK) return fail(rc, "cannot set synchronous");
    }
    if (!hasTable) {
      if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot create the table");
      }
      if (Attempt a = prepare(); a.result != OpenResult::Ok) return a;
    }
    if (appId == "0") {
      const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
      if ((rc = sqlite3_exec(db, stamp.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot write the header");
      }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
  }

  Attempt prepare() {
    int rc = sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK) return {};
    if ((rc & 0xff) == SQLITE_ERROR) return {OpenResult::Unusable, "unexpected table layout: " + lastError()};
    return fail(rc, "cannot prepare statements");
  }

  // An absent or empty file is a new store; anything else must start with the SQLite magic.
  static Attempt checkHeader(const std::filesystem::path& target) {
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return {OpenResult::Failed, "not a regular file"};
    if (std::filesystem::file_size(target, ec) == 0 && !ec) return {};
    std::ifstream in(target, std::ios::binary);
    if (!in) return {OpenResult::Failed, "cannot read the file"};
    char magic[16] = {};
    in.read(magic, sizeof magic);
    if (in.gcount() != sizeof magic || std::memcmp(magic, "SQLite format 3", sizeof magic) != 0) {
      return {OpenResult::Unusable, "not an SQLite file"};
    }
    return {};
  }

  // Renames the file and its -wal/-shm companions to <file>.corrupt-<stamp>[.n]. False when any
  // rename failed, in which case the caller must not create a new file over the old one.
  bool moveAside(std::filesystem::path& movedTo) const {
    const std::string stamp = utcStamp();
    std::error_code ec;
    for (int n = 0;; ++n) {
      movedTo = withSuffix(file, ".corrupt-" + stamp + (n == 0 ? "" : "." + std::to_string(n)));
      if (!std::filesystem::exists(movedTo, ec) && !std::filesystem::exists(withSuffix(movedTo, "-wal"), ec)) break;
    }
    bool ok = true;
    for (std::string_view companion : {"", "-wal", "-shm"}) {
      const auto from = withSuffix(file, companion);
      if (!std::filesystem::exists(from, ec)) continue;
      std::filesystem::rename(from, withSuffix(movedTo, companion), ec);
      if (ec) {
        log::error("prefs: cannot move {} aside: {}", from.string(), ec.message());
        ok = false;
      }
    }
    return ok;
  }

  // Copies the open store to <file>.lastgood with SQLite's online backup, through a temporary
  // file renamed over the old copy, so a crash mid-copy leaves the previous copy whole.
  bool saveLastGood() const {
    if (db == nullptr || file.empty()) return false;
    const auto target = withSuffix(file, kLastGoodSuffix);
    const auto tmp = withSuffix(target, ".tmp");
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_backup* b = sqlite3_backup_init(dst, "main", db, "main");
      if (b != nullptr) {
        rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = sqlite3_errcode(dst);
      } else {
        rc = sqlite3_errcode(dst);
      }
    }
    sqlite3_close_v2(dst);
    if (rc == SQLITE_OK) std::filesystem::rename(tmp, target, ec);
    if (rc != SQLITE_OK || ec) {
      log::warn("prefs: cannot keep a last good copy of {}: {}", file.string(),
                rc != SQLITE_OK ? sqlite3_errstr(rc) : ec.message());
      std::filesystem::remove(tmp, ec);
      return false;
    }
    return true;
  }

  // Refills a fresh store from the damaged file (moved to `damaged`) and the last good copy: the
  // damaged file's readable rows are newer, the copy fills in what its damaged pages held.
  void restore(const std::filesystem::path& damaged) {
    const auto scratch = withSuffix(file, ".salvage");
    Rows fromDamaged = readableRows(damaged, scratch);
    Rows merged = readableRows(withSuffix(file, kLastGoodSuffix), scratch);
    const std::size_t fromCopy = merged.size();
    for (auto& [k, r] : fromDamaged) merged[k] = r;
    std::size_t written = 0;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [k, r] : merged) {
      sqlite3_bind_text64(upsert, 1, bytes(k), k.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_int(upsert, 2, r.type);
      if (r.hasInt)
        sqlite3_bind_int64(upsert, 3, r.ivalue);
      else
        sqlite3_bind_null(upsert, 3);
      if (r.type == static_cast<int>(ValueType::String))
        sqlite3_bind_text64(upsert, 4, bytes(r.svalue), r.svalue.size(), SQLITE_STATIC, SQLITE_UTF8);
      else
        sqlite3_bind_null(upsert, 4);
      written += sqlite3_step(upsert) == SQLITE_DONE;
      sqlite3_reset(upsert);
      sqlite3_clear_bindings(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      written = 0;
    }
    if (written == 0) {
      recoveryNotice = "Your saved progress was damaged and could not be recovered; a new profile was started.";
    } else {
      recoveryNotice = "Your saved progress was damaged; " + std::to_string(written) +
                       " saved values were restored (" + std::to_string(fromDamaged.size()) + " read from the damaged file, " +
                       std::to_string(fromCopy) + " kept in the last good copy).";
    }
    log::warn("prefs: {}", recoveryNotice);
  }

  void reportOnce(std::string_view key, std::string_view problem) const {
    if (reportedKeys.insert(std::string(key)).second) {
      log::warn("prefs: key '{}' in {}: {}; using the default", key, where(), problem);
    }
  }

  // Looks the key up; on a row of the wanted type calls read(stmt) for the value.
  template <class T, class Read>
  T get(std::string_view key, ValueType wanted, T fallback, Read read) const {
    std::lock_guard lock(mutex);
    if (select == nullptr) return fallback;
    T out = std::move(fallback);
    sqlite3_bind_text64(select, 1, bytes(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
      const auto stored = static_cast<ValueType>(sqlite3_column_int(select, 0));
      if (stored != wanted) {
        reportOnce(key, std::string("stored as ") + typeName(stored) + ", read as " + typeName(wanted));
      } else if (!read(select, out)) {
        reportOnce(key, std::string("malformed ") + typeName(wanted) + " value");
      }
    } else if (rc != SQLITE_DONE) {
      log::error("prefs: cannot read key '{}' from {}: {}", key, where(), lastError());
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return out;
  }

  bool set(std::string_view key, ValueType type, std::int64_t ivalue, const std::string_view* svalue) {
    std::lock_guard lock(mutex);
    if (upsert == nullptr) return false;
    sqlite3_bind_text64(upsert, 1, bytes(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, static_cast<int>(type));
    if (svalue != nullptr) {
      sqlite3_bind_null(upsert, 3);
      sqlite3_bind_text64(upsert, 4, bytes(*svalue), svalue->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      sqlite3_bind_int64(upsert, 3, ivalue);
      sqlite3_bind_null(upsert, 4);
    }
    // Outside a batch the statement is its own transaction, committed (and synced) before step returns.
    const int rc = sqlite3_step(upsert);
    if (rc != SQLITE_DONE) log::error("prefs: cannot store key '{}' in {}: {}", key, where(), lastError());
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
  }
};

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
  Impl& impl = *store_.impl_;
  impl.mutex.lock();
  if (impl.batchDepth++ > 0 || impl.db == nullptr) return;
  // IMMEDIATE takes the write lock now, so no set inside can fail for want of it.
  impl.batchBegun = sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!impl.batchBegun) log::warn("prefs: cannot group sets in {}: {}; each is saved on its own", impl.where(), impl.lastError());
}

PreferenceStore::Batch::~Batch() { commit(); }

bool PreferenceStore::Batch::commit() {
  if (!open_) return committed_;
  open_ = false;
  Impl& impl = *store_.impl_;
  if (--impl.batchDepth == 0 && impl.batchBegun) {
    impl.batchBegun = false;
    if (sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      log::error("prefs: cannot save a group of sets in {}: {}", impl.where(), impl.lastError());
      sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
      committed_ = false;
    }
  }
  impl.mutex.unlock();
  return committed_;
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::openInMemory() {
  auto impl = std::make_unique<Impl>();
  const Attempt attempt = impl->connect({}, true);
  if (attempt.result != OpenResult::Ok) {
    // Only allocation failure gets here; a store that drops writes still keeps the game running.
    log::error("prefs: cannot create an in-memory store: {}", attempt.reason);
    impl->close();
  }
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dir) {
  if (dir.empty()) throw ArgumentError("Preference directory must not be empty.", "dir");
  auto impl = std::make_unique<Impl>();
  impl->file = dir / kFileName;

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  Attempt attempt = ec ? Attempt{OpenResult::Failed, "cannot create the directory: " + ec.message()}
                       : impl->connect(impl->file, false);
  if (attempt.result == OpenResult::Unusable) {
    impl->close();
    std::filesystem::path movedTo;
    if (impl->moveAside(movedTo)) {
      log::warn("prefs: {} is not a usable preference store ({}); moved it to {} and started a fresh store",
                impl->file.string(), attempt.reason, movedTo.string());
      attempt = impl->connect(impl->file, false);
      if (attempt.result == OpenResult::Ok) impl->restore(movedTo);
    } else {
      attempt.result = OpenResult::Failed;
    }
  }
  if (attempt.result != OpenResult::Ok) {
    log::error("prefs: cannot use {} ({}); preferences are kept in memory for this run only",
               impl->file.string(), attempt.reason);
    return openInMemory();
  }
  // The store passed its checks (or was just refilled): it becomes the copy to restore from.
  impl->saveLastGood();
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

bool PreferenceStore::saveLastGood() {
  std::lock_guard lock(impl_->mutex);
  return impl_->saveLastGood();
}

const std::string& PreferenceStore::recoveryNotice() const { return impl_->recoveryNotice; }

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return impl_->get(key, ValueType::Int, defaultValue, [](sqlite3_stmt* s, std::int32_t& out) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  });
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  return impl_->get(key, ValueType::Float, defaultValue, [](sqlite3_stmt* s, float& out) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    return true;
  });
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  return impl_->get(key, ValueType::String, std::string(defaultValue), [](sqlite3_stmt* s, std::string& out) {
    const int type = sqlite3_column_type(s, 2);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    // The blob accessor hands back TEXT bytes unconverted, NULs included; null for zero length.
    const void* data = sqlite3_column_blob(s, 2);
    const int size = sqlite3_column_bytes(s, 2);
    out.assign(data != nullptr ? static_cast<const char*>(data) : "", static_cast<std::size_t>(size));
    return true;
  });
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  return impl_->set(key, ValueType::Int, value, nullptr);
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
  return impl_->set(key, ValueType::Float, std::bit_cast<std::uint32_t>(value), nullptr);
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  return impl_->set(key, ValueType::String, 0, &value);
}

bool PreferenceStore::persistent() const { return !impl_->file.empty() && impl_->db != nullptr; }

const std::filesystem::path& PreferenceStore::file() const { return impl_->file; }

}  // namespace engine
