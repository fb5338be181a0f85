// What one PlayerPrefs change costs: the game saves after every write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Gives a benchmark run a database in a fresh temporary directory, so keys saved by an earlier run
// cannot affect it, and removes the directory afterwards.
class TempStore {
  public:
    TempStore() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "trapwise-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so tmpl is the real path only after the call.
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        store_ = std::make_unique<engine::KeyValueStore>(dir_ + "/prefs.sqlite3");
    }
    ~TempStore() {
        // Members outlive the destructor's body, so the store is destroyed by hand before its
        // directory goes.
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::KeyValueStore& store() { return *store_; }

  private:
    std::string dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

void BM_SetIntSave(benchmark::State& state) {
    TempStore tmp;
    int32_t n = 0;
    for (auto _ : state) {
        tmp.store().SetInt("light", ++n);
        if (!tmp.store().Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_SetIntSave);

void BM_SetStringSave(benchmark::State& state) {
    TempStore tmp;
    std::string list = "level_0";
    int n = 0;
    for (auto _ : state) {
        // A reported-passes list that grows, as "pass_level" does.
        if (++n % 50 == 0) list = "level_0";
        // Pass 50 resets first and writes "level_0,level_50"; by pass 99 the list holds level_0
        // and 50 more names, its longest.
        list += ",level_" + std::to_string(n);
        tmp.store().SetString("pass_level", list);
        if (!tmp.store().Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_SetStringSave);

}  // namespace

BENCHMARK_MAIN();
