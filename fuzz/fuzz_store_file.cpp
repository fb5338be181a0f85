// The store's SQLite file as it may be found on disk after a crash, a full
// disk or a hand edit: open it, read the game's keys, write, save, and open
// it again. Whatever was saved must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Dir() {
    static const fs::path dir = fuzz::ScratchDir() / "store";
    return dir;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_store_file: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

// The input is the file; a second part, after "%%", is its write-ahead log.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(Dir(), ec);  // the broken files moved aside by the last run
    fs::create_directories(Dir());
    const std::string path = (Dir() / "prefs.sqlite3").string();
    auto parts = fuzz::SplitParts(data, size, 2);
    fuzz::WriteFile(path, parts[0]);
    if (!parts[1].empty()) fuzz::WriteFile(path + "-wal", parts[1]);

    bool saved = false;
    {
        engine::KeyValueStore store(path);
        for (const char* key :
             {"first_open_time", "light", "pass_level", "music", "sound", "pass_level_main"}) {
            (void)store.GetInt(key, -7);
            (void)store.GetString(key, "default");
            (void)store.HasKey(key);
        }
        store.SetInt("light", 42);
        store.SetString("pass_level", "1,2,3");
        store.DeleteKey("music");
        saved = store.Save();
    }
    if (!saved) return 0;
    engine::KeyValueStore again(path);
    Check(again.GetInt("light", -1) == 42, "a saved integer did not read back");
    Check(again.GetString("pass_level") == "1,2,3", "a saved text did not read back");
    Check(!again.HasKey("music"), "a deleted key came back");
    return 0;
}
