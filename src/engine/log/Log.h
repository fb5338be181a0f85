#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr and to an optional file; tests can add a
// sink to read what was written.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Also append every line to this file, each with the local time (empty
    // path closes it). A run starts with a kRunMark line; the file keeps the
    // last kKeptRuns runs and at most kMaxBytes of the ones before this.
    static void SetFile(const std::string& path);
    static constexpr const char* kRunMark = "==== trapwise started ";
    static constexpr int kKeptRuns = 5;
    static constexpr size_t kMaxBytes = 1 << 20;
    // The last runs of a log file's text, at most maxBytes (cut at a line).
    static std::string KeepLastRuns(std::string_view text, int runs, size_t maxBytes);
    // "2026-12-24 18:05:09.123", local time.
    static std::string Timestamp();
    // Silences stderr (tests keep their output readable); sinks still hear.
    static void SetConsole(bool on);
    // Whether what the libraries underneath (SDL, ALSA, X11, Mesa) print on
    // their own reaches the terminal while a LibraryQuiet lives. Off by
    // default; --verbose turns it on.
    static void SetLibraryMessages(bool on);

    // While one lives, whatever else writes to stderr goes nowhere (unless
    // SetLibraryMessages(true)); the log's own lines still reach the terminal.
    class LibraryQuiet {
      public:
        LibraryQuiet();
        ~LibraryQuiet();
        LibraryQuiet(const LibraryQuiet&) = delete;
        LibraryQuiet& operator=(const LibraryQuiet&) = delete;
    };
};

}  // namespace engine
