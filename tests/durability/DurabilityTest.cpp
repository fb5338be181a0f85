#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "PlayThrough.h"
#include "SaveLedger.h"
#include "SaveReport.h"
#include "SavedValue.h"
#include "engine/store/KeyValueStore.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Each run plays at most this many frames; kills land inside that.
constexpr int kMaxFrames = 2400;

uint32_t BaseSeed() {
    const char* v = std::getenv("TRAPWISE_DURABILITY_SEED");
    return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : 20240611u;
}

// How many lives the data folder goes through; CI's count unless told.
int Kills() {
    const char* v = std::getenv("TRAPWISE_DURABILITY_KILLS");
    const long n = v && *v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 && n <= 1000000 ? int(n) : 40;
}

int LevelCount() {
    std::ifstream in(std::string(TRAPWISE_ASSETS_DIR) + "/Levels/LevelList.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc["levelList"].is_array() ? int(doc["levelList"].size()) : 0;
}

class TempDir {
  public:
    TempDir() : path_(fs::temp_directory_path() / ("trapwise-kill-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

  private:
    fs::path path_;
};

// When the parent pulls the plug on a child.
struct KillPlan {
    // SecondCopy: at frame n a second copy starts on the same folder and
    // must be refused; the kill follows `after` frames later. DiskFull: the
    // disk is full from frame n until `room` frames after a save failed; the
    // kill lands `after` frames past the store writing again.
    enum class At { Frame, Intent, Value, SecondCopy, DiskFull } at = At::Frame;
    int n = 1;  // the n-th frame, switch flip about to happen, or reported value
    int after = 0, room = 0;
    std::string Describe() const {
        const char* what[] = {"frame", "switch flip", "reported value",
                              "frame after a second copy at frame",
                              "frame after a full disk from frame"};
        std::string s = "kill at " + std::string(what[int(at)]) + " " + std::to_string(n);
        if (at == At::SecondCopy || at == At::DiskFull) s += " + " + std::to_string(after);
        if (at == At::DiskFull)
            s += " (room back " + std::to_string(room) + " frames after a failed save)";
        return s;
    }
};

KillPlan RandomPlan(std::mt19937& rng) {
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    switch (between(0, 5)) {
        case 0:
            return {KillPlan::At::Intent, between(1, 4)};
        case 1:
            return {KillPlan::At::Value, between(1, 6)};
        case 2:
            return {KillPlan::At::SecondCopy, between(1, kMaxFrames / 2),
                    between(1, kMaxFrames / 2)};
        case 3:
            return {KillPlan::At::DiskFull, between(1, kMaxFrames / 3), between(1, 300),
                    between(1, 300)};
        default:
            return {KillPlan::At::Frame, between(1, kMaxFrames)};
    }
}

struct RunResult {
    bool killed = false;
    int frames = 0;
    bool refused = false;             // a second copy came and was turned away
    int failedRuns = -1;              // after a full disk: the store's runs of failed saves
    std::vector<std::string> errors;  // from the child, or about how it ended
};

// A second copy of the game started on the folder in use: it must give up
// at once, before it opens the store.
bool SecondCopyIsRefused(const std::string& dataDir) {
    pid_t pid = fork();
    if (pid == 0) {
        SaveReportWriter out(open("/dev/null", O_WRONLY));
        PlayThrough::Options options{dataDir, 1, kMaxFrames};
        _exit(PlayThrough::Run(options, out));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == PlayThrough::kRefused;
}

// Plays in a forked child and kills it by plan; every record, also those
// still in the pipe after the kill, goes to the ledger.
RunResult PlayAndKill(const std::string& dataDir, uint32_t seed, const KillPlan& plan,
                      SaveLedger& ledger) {
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.errors.push_back("no pipe");
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        result.errors.push_back("no fork");
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        SaveReportWriter out(fds[1]);
        PlayThrough::Options options{dataDir, seed, kMaxFrames};
        if (plan.at == KillPlan::At::DiskFull) {
            options.fillAtFrame = plan.n;
            options.freeAfterFrames = plan.room;
        }
        _exit(PlayThrough::Run(options, out));
    }
    close(fds[1]);
    SaveReportReader in(fds[0]);
    int intents = 0, values = 0;
    int storedAt = -1;  // the frame the store wrote again after a full disk
    bool sent = false;
    while (auto record = in.Next()) {
        ledger.Add(*record);
        switch (record->kind) {
            case SaveRecord::Kind::Frame:
                ++result.frames;
                break;
            case SaveRecord::Kind::Intent:
                ++intents;
                break;
            case SaveRecord::Kind::Value:
                ++values;
                break;
            case SaveRecord::Kind::Error:
                result.errors.push_back("child: " + record->key);
                break;
            case SaveRecord::Kind::Stored:
                storedAt = result.frames;
                result.failedRuns = std::atoi(record->key.c_str());
                break;
            default:
                break;
        }
        if (plan.at == KillPlan::At::SecondCopy && !result.refused && result.frames >= plan.n) {
            if (!SecondCopyIsRefused(dataDir))
                result.errors.push_back("a second copy on the data folder was not refused");
            result.refused = true;
        }
        int reached = 0, target = plan.n;
        switch (plan.at) {
            case KillPlan::At::Frame:
                reached = result.frames;
                break;
            case KillPlan::At::Intent:
                reached = intents;
                break;
            case KillPlan::At::Value:
                reached = values;
                break;
            case KillPlan::At::SecondCopy:
                reached = result.frames, target = plan.n + plan.after;
                break;
            case KillPlan::At::DiskFull:
                reached = storedAt < 0 ? 0 : result.frames - storedAt, target = plan.after;
                break;
        }
        if (!sent && reached >= target) {
            kill(pid, SIGKILL);
            sent = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFSIGNALED(status) && !result.killed)
        result.errors.push_back("the child died of signal " + std::to_string(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        result.errors.push_back("the child exited with " + std::to_string(WEXITSTATUS(status)));
    return result;
}

// The store as the next launch finds it, through the game's own store.
struct Opened {
    std::map<std::string, SavedValue> values;
    std::vector<std::string> problems;
};

Opened OpenStore(const std::string& dataDir) {
    Opened o;
    LogCapture log;
    {
        engine::KeyValueStore store(dataDir + "/prefs.sqlite3");
        if (!store.persistent()) o.problems.push_back("the store opened in memory only");
        o.values = SavedValue::ReadWatched(store);
    }
    for (const auto& line : log.lines)
        if (line.level != engine::LogLevel::Info) o.problems.push_back("store: " + line.text);
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            o.problems.push_back("moved aside: " + entry.path().filename().string());
    return o;
}

// Analytics lines are appended as the game goes; a kill must not leave one
// that the next run's lines run into.
std::vector<std::string> TornAnalyticsLines(const std::string& dataDir) {
    std::vector<std::string> problems;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir + "/analytics", ec)) {
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (!nlohmann::json::accept(line))
                problems.push_back(entry.path().filename().string() + ":" + std::to_string(n) +
                                   ": " + line.substr(0, 120));
    }
    return problems;
}

std::string Tail(const std::string& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

// One player's data folder through many lives: each run boots the game on
// what the last one left, plays on, and is killed with SIGKILL at a random
// frame, just before a switch flips, just after a value was saved, after a
// second copy tried the folder, or after a full disk got room again. After
// every kill the store must open as it is (nothing moved aside) and hold
// every value the child had reported saved, or the one step after it that
// the kill cut short; the next boot must load exactly that.
TEST(Durability, KillsAtRandomMomentsLoseNoSavedValueAndCorruptNothing) {
    const uint32_t seed = BaseSeed();
    SCOPED_TRACE("TRAPWISE_DURABILITY_SEED=" + std::to_string(seed));
    const int levels = LevelCount();
    ASSERT_GT(levels, 0);
    TempDir data;
    std::mt19937 rng(seed);
    SaveLedger ledger(levels);
    const int kills = Kills();
    int killed = 0, values = 0, frames = 0, refused = 0, fullDisks = 0, failedSaves = 0;
    std::map<std::string, SavedValue> last = OpenStore(data.str()).values;
    for (int run = 0; run < kills; ++run) {
        const KillPlan plan = RandomPlan(rng);
        const std::string where = "run " + std::to_string(run + 1) + ", " + plan.Describe();
        ledger.Reset(last);
        RunResult r = PlayAndKill(data.str(), seed + uint32_t(run), plan, ledger);
        Opened found = OpenStore(data.str());
        std::vector<std::string> problems = r.errors;
        if (plan.at == KillPlan::At::DiskFull && r.killed && r.failedRuns < 0)
            problems.push_back("killed before the store wrote again after the full disk");
        for (auto& p : found.problems) problems.push_back(p);
        for (auto& p : ledger.Check(found.values)) problems.push_back(p);
        for (auto& p : TornAnalyticsLines(data.str()))
            problems.push_back("torn analytics line " + p);
        if (!problems.empty()) {
            std::string all;
            for (auto& p : problems) all += "\n  " + p;
            FAIL() << where << " after " << r.frames << " frames:" << all
                   << "\nend of the game's log:\n"
                   << Tail(data.str() + "/trapwise.log", 1500);
        }
        killed += r.killed;
        refused += r.refused;
        fullDisks += r.failedRuns >= 0;
        failedSaves += std::max(r.failedRuns, 0);
        values += ledger.values();
        frames += r.frames;
        last = found.values;
    }
    // The plans must have cut runs short, and the play must have saved.
    EXPECT_GE(killed, kills * 3 / 4);
    EXPECT_GT(values, kills);
    // Some runs met a second copy, and some full disks made saves fail.
    if (kills >= 20) {
        EXPECT_GT(refused, 0);
        EXPECT_GT(failedSaves, 0);
    }
    std::string end;
    for (auto& [key, v] : last) end += " " + key + "=" + v.Describe();
    std::printf(
        "[durability] %d kills in %d runs, %d frames, %d values reported, %d second copies "
        "refused, %d full disks survived (%d runs of failed saves);%s\n",
        killed, kills, frames, values, refused, fullDisks, failedSaves, end.c_str());
}

}  // namespace
