#pragma once
// Helpers the harnesses share: a scratch folder per process, quiet logs, and
// inputs that carry several files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace fuzz {

// A folder of this process's own, in memory when /dev/shm is there: harnesses
// write their input as files on every run, and a disk makes that the slow
// part. FUZZ_SCRATCH names the parent (scripts/fuzz.sh sets one and removes
// it when the run ends).
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const char* given = std::getenv("FUZZ_SCRATCH");
        std::filesystem::path base = given && *given ? given
                                     : std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path(ec);
        std::filesystem::path d = base / ("trapwise-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Log lines for every rejected input would cost more than the parsing.
// FUZZ_VERBOSE=1 keeps them, to see why an input is refused.
inline void QuietLogs() {
    const char* v = std::getenv("FUZZ_VERBOSE");
    if (!v || std::string_view(v) != "1") engine::Log::SetConsole(false);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// An input that stands for several files holds them one after the other,
// separated by a line "%%". Missing parts are empty.
inline std::vector<std::string> SplitParts(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts(count);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t i = 0; i < count; ++i) {
        size_t sep = i + 1 < count ? rest.find("\n%%\n") : std::string_view::npos;
        parts[i] = std::string(rest.substr(0, sep));
        if (sep == std::string_view::npos) break;
        rest.remove_prefix(sep + 4);
    }
    return parts;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace fuzz
