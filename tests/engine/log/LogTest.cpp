#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {
using engine::Log;

// What reaches stderr (fd 2) while body runs.
template <class Body>
std::string Stderr(Body body) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    body();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    ::close(pipeFds[0]);
    return out;
}

// The libraries' own chatter stays out of the terminal unless asked for; the
// log's lines get through either way, and stderr works again afterwards.
TEST(Log, LibraryChatterIsMutedUnlessAskedForButLogLinesPass) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        Log::SetLibraryMessages(verbose);
        std::string out = Stderr([] {
            {
                Log::LibraryQuiet quiet;
                Log::LibraryQuiet nested;
                ::write(STDERR_FILENO, "ALSA lib chatter\n", 17);
                std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid\n");
                Log::Warning("Audio: the game runs silent");
            }
            std::fprintf(stderr, "after\n");
        });
        EXPECT_NE(out.find("Audio: the game runs silent"), std::string::npos) << out;
        EXPECT_EQ(out.find("ALSA lib") != std::string::npos, verbose) << out;
        EXPECT_EQ(out.find("XDG_RUNTIME_DIR") != std::string::npos, verbose) << out;
        EXPECT_NE(out.find("after\n"), std::string::npos) << out;
    }
    Log::SetLibraryMessages(false);
}

}  // namespace

namespace {

TEST(Log, KeepLastRunsCutsAtRunMarksAndAtLines) {
    const std::string mark = Log::kRunMark;
    const std::string three = "old line\n" + mark + "1\na\n" + mark + "2\nb\n" + mark + "3\nc\n";
    struct Case {
        int runs;
        size_t maxBytes;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {5, 1 << 20, three},  // the unmarked start counts as a run of its own
        {4, 1 << 20, three},
        {3, 1 << 20, mark + "1\na\n" + mark + "2\nb\n" + mark + "3\nc\n"},
        {1, 1 << 20, mark + "3\nc\n"},
        {0, 1 << 20, ""},
        {3, 4, "c\n"},  // too big: the tail, from a line's start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        EXPECT_EQ(Log::KeepLastRuns(three, c.runs, c.maxBytes), c.kept);
    }
}

// Each run appends to the file, which keeps the last few runs, each line
// with the time it was written.
TEST(Log, TheFileKeepsTheLastRunsWithTimes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("trapwise-log-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "trapwise.log").string();
    Log::SetConsole(false);
    for (int run = 1; run <= Log::kKeptRuns + 3; ++run) {
        Log::SetFile(file);
        Log::Info("run " + std::to_string(run));
        Log::SetFile("");
    }
    Log::SetConsole(true);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove_all(dir);

    ASSERT_EQ(lines.size(), size_t(2 * Log::kKeptRuns));
    const std::regex logLine(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] run (\d+))");
    for (int i = 0; i < Log::kKeptRuns; ++i) {
        EXPECT_EQ(lines[size_t(2 * i)].rfind(Log::kRunMark, 0), 0u) << lines[size_t(2 * i)];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[size_t(2 * i + 1)], m, logLine))
            << lines[size_t(2 * i + 1)];
        EXPECT_EQ(std::stoi(m[1]), i + 4) << "the oldest runs went";
    }
}

}  // namespace
