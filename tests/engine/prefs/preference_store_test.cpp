#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <map>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

#include "engine/core/errors.h"
#include "engine/prefs/prefs_fixture.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using velgard_test::readFile;
using velgard_test::writeFile;
using Value = std::variant<std::int32_t, float, std::string>;

struct Row {
  std::string key;
  Value value;
};

std::vector<Row> valueTable() {
  using namespace std::string_literals;
  return {
      {"sound_state", std::int32_t{1}},
      {"int_min", std::numeric_limits<std::int32_t>::min()},
      {"int_max", std::numeric_limits<std::int32_t>::max()},
      {"int_minus_one", std::int32_t{-1}},
      {"win_progress", 0.1f},
      {"float_negative_zero", -0.0f},
      {"float_max", FLT_MAX},
      {"float_lowest", -FLT_MAX},
      {"float_smallest_normal", FLT_MIN},
      {"float_denormal", std::numeric_limits<float>::denorm_min()},
      {"float_infinity", std::numeric_limits<float>::infinity()},
      {"float_quiet_nan_payload", std::bit_cast<float>(std::uint32_t{0x7fc01234})},
      {"float_negative_nan", std::bit_cast<float>(std::uint32_t{0xffc00001})},
      {"user_name", "Ana"s},
      {"empty_string", ""s},
      {"chinese", "你好，世界！关卡已解锁"s},
      {"emoji_and_accents", "héros 🦸‍♀️ Ærø"s},
      {"embedded_nul", "before\0after"s},
      {"sql_text", "'); DROP TABLE prefs; --"s},
      {"savehero", R"([{"unlock":true},{"unlock":false}])"s},
      {"long_string", std::string(200000, 'x')},
      // Odd keys: the key is bound, never spliced into SQL.
      {"", std::int32_t{5}},
      {"key'; DELETE FROM prefs; --", std::int32_t{6}},
      {"钥匙", "值"s},
      {"IntroduceEnemyDragon", std::int32_t{1}},
  };
}

void write(PreferenceStore& store, const Row& row) {
  bool ok = std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) return store.setInt(row.key, v);
        if constexpr (std::is_same_v<T, float>) return store.setFloat(row.key, v);
        if constexpr (std::is_same_v<T, std::string>) return store.setString(row.key, v);
      },
      row.value);
  ASSERT_TRUE(ok) << row.key;
}

// Compares floats by bit pattern so -0.0 and NaN payloads count.
void expectStored(const PreferenceStore& store, const Row& row) {
  if (const auto* i = std::get_if<std::int32_t>(&row.value)) {
    EXPECT_EQ(store.getInt(row.key, *i == 77 ? 78 : 77), *i) << row.key;
  } else if (const auto* f = std::get_if<float>(&row.value)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(row.key, 77.0f)), std::bit_cast<std::uint32_t>(*f))
        << row.key;
  } else {
    EXPECT_EQ(store.getString(row.key, "<default>"), std::get<std::string>(row.value)) << row.key;
  }
}

class PreferenceStoreTest : public velgard_test::PrefsFixture {};

TEST_F(PreferenceStoreTest, EveryValueSurvivesReopen) {
  const auto rows = valueTable();
  {
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->file(), dir_ / "prefs.sqlite3");
    for (const auto& row : rows) write(*store, row);
    for (const auto& row : rows) expectStored(*store, row);
  }
  auto reopened = PreferenceStore::open(dir_);
  for (const auto& row : rows) expectStored(*reopened, row);
  EXPECT_TRUE(filesStartingWith("prefs.sqlite3.corrupt").empty());
  EXPECT_EQ(logged(LogLevel::Warning, ""), 0);
}

TEST_F(PreferenceStoreTest, InMemoryStoreFollowsTheSameRules) {
  auto store = PreferenceStore::openInMemory();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file().empty());
  for (const auto& row : valueTable()) write(*store, row);
  for (const auto& row : valueTable()) expectStored(*store, row);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// Each value written as one type and read as each type: only the written type gives it back.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesTheDefault) {
  enum Kind { None, Int, Float, String };
  auto store = PreferenceStore::open(dir_);
  for (Kind written : {None, Int, Float, String}) {
    const std::string key = "key" + std::to_string(written);
    if (written == Int) store->setInt(key, 3);
    if (written == Float) store->setFloat(key, 2.5f);
    if (written == String) store->setString(key, "text");
    SCOPED_TRACE(key);
    EXPECT_EQ(store->getInt(key, -9), written == Int ? 3 : -9);
    EXPECT_EQ(store->getFloat(key, -9.5f), written == Float ? 2.5f : -9.5f);
    EXPECT_EQ(store->getString(key, "fallback"), written == String ? "text" : "fallback");
  }
  // A mismatch is reported once per key, not on every read.
  EXPECT_EQ(store->getInt("key2", 0), 0);
  EXPECT_EQ(logged(LogLevel::Warning, "key 'key1'"), 1);
  EXPECT_EQ(logged(LogLevel::Warning, "key 'key2'"), 1);
  EXPECT_EQ(logged(LogLevel::Warning, "key 'key0'"), 0);
}

TEST_F(PreferenceStoreTest, LatestWriteDecidesValueAndType) {
  {
    auto store = PreferenceStore::open(dir_);
    store->setInt("k", 1);
    store->setInt("k", 2);
    store->setString("k", "now a string");
    store->setFloat("f", 1.0f);
    store->setInt("f", 7);
  }
  auto store = PreferenceStore::open(dir_);
  EXPECT_EQ(store->getString("k", ""), "now a string");
  EXPECT_EQ(store->getInt("k", -1), -1);
  EXPECT_EQ(store->getInt("f", -1), 7);
  EXPECT_EQ(store->getFloat("f", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, EmptyDirectoryIsAProgrammingError) {
  EXPECT_THROW(PreferenceStore::open(""), engine::ArgumentError);
}

// Ways a profile file can be damaged; each must be kept aside, byte for byte, never overwritten.
struct Damage {
  const char* name;
  const char* reason;  // how the store recognises it, as logged
  void (*make)(const std::filesystem::path& file);
};

void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

const Damage kDamages[] = {
    {"garbage", "not an SQLite file", [](const std::filesystem::path& f) {
       std::string bytes;
       for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
       velgard_test::writeFile(f, bytes);
     }},
    {"short_text", "not an SQLite file",
     [](const std::filesystem::path& f) { velgard_test::writeFile(f, "not a db"); }},
    {"garbage_with_wal_and_shm", "not an SQLite file", [](const std::filesystem::path& f) {
       velgard_test::writeFile(f, std::string(4096, '\x5a'));
       velgard_test::writeFile(f.string() + "-wal", "junk wal");
       velgard_test::writeFile(f.string() + "-shm", "junk shm");
     }},
    {"damaged_pages", "integrity check failed", [](const std::filesystem::path& f) {
       // A real store with several pages whose b-tree pages are then overwritten: the header still
       // says SQLite, only the integrity check finds the damage.
       {
         auto store = PreferenceStore::open(f.parent_path());
         for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
       }
       std::string bytes = velgard_test::readFile(f);
       ASSERT_GT(bytes.size(), 4u * 4096u);
       for (std::size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 16, 16, '\xee');
       velgard_test::writeFile(f, bytes);
     }},
    {"cell_offset_out_of_page", "integrity check", [](const std::filesystem::path& f) {
       // One leaf page's first cell pointer aimed past the page: depending on how SQLite walks
       // the page, the check answers rows of complaints or fails with "malformed".
       {
         auto store = PreferenceStore::open(f.parent_path());
         for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
       }
       std::string bytes = velgard_test::readFile(f);
       constexpr char kLeafIndexPage = 0x0a;
       std::size_t page = bytes.size() / 4096 - 1;
       while (page > 0 && bytes[page * 4096] != kLeafIndexPage) --page;
       ASSERT_GT(page, 0u);
       bytes[page * 4096 + 8] = '\xff';
       bytes[page * 4096 + 9] = '\xff';
       velgard_test::writeFile(f, bytes);
     }},
    {"other_apps_database", "another application", [](const std::filesystem::path& f) {
       runSql(f, "PRAGMA application_id = 1234; CREATE TABLE notes (body TEXT);");
     }},
    {"unrelated_database", "other tables", [](const std::filesystem::path& f) {
       runSql(f, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep');");
     }},
    {"same_table_name_other_columns", "unexpected table layout", [](const std::filesystem::path& f) {
       runSql(f, "CREATE TABLE prefs (name TEXT, value BLOB); INSERT INTO prefs VALUES ('a', 'b');");
     }},
};

class DamagedStoreTest : public velgard_test::PrefsFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  const auto file = dir_ / "prefs.sqlite3";
  GetParam().make(file);
  std::map<std::string, std::string> original;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (std::filesystem::exists(file.string() + suffix)) original[suffix] = readFile(file.string() + suffix);
  }
  log_.clear();

  {
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("key0", -1), -1);
    // A row on an undamaged page may be salvaged; it is never read back wrong.
    const std::string key0 = store->getString("key0", "none");
    EXPECT_TRUE(key0 == "none" || key0 == std::string(100, 'v')) << key0;
    EXPECT_FALSE(store->recoveryNotice().empty());
    ASSERT_TRUE(store->setInt("after", 42));
  }
  EXPECT_EQ(logged(LogLevel::Warning, "moved it to"), 1);
  EXPECT_EQ(logged(LogLevel::Warning, GetParam().reason), 1);

  const auto moved = filesStartingWith("prefs.sqlite3.corrupt-");
  std::vector<std::filesystem::path> movedMain;
  for (const auto& p : moved) {
    if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) movedMain.push_back(p);
  }
  ASSERT_EQ(movedMain.size(), 1u);
  // Compared as booleans: a mismatch would print kilobytes of binary.
  EXPECT_TRUE(readFile(movedMain[0]) == original[""]) << "the moved file differs from the damaged one";
  if (GetParam().name == std::string_view("garbage_with_wal_and_shm")) {
    EXPECT_EQ(readFile(movedMain[0].string() + "-wal"), original["-wal"]);
    EXPECT_EQ(readFile(movedMain[0].string() + "-shm"), original["-shm"]);
  }

  // The fresh store is a normal one: it keeps values and is not moved again.
  auto reopened = PreferenceStore::open(dir_);
  EXPECT_EQ(reopened->getInt("after", 0), 42);
  EXPECT_EQ(filesStartingWith("prefs.sqlite3.corrupt-").size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// One damaged page of a real profile: the rows come back from the damaged file where they are
// still readable and from the last good copy for the rest.
struct PageDamage {
  const char* name;
  bool keepCopy;   // whether a clean open made a last good copy before the damage
  int pageFromEnd;  // 1: the last page
};

class DamagedPageTest : public velgard_test::PrefsFixture, public ::testing::WithParamInterface<PageDamage> {};

TEST_P(DamagedPageTest, CoinsAndLevelAreRestored) {
  const auto file = dir_ / "prefs.sqlite3";
  const int kFiller = 300;
  {
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->setInt("coin", 1234));
    ASSERT_TRUE(store->setInt("level", 37));
    for (int i = 0; i < kFiller; ++i) ASSERT_TRUE(store->setString("key" + std::to_string(i), std::string(100, 'v')));
  }
  if (GetParam().keepCopy)
    PreferenceStore::open(dir_);  // a clean open takes the copy
  else
    std::filesystem::remove(file.string() + ".lastgood");
  std::string bytes = readFile(file);
  const std::size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, 5u);
  bytes.replace((pages - static_cast<std::size_t>(GetParam().pageFromEnd)) * 4096, 4096, 4096, '\xee');
  writeFile(file, bytes);
  log_.clear();

  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  EXPECT_NE(store->recoveryNotice().find("restored"), std::string::npos) << store->recoveryNotice();
  int filler = 0;
  for (int i = 0; i < kFiller; ++i) {
    const std::string v = store->getString("key" + std::to_string(i), "lost");
    EXPECT_TRUE(v == "lost" || v == std::string(100, 'v')) << v;
    filler += v != "lost";
  }
  if (GetParam().keepCopy) {
    EXPECT_EQ(store->getInt("coin", 0), 1234);
    EXPECT_EQ(store->getInt("level", 0), 37);
    EXPECT_EQ(filler, kFiller);
  } else {
    // Without a copy only the damaged page's rows (about 35 of these) are gone.
    EXPECT_GT(filler, kFiller - 60);
  }
}

const PageDamage kPageDamages[] = {
    {"last_page_with_copy", true, 1},
    {"middle_page_with_copy", true, 4},
    {"middle_page_without_copy", false, 4},
};
INSTANTIATE_TEST_SUITE_P(Pages, DamagedPageTest, ::testing::ValuesIn(kPageDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// When the location itself is unusable there is nothing to move aside: the file is left alone
// and the run continues on memory.
TEST_F(PreferenceStoreTest, UnreachableLocationKeepsValuesInMemoryAndTouchesNothing) {
  struct Case {
    const char* name;
    std::filesystem::path dir;
  };
  const auto fileAsDir = dir_ / "a_file";
  writeFile(fileAsDir, "keep me");
  const auto dirAsStore = dir_ / "dir_store";
  std::filesystem::create_directories(dirAsStore / "prefs.sqlite3");
  for (const Case& c : {Case{"directory is a file", fileAsDir}, Case{"store file is a directory", dirAsStore}}) {
    SCOPED_TRACE(c.name);
    log_.clear();
    auto store = PreferenceStore::open(c.dir);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->setInt("k", 3));
    EXPECT_EQ(store->getInt("k", 0), 3);
    EXPECT_EQ(logged(LogLevel::Error, "kept in memory"), 1);
  }
  EXPECT_EQ(readFile(fileAsDir), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(dirAsStore / "prefs.sqlite3"));
  EXPECT_TRUE(filesStartingWith("prefs.sqlite3.corrupt").empty());
}

// A stored row edited outside the game (wrong column type, out-of-range integer) reads as the
// default instead of a wrapped or garbage value.
TEST_F(PreferenceStoreTest, MalformedStoredRowsReadAsDefault) {
  { PreferenceStore::open(dir_)->setInt("seed", 1); }
  runSql(dir_ / "prefs.sqlite3",
         "INSERT INTO prefs VALUES ('too_big', 1, 4294967296, NULL);"
         "INSERT INTO prefs VALUES ('int_as_text', 1, 'seven', NULL);"
         "INSERT INTO prefs VALUES ('float_negative_bits', 2, -1, NULL);"
         "INSERT INTO prefs VALUES ('string_null', 3, NULL, NULL);"
         "INSERT INTO prefs VALUES ('unknown_type', 9, 1, 'x');");
  auto store = PreferenceStore::open(dir_);
  EXPECT_EQ(store->getInt("seed", 0), 1);
  EXPECT_EQ(store->getInt("too_big", -1), -1);
  EXPECT_EQ(store->getInt("int_as_text", -1), -1);
  EXPECT_EQ(store->getFloat("float_negative_bits", -1.0f), -1.0f);
  EXPECT_EQ(store->getString("string_null", "d"), "d");
  EXPECT_EQ(store->getInt("unknown_type", -1), -1);
  EXPECT_EQ(logged(LogLevel::Warning, "malformed"), 4);
}

// The store is used from the main thread and from the SDK's callback thread at once.
TEST_F(PreferenceStoreTest, ConcurrentWritersAllLand) {
  constexpr int kThreads = 4;
  constexpr int kWrites = 40;
  auto store = PreferenceStore::open(dir_);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        EXPECT_TRUE(store->setInt(key, t * 1000 + i));
        EXPECT_EQ(store->getInt(key, -1), t * 1000 + i);
        store->setString("shared", key);
      }
    });
  }
  for (auto& th : threads) th.join();
  store.reset();
  auto reopened = PreferenceStore::open(dir_);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kWrites; ++i) {
      EXPECT_EQ(reopened->getInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), t * 1000 + i);
    }
  }
  EXPECT_TRUE(reopened->getString("shared", "").ends_with("_" + std::to_string(kWrites - 1)));
}

// A batch is all or nothing across the end of the process: a writer that dies before the commit
// leaves none of its sets, also those it made before values already on disk changed.
TEST_F(PreferenceStoreTest, BatchLandsWholeOrNotAtAll) {
  struct Row {
    const char* name;
    bool commit;
  };
  for (const Row row : {Row{"ended before its commit", false}, Row{"committed", true}}) {
    SCOPED_TRACE(row.name);
    {
      auto store = PreferenceStore::open(dir_);
      ASSERT_TRUE(store->setInt("coins", 500) && store->setInt("level", 3));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = PreferenceStore::open(dir_);
      PreferenceStore::Batch batch(*store);
      const bool staged = store->setInt("coins", 700) && store->setInt("level", 4) && store->setString("note", "won");
      if (row.commit && !batch.commit()) _exit(3);
      // No destructors: the process ends as a kill would end it.
      _exit(staged ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    auto store = PreferenceStore::open(dir_);
    EXPECT_EQ(store->getInt("coins", -1), row.commit ? 700 : 500);
    EXPECT_EQ(store->getInt("level", -1), row.commit ? 4 : 3);
    EXPECT_EQ(store->getString("note", ""), row.commit ? "won" : "");
    EXPECT_TRUE(store->recoveryNotice().empty());
    store->setString("note", "");
  }
}

TEST_F(PreferenceStoreTest, NestedBatchesCommitWithTheOutermost) {
  auto store = PreferenceStore::open(dir_);
  auto other = std::thread();
  {
    PreferenceStore::Batch outer(*store);
    {
      PreferenceStore::Batch inner(*store);
      EXPECT_TRUE(store->setInt("a", 1));
      EXPECT_TRUE(inner.commit());
      EXPECT_TRUE(inner.commit()) << "a second commit answers the first";
    }
    EXPECT_TRUE(store->setInt("b", 2));
    // Another thread's set waits for the batch instead of joining it.
    other = std::thread([&] { EXPECT_TRUE(store->setInt("c", 3)); });
    EXPECT_EQ(store->getInt("a", -1), 1) << "the batch reads its own sets";
    EXPECT_TRUE(outer.commit());
  }
  other.join();
  store.reset();
  auto reopened = PreferenceStore::open(dir_);
  EXPECT_EQ(reopened->getInt("a", -1), 1);
  EXPECT_EQ(reopened->getInt("b", -1), 2);
  EXPECT_EQ(reopened->getInt("c", -1), 3);
  EXPECT_EQ(logged(LogLevel::Error, "prefs"), 0);
}

}  // namespace
