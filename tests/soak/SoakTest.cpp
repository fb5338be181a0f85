#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MemoryProbe.h"
#include "RandomPlayer.h"
#include "engine/app/HeadlessHost.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "game/app/GameBoot.h"
#include "game/gameplay/LevelManager.h"
#include "game/platform/HostPlugin.h"
#include "game/platform/IHostPlugin.h"
#include "game/screens/AppQuit.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelName.h"

namespace fs = std::filesystem;

namespace {

// The README's full soak sets TRAPWISE_SOAK_FRAMES=100000; the suite runs a
// shorter one that fits the sanitizer build's test time.
constexpr int64_t kDefaultFrames = 100000;
// Growth allowed after the warm-up, once every cache has what the content needs.
constexpr size_t kHeapBound = 2u << 20;
constexpr size_t kResidentBound = 8u << 20;

// The screens a player reaches without the developers' test panel.
constexpr UIPanelName kScreens[] = {
    UIPanelName::LevelList,   UIPanelName::Game,     UIPanelName::GameSuccess,
    UIPanelName::GameFailure, UIPanelName::Pause,    UIPanelName::Tip,
    UIPanelName::Store,       UIPanelName::Settings, UIPanelName::Language};

int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoll(v, nullptr, 10) : fallback;
}

// Pages, mail and store links are counted, not kept: a journal of every
// call would itself grow through a long soak.
class CountingHostPlugin : public Corvane::Common::Platforms::IHostPlugin {
  public:
    void StartWebViewActivity(const std::string&, const std::string&) override { ++calls; }
    void SendEmail(const std::string&) override { ++calls; }
    void StartAppDetail(const std::string&, const std::string&) override { ++calls; }
    void StartAppDetail(const std::string&) override { ++calls; }
    void Vibrate(int32_t) override { ++calls; }
    void OpenURL(const std::string&) override { ++calls; }
    int calls = 0;
};

// Counts every log line and keeps each distinct warning or error once, for
// the same reason.
class LogTally {
  public:
    LogTally() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view msg) {
            ++lines;
            if (level == engine::LogLevel::Info) return;
            auto& seen = level == engine::LogLevel::Error ? errors : warnings;
            if (seen.size() < 50 || seen.count(std::string(msg))) ++seen[std::string(msg)];
        });
    }
    ~LogTally() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetConsole(true);
    }
    static std::string List(const std::map<std::string, int>& m) {
        std::string out;
        for (const auto& [text, n] : m) out += "\n  " + std::to_string(n) + "x " + text;
        return out;
    }
    int64_t lines = 0;
    std::map<std::string, int> warnings, errors;

  private:
    int id_ = 0;
};

struct Sample {
    int64_t frame;
    size_t resident, heap;
};

std::string MiB(size_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(bytes) / (1 << 20));
    return buf;
}

// Random input over every screen and level of the real game, headless, with
// the desktop analytics sinks and a scripted ad network. Nothing may log an
// error (the sanitizer builds stop at any memory, undefined-behaviour or
// race fault), and after the warm-up the heap in use, and outside the
// sanitizers the resident memory, may grow by no more than a small bound.
TEST(Soak, RandomInputOverEveryScreenAndLevelRunsCleanInFlatMemory) {
    const int64_t frames =
        std::max<int64_t>(EnvNumber("TRAPWISE_SOAK_FRAMES", kDefaultFrames), 2000);
    const uint32_t seed = uint32_t(EnvNumber("TRAPWISE_SOAK_SEED", 7));
    SCOPED_TRACE("TRAPWISE_SOAK_FRAMES=" + std::to_string(frames) +
                 " TRAPWISE_SOAK_SEED=" + std::to_string(seed));
    const fs::path data = fs::temp_directory_path() / ("trapwise-soak-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);

    LogTally log;
    Analytics::InstallDesktop(data);
    auto links = std::make_shared<CountingHostPlugin>();
    Corvane::Common::Platforms::HostPlugin::Install(links);
    int quits = 0;
    AppQuit::SetHandler([&] { ++quits; });
    auto network = SimulatedAdNetwork::Scripted();
    AdsSdk::Install(network);
    engine::Localization::Instance().Configure({std::string(TRAPWISE_ASSETS_DIR) + "/Localization",
                                                (data / "language.json").string(),
                                                [] { return std::vector<std::string>{"en_US"}; }});

    std::vector<Sample> samples;
    RandomPlayer::Stats stats;
    int levelCount = 0;
    {
        engine::HostOptions options;
        options.assetsDir = TRAPWISE_ASSETS_DIR;
        options.dataDir = data.string();
        options.logToFile = false;
        engine::HeadlessHost host(options);
        bool booted = false;
        host.Boot([&](engine::World& w) { booted = LoadBootScene(w); });
        ASSERT_TRUE(booted);
        RandomPlayer player(host, *network, seed, EnvNumber("TRAPWISE_SOAK_TRACE", 0) != 0);
        // The level list loads its levels when it first opens.
        auto countLevels = [&] {
            LevelManager* levels = LevelManager::Instance();
            if (levels && levels->levelListConfig())
                levelCount = int(levels->levelListConfig()->levelList.size());
            return levelCount;
        };
        // The warm-up lasts until every level and screen has been seen once
        // (each fills its caches), and at least a fifth of the run.
        auto covered = [&] {
            const auto& s = player.stats();
            if (countLevels() == 0 || int(s.levelEntries.size()) < levelCount) return false;
            for (UIPanelName p : kScreens)
                if (!s.panels.count(p)) return false;
            return true;
        };
        int64_t at = 0;
        while (at < frames * 3 / 5 && (at < frames / 5 || !covered())) player.PlayUntil(at += 500);
        const int64_t interval = std::max<int64_t>(250, (frames - at) / 40);
        while (true) {
            samples.push_back({player.stats().frames, MemoryProbe::ResidentBytes(),
                               MemoryProbe::HeapInUseBytes()});
            if (at >= frames) break;
            player.PlayUntil(at = std::min(at + interval, frames));
        }
        stats = player.stats();
        countLevels();
    }
    AdsSdk::Shutdown();
    AppQuit::SetHandler({});
    Corvane::Common::Platforms::HostPlugin::InstallRecording();
    std::error_code ec;
    fs::remove_all(data, ec);

    std::string table;
    for (const Sample& s : samples)
        table += "\n  frame " + std::to_string(s.frame) + ": resident " + MiB(s.resident) +
                 " MiB, heap " + MiB(s.heap) + " MiB";
    size_t heapPeak = 0, residentPeak = 0;
    for (const Sample& s : samples) {
        heapPeak = std::max(heapPeak, s.heap);
        residentPeak = std::max(residentPeak, s.resident);
    }
    const Sample& base = samples.front();
    std::printf(
        "[soak] %lld frames: %d button taps, %d point taps, %d keys, %d drags, %d waits, %d ad "
        "answers; %zu panels seen, levels entered %zu of %d, %d passed; %lld log lines, %zu "
        "distinct warnings; heap +%s MiB, resident +%s MiB after the warm-up%s\n",
        (long long)stats.frames, stats.buttonTaps, stats.pointTaps, stats.keys, stats.drags,
        stats.waits, stats.adAnswers, stats.panels.size(), stats.levelEntries.size(), levelCount,
        stats.levelsPassed, (long long)log.lines, log.warnings.size(),
        MiB(heapPeak - std::min(heapPeak, base.heap)).c_str(),
        MiB(residentPeak - std::min(residentPeak, base.resident)).c_str(),
        MemoryProbe::UnderSanitizer() ? " (a sanitizer build: resident memory holds its shadow)"
                                      : "");

    if (EnvNumber("TRAPWISE_SOAK_TRACE", 0)) std::printf("[soak] samples:%s\n", table.c_str());
    if (!log.warnings.empty())
        std::printf("[soak] warnings:%s\n", LogTally::List(log.warnings).c_str());
    EXPECT_TRUE(log.errors.empty()) << "errors logged:" << LogTally::List(log.errors)
                                    << "\nwarnings:" << LogTally::List(log.warnings);
    EXPECT_LE(heapPeak, base.heap + kHeapBound) << "the heap grew after the warm-up:" << table;
    if (!MemoryProbe::UnderSanitizer()) {
        EXPECT_LE(residentPeak, base.resident + kResidentBound)
            << "resident memory grew after the warm-up:" << table;
    }
    // The walk must have reached every level and the screens around them.
    EXPECT_EQ(int(stats.levelEntries.size()), levelCount);
    for (UIPanelName p : kScreens) EXPECT_TRUE(stats.panels.count(p)) << "never on " << ToString(p);
}

}  // namespace
