// Localization tables: the language list, the English and Chinese tables and
// the remembered choice, as four files; then lookups, token replacement and
// switching to every language offered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/i18n/Localization.h"

namespace {
const std::filesystem::path& Dir() {
    static const std::filesystem::path dir = [] {
        auto d = fuzz::ScratchDir() / "Localization";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

// Parts: languages.json, en.json, zh-Hans.json, language.json, a text to format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::SplitParts(data, size, 5);
    const auto& dir = Dir();
    fuzz::WriteFile(dir / "languages.json", parts[0]);
    fuzz::WriteFile(dir / "en.json", parts[1]);
    fuzz::WriteFile(dir / "zh-Hans.json", parts[2]);
    fuzz::WriteFile(dir / "language.json", parts[3]);

    engine::Localization loc({dir.string(), (dir / "language.json").string(),
                              [] { return std::vector<std::string>{"zh_CN"}; }});
    int changes = 0;
    loc.Subscribe([&] { ++changes; });
    loc.Load();
    loc.SetToken("level", "3");
    loc.SetToken("count", "");
    for (const char* key : {"ui/ok", "toast/level_lock", "level/Level1/desc", ""}) {
        (void)loc.Get(key);
        (void)loc.Get(key, parts[4]);
    }
    (void)engine::Localization::Format(parts[4], {{"level", "3"}, {"a_b", "{level}"}});
    auto languages = loc.Languages();  // a copy: switching must not change the list
    for (const auto& lang : languages) {
        loc.SetLanguage(lang.code);
        (void)loc.Get("ui/ok");
    }
    loc.SetLanguage(parts[4]);
    return 0;
}
