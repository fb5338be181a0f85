#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

// Appends one JSON object per line to files in "<data dir>/analytics/", the
// desktop stand-in for sending to an analytics service. Each line starts with
// "ts" (Unix milliseconds) and "call", then the call's arguments in order.
// A directory or file that cannot be written gives one warning; from then on
// lines are dropped and the game goes on.
class AnalyticsFileWriter {
  public:
    using Clock = std::function<int64_t()>;  // Unix time in milliseconds

    explicit AnalyticsFileWriter(std::filesystem::path dataDir, Clock clock = {});

    // `fields` holds the call's arguments, in order. Never throws.
    void Append(const std::string& fileName, const std::string& call,
                const nlohmann::ordered_json& fields) noexcept;

    const std::filesystem::path& directory() const { return dir_; }
    bool failed() const { return failed_; }

  private:
    std::ofstream* Open(const std::string& fileName);
    void Fail(const std::filesystem::path& path, const std::string& reason);

    std::filesystem::path dir_;
    Clock clock_;
    std::map<std::string, std::ofstream> files_;
    bool failed_ = false;
};
