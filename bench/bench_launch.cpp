// Launch to the first drawn frame of the splash, as a whole process: spawns
// `trapwise --software` with TRAPWISE_EXIT_AFTER_FIRST_FRAME=1 and times from
// just before the spawn to its "first frame: N ms" line (the game's own N,
// counted from the kernel's start of the process, is the own_ms counter).
// Needs a display: run it under xvfb-run. Budget: under 150 ms (the median).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLimitMs = 20000;  // a launch that takes this long has hung

std::string GameBinary() {
    if (const char* given = std::getenv("TRAPWISE_BIN"); given && *given) return given;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // build/bench/bench_launch beside build/src/trapwise
    return ec ? std::string() : (self.parent_path().parent_path() / "src" / "trapwise").string();
}

struct Launch {
    double seconds = -1;  // to the line; -1 when it never came
    double ownMs = -1;
    std::string error;
};

Launch LaunchOnce(const std::string& binary, const std::string& dataDir) {
    Launch out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        out.error = std::string("pipe: ") + std::strerror(errno);
        return out;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TRAPWISE_EXIT_AFTER_FIRST_FRAME=", 32) != 0) env.emplace_back(*e);
    env.emplace_back("TRAPWISE_EXIT_AFTER_FIRST_FRAME=1");
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    // A release build looks for its assets only beside itself or where installed.
    std::vector<std::string> args{binary,  "--software", "--data-dir",
                                  dataDir, "--assets",   TRAPWISE_ASSETS_DIR};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        out.error = "cannot start " + binary + ": " + std::strerror(rc);
        return out;
    }
    std::string text;
    const char* marker = "first frame: ";
    auto complete = [&] {
        size_t at = text.find(marker);
        return at != std::string::npos && text.find('\n', at) != std::string::npos;
    };
    while (!complete()) {
        pollfd p{pipeFds[0], POLLIN, 0};
        int left = kLimitMs -
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                           .count());
        if (left <= 0 || poll(&p, 1, left) <= 0) {
            out.error = "no first frame within " + std::to_string(kLimitMs / 1000) + " s";
            kill(pid, SIGKILL);
            break;
        }
        char buf[512];
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) {
            out.error = "trapwise ended without drawing a frame (is there a display?)";
            break;
        }
        text.append(buf, size_t(n));
    }
    if (out.error.empty()) {
        out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        out.ownMs = std::atof(text.c_str() + text.find(marker) + std::strlen(marker));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    const std::string binary = GameBinary();
    if (binary.empty() || access(binary.c_str(), X_OK) != 0) {
        state.SkipWithError(("no game binary at '" + binary + "'; set TRAPWISE_BIN").c_str());
        return;
    }
    // The same data folder every time: a player who has run the game before.
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "trapwise-bench-launch").string();
    double own = 0;
    for (auto _ : state) {
        Launch l = LaunchOnce(binary, dataDir);
        if (!l.error.empty()) {
            state.SkipWithError(l.error.c_str());
            break;
        }
        state.SetIterationTime(l.seconds);
        own = l.ownMs;
    }
    state.counters["own_ms"] = own;
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
