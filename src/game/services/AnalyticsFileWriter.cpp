/*
 * Turns each call into one JSON line and appends it to a file that is opened on first use and then
 * kept open. The first failure, whether an error state or an exception, goes through Fail, which
 * closes every file and makes later calls return at once.
 */
#include "game/services/AnalyticsFileWriter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/log/Log.h"

namespace {
int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsFileWriter::AnalyticsFileWriter(std::filesystem::path dataDir, Clock clock)
    : dir_(std::move(dataDir) / "analytics"), clock_(clock ? std::move(clock) : Clock(SystemMs)) {}

void AnalyticsFileWriter::Append(const std::string& fileName, const std::string& call,
                                 const nlohmann::ordered_json& fields) noexcept {
    if (failed_) return;
    try {
        std::ofstream* out = Open(fileName);
        if (!out) return;
        nlohmann::ordered_json line;
        line["ts"] = clock_();
        line["call"] = call;
        // A field named "ts" or "call" would overwrite the value set above, so callers must avoid
        // those two names.
        for (const auto& [key, value] : fields.items()) line[key] = value;
        // Texts come from screens and translations; a broken UTF-8 sequence
        // must not throw here, so it is written as U+FFFD.
        *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushing each line brings a write error to light in the check below and leaves little to
        // lose if the game crashes.
        out->flush();
        if (!*out) Fail(dir_ / fileName, std::strerror(errno));
    } catch (const std::exception& e) {
        Fail(dir_ / fileName, e.what());
    } catch (...) {
        Fail(dir_ / fileName, "unknown error");
    }
}

std::ofstream* AnalyticsFileWriter::Open(const std::string& fileName) {
    auto it = files_.find(fileName);
    if (it != files_.end()) return &it->second;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        Fail(dir_, ec.message());
        return nullptr;
    }
    std::filesystem::path path = dir_ / fileName;
    // Append mode keeps the lines of earlier runs; binary mode keeps the line end a single '\n' on
    // every platform.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Fail(path, std::strerror(errno));
        return nullptr;
    }
    // Map nodes do not move, so this pointer stays valid while other files are added, until Fail
    // clears the map.
    return &files_.emplace(fileName, std::move(out)).first->second;
}

void AnalyticsFileWriter::Fail(const std::filesystem::path& path, const std::string& reason) {
    failed_ = true;
    // This destroys the stream that Append may still point to, so Append must not touch it after
    // calling Fail.
    files_.clear();
    engine::Log::Warning("Analytics: cannot write \"" + path.string() + "\" (" + reason +
                         "); analytics events of this run are not recorded");
}
