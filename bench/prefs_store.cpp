// Cost of the preference store's durable writes and of its reads, per batch of 1,000 calls.
// Writes wait for fsync, so wall time is what counts (UseRealTime). The store lives in
// $VELGARD_BENCH_DIR when set (to measure a particular disk), else in the temp directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace {

constexpr int kBatch = 1000;

class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("VELGARD_BENCH_DIR");
    std::string tmpl =
        ((base != nullptr && *base != '\0') ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "velgard-bench-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (int i = 0; i < kBatch; ++i) out.push_back("cache_level_index_" + std::to_string(i));
  return out;
}

// Every iteration starts from an empty store, so each set inserts a new key.
void BM_SetIntDistinctKeys(benchmark::State& state) {
  const auto names = keys();
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir;
    auto store = engine::PreferenceStore::open(dir.path());
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) store->setInt(names[i], i);
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetIntDistinctKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The common game pattern: one counter rewritten over and over.
void BM_SetIntSameKey(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::PreferenceStore::open(dir.path());
  int v = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) store->setInt("totalcoin", ++v);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetIntSameKey)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetStringSameKey(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::PreferenceStore::open(dir.path());
  std::string list(2000, 'x');  // about the size of an unlock list in JSON
  std::size_t at = 0;
  for (auto _ : state) {
    // Change one character each time: SQLite skips the write (and its sync) for an identical value.
    for (int i = 0; i < kBatch; ++i) {
      list[at++ % list.size()] ^= 1;
      store->setString("savehero", list);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetStringSameKey)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetIntDistinctKeys(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::PreferenceStore::open(dir.path());
  const auto names = keys();
  for (int i = 0; i < kBatch; ++i) store->setInt(names[i], i);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int i = 0; i < kBatch; ++i) sum += store->getInt(names[i], 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_GetIntDistinctKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InMemorySetInt(benchmark::State& state) {
  auto store = engine::PreferenceStore::openInMemory();
  const auto names = keys();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) store->setInt(names[i], i);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_InMemorySetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
