/*
 * Passes messages to the terminal, the log file and the registered sinks, whose settings share one
 * state behind one mutex. Write serves the first two under the lock, then calls the sinks from a
 * copy of the list. SetFile trims an earlier log through KeepLastRuns before it appends this run's
 * mark. LibraryQuiet points stderr at /dev/null and leaves the real one in savedStderr, where
 * Write finds it.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    std::FILE* file = nullptr;
    bool console = true;
    bool libraryMessages = false;
    int quietDepth = 0;
    int savedStderr = -1;  // the terminal, while stderr itself is muted
};
LogState& State() {
    // Built on first use, so a log call made during static initialisation finds it ready.
    static LogState s;
    return s;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // While muted, the stderr stream leads to /dev/null, so the line goes straight to the
        // saved descriptor.
        if (s.console && s.savedStderr >= 0)
            dprintf(s.savedStderr, "[%s] %.*s\n", LevelName(level), int(msg.size()), msg.data());
        else if (s.console)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(msg.size()), msg.data());
        if (s.file) {
            std::fprintf(s.file, "%s [%s] %.*s\n", Log::Timestamp().c_str(), LevelName(level),
                         int(msg.size()), msg.data());
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that one may log again.
    for (auto& [id, sink] : sinks) sink(level, msg);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids only count up, so removing a sink twice can't take out a later one.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

std::string Log::Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The part below a second: a count ending in 007 prints as ".007", since the format pads to
    // three digits.
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(buf + n, sizeof buf - n, ".%03d", ms);
    return buf;
}

std::string Log::KeepLastRuns(std::string_view text, int runs, size_t maxBytes) {
    // Where each run starts; text before the first mark (an older log) counts as one.
    std::vector<size_t> starts;
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the text.
    if (!text.empty() && text.rfind(kRunMark, 0) != 0) starts.push_back(0);
    for (size_t at = 0; (at = text.find(kRunMark, at)) != std::string_view::npos; ++at)
        if (at == 0 || text[at - 1] == '\n') starts.push_back(at);
    // With 7 starts and keep 4, the text is cut at starts[3], dropping the three oldest. Zero or a
    // negative count keeps nothing.
    const size_t keep = size_t(std::max(runs, 0));
    size_t from = 0;
    if (keep == 0)
        from = text.size();
    else if (starts.size() > keep)
        from = starts[starts.size() - keep];
    if (text.size() - from > maxBytes) {
        // One run that said too much: its last lines, from a line's start.
        from = text.size() - maxBytes;
        // With 30 bytes, maxBytes 10 and a newline at 25, from moves from 20 to 26 and four bytes
        // stay. Without a newline nothing is kept.
        size_t nl = text.find('\n', from);
        from = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    return std::string(text.substr(from));
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    // The file keeps the last few runs: this one and the ones before it.
    std::string old;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) old.append(buf, n);
        std::fclose(in);
    }
    // One less than the limit, as the run starting now takes the last place.
    std::string kept = KeepLastRuns(old, kKeptRuns - 1, kMaxBytes);
    // KeepLastRuns only cuts from the front, so an equal size means equal text and no rewrite.
    if (kept.size() != old.size()) {
        // The trimmed text is written beside the log and renamed over it, so a failed write leaves
        // the old log whole.
        std::string tmp = path + ".tmp";
        if (std::FILE* out = std::fopen(tmp.c_str(), "wb")) {
            bool ok = std::fwrite(kept.data(), 1, kept.size(), out) == kept.size();
            // Closing flushes the last bytes, so a full disk may show only here. fclose stands
            // first so that it runs even after a short write.
            ok = std::fclose(out) == 0 && ok;
            if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) std::remove(tmp.c_str());
        }
    }
    // Opened after the rename; a handle opened earlier would append to the file that was replaced.
    s.file = std::fopen(path.c_str(), "a");
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", kRunMark, Timestamp().c_str());
        std::fflush(s.file);
    }
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void Log::SetLibraryMessages(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.libraryMessages = on;
}

Log::LibraryQuiet::LibraryQuiet() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Nested objects only count; the outermost one mutes.
    if (s.quietDepth++ > 0 || s.libraryMessages) return;
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The copy is numbered 3 or higher, clear of the standard streams, and closes on exec.
    int saved = null < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    // Text buffered before the mute must reach the terminal, so it is flushed before the swap.
    std::fflush(stderr);
    if (saved >= 0 && ::dup2(null, STDERR_FILENO) >= 0)
        s.savedStderr = saved;
    else if (saved >= 0)
        ::close(saved);
    if (null >= 0) ::close(null);
}

Log::LibraryQuiet::~LibraryQuiet() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (--s.quietDepth > 0 || s.savedStderr < 0) return;
    // Flushed while stderr is still muted, so leftover library text doesn't appear once the
    // terminal is back.
    std::fflush(stderr);
    ::dup2(s.savedStderr, STDERR_FILENO);
    ::close(s.savedStderr);
    s.savedStderr = -1;
}

}  // namespace engine
