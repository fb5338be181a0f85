#pragma once
#include <string>
#include <vector>

#include "engine/log/Log.h"

// Collects engine log lines for the life of the object, and keeps them off the console.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view msg) {
            lines.push_back({level, std::string(msg)});
        });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetConsole(true);
    }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int Count(std::string_view needle) const {
        int n = 0;
        for (auto& l : lines)
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }

private:
    int id_ = 0;
};
