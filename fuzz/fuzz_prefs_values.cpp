// The values the game reads back from its store, as a garbled or hand-edited
// file may hold them: every persisted key gets an integer or a text of the
// fuzzer's choosing, then the game's readers and writers of those keys run.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefsKeys.h"
#include "game/core/PrefsUtil.h"
#include "game/services/DayManager.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_prefs_values: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    engine::KeyValueStore store;  // in memory: the file itself has its own harness
    engine::PlayerPrefs::Bind(&store);

    const std::string keys[] = {
        PrefsKeys::FirstOpenTime, PrefsKeys::PlayerLight,
        PrefsKeys::PassLevel,     PrefsKeys::Music,
        PrefsKeys::Sound,         PrefsKeys::LevelListPassLevelIndex("main")};
    for (const std::string& key : keys) {
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                break;  // absent
            case 1:
                store.SetInt(key, in.ConsumeIntegral<int32_t>());
                break;
            default:
                store.SetString(key, in.ConsumeRandomLengthString(64));
                break;
        }
    }

    // Day tracking on a fixed clock in any zone a device may report.
    const int64_t now = 1798000000000;  // December 2026
    const int64_t offset = in.ConsumeIntegralInRange<int64_t>(-14 * 3600, 14 * 3600);
    DayManager::Instance().SetClock({[now] { return now; }, [offset](int64_t) { return offset; }});
    DayManager::Instance().Init();
    (void)DayManager::Instance().GetDateAndDayTag();

    // The pass list: what is read is written back unchanged.
    std::vector<std::string> passed = PrefsUtil::GetStringList(PrefsKeys::PassLevel);
    PrefsUtil::SetStringList(PrefsKeys::PassLevel, passed);
    Check(PrefsUtil::GetStringList(PrefsKeys::PassLevel) == passed,
          "the pass list changed on a round trip");
    const std::string id = in.ConsumeRandomLengthString(16);
    PrefsUtil::AddStringListValue(PrefsKeys::PassLevel, id);
    PrefsUtil::RemoveStringListValue(PrefsKeys::PassLevel, id);

    const int64_t value = in.ConsumeIntegral<int64_t>();
    PrefsUtil::SetLong(PrefsKeys::FirstOpenTime, value);
    Check(PrefsUtil::GetLong(PrefsKeys::FirstOpenTime, value == 0 ? 1 : 0) == value,
          "a 64-bit value did not read back");
    (void)PrefsUtil::GetLong(PrefsKeys::PlayerLight, 0);

    engine::PlayerPrefs::Bind(nullptr);
    return 0;
}
