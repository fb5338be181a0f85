#pragma once
#include <string_view>

// The game's switchable log: writes only in development (debug) builds.
class LogUtils {
public:
    static inline bool isLog = false;  // set from the build at start-up, see LogUtils.cpp

    static void Log(std::string_view msg);
    static void LogError(std::string_view msg);
};
