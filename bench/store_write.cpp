// What one save-store write costs: a single Set is a whole committed transaction
// (in WAL mode, with sync NORMAL or FULL), a batched Set shares one transaction.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/core/Data.h"

namespace {

namespace fs = std::filesystem;

// Owns one SqliteStore, in a folder under the temp path, for the length of one benchmark call. The
// folder name depends only on the process id, so two of these must not be alive at once: the
// second would delete the first one's folder. Construction clears leftovers and starts from an
// empty folder; destruction closes the store before removing the files under it.
struct TempStore {
    explicit TempStore(lf::SqliteStore::Sync sync) {
        dir = (fs::temp_directory_path() / ("lf_bench_store_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        lf::SqliteStore::Options o;
        o.sync = sync;
        store = lf::SqliteStore::Open(dir + "/store.sqlite", o, error);
    }
    ~TempStore() {
        store.reset();
        fs::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<lf::SqliteStore> store;
};

void BM_SetInt(benchmark::State& state) {
    TempStore t(state.range(0) ? lf::SqliteStore::Sync::Full : lf::SqliteStore::Sync::Normal);
    int32_t i = 0;
    // The value rises each time (1, 2, 3, ...), so no write repeats the stored one.
    for (auto _ : state) t.store->SetInt("COIN_TOTAL", ++i);
    state.SetLabel(state.range(0) ? "sync FULL" : "sync NORMAL");
}
BENCHMARK(BM_SetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SetStringManyKeys(benchmark::State& state) {
    TempStore t(lf::SqliteStore::Sync::Normal);
    int32_t i = 0;
    for (auto _ : state) {
        // The keys wrap at 500: i = 500 writes DAILY_QUEST_0Claimed again, so from there on the
        // writes overwrite and add no new keys.
        t.store->SetString("DAILY_QUEST_" + std::to_string(i % 500) + "Claimed", "2024-03-10T10:00:00");
        ++i;
    }
}
BENCHMARK(BM_SetStringManyKeys)->Unit(benchmark::kMicrosecond);

// 20 writes in one batch (a level's quest and achievement commit).
void BM_Batch20(benchmark::State& state) {
    TempStore t(state.range(0) ? lf::SqliteStore::Sync::Full : lf::SqliteStore::Sync::Normal);
    int32_t i = 0;
    for (auto _ : state) {
        // The batch lives for one loop body, so its end is timed with the writes, and the reported
        // time is for all 20 of them, not for one.
        lf::StoreBatch batch(*t.store);
        for (int k = 0; k < 20; ++k) t.store->SetInt("ACHIEVEMENT_NUMBER_CURRENT" + std::to_string(k), ++i);
    }
    state.SetLabel(state.range(0) ? "sync FULL" : "sync NORMAL");
}
BENCHMARK(BM_Batch20)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    TempStore t(lf::SqliteStore::Sync::Normal);
    for (int k = 0; k < 300; ++k) t.store->SetInt("KEY" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(t.store->GetInt("KEY150"));
}
BENCHMARK(BM_GetInt);

void BM_OpenWith300Keys(benchmark::State& state) {
    TempStore t(lf::SqliteStore::Sync::Normal);
    for (int k = 0; k < 300; ++k) t.store->SetInt("KEY" + std::to_string(k), k);
    // Closes the filled store first, so that the timed opens do not share the file with this
    // connection; t keeps the folder until the loop is done.
    t.store.reset();
    for (auto _ : state) {
        std::string error;
        auto s = lf::SqliteStore::Open(t.dir + "/store.sqlite", error);
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(BM_OpenWith300Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
