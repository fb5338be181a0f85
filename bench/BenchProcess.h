#pragma once
// Whole-process measurements: runs a program, times it from just before the
// spawn to a line it prints, and takes its peak resident set from wait4.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

namespace bench {

struct ProcessRun {
    double secondsToMarker = -1;  // -1 when the line never came
    double markerValue = -1;      // the number after the marker
    double peakMegabytes = -1;    // the child's VmHWM, from wait4
    int exitCode = -1;
    std::string error;  // empty when it ran and exited 0
};

// Beside this benchmark in the build folder: ../src/trapwise, or ./name.
inline std::string BuiltProgram(const std::string& name) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    if (name == "trapwise") {
        if (const char* given = std::getenv("TRAPWISE_BIN"); given && *given) return given;
        return (self.parent_path().parent_path() / "src" / "trapwise").string();
    }
    return (self.parent_path() / name).string();
}

// Runs args[0] with the environment plus `extraEnv` ("NAME=value"), stdout to
// a pipe and stderr to /dev/null, until it exits (killed after limitMs).
// With a marker, the time to the first line holding it is taken.
inline ProcessRun RunProcess(const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv, const char* marker,
                             int limitMs = 60000) {
    ProcessRun out;
    int fds[2];
    if (pipe(fds) != 0) {
        out.error = std::string("pipe: ") + std::strerror(errno);
        return out;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& x : extraEnv)
            replaced |= std::strncmp(*e, x.c_str(), x.find('=') + 1) == 0;
        if (!replaced) env.emplace_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, argv;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argsCopy = args;
    for (auto& s : argsCopy) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        out.error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return out;
    }
    std::string text;
    bool killed = false;
    for (;;) {
        if (marker && out.secondsToMarker < 0) {
            size_t at = text.find(marker);
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                out.secondsToMarker = std::chrono::duration<double>(Clock::now() - start).count();
                out.markerValue = std::atof(text.c_str() + at + std::strlen(marker));
            }
        }
        int left = limitMs -
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                           .count());
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        char buf[512];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // it closed its output: it is ending
        text.append(buf, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (killed)
        out.error = args[0] + " did not end within " + std::to_string(limitMs / 1000) + " s";
    else if (out.exitCode != 0)
        out.error = args[0] + " ended with " +
                    (WIFEXITED(status) ? "exit code " + std::to_string(out.exitCode)
                                       : "signal " + std::to_string(WTERMSIG(status)));
    else if (marker && out.secondsToMarker < 0)
        out.error = args[0] + " never printed '" + marker + "' (is there a display?)";
    return out;
}

// A new, empty folder under the temporary one; removed by the caller.
inline std::string NewTempFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace bench
