#include "game/core/LogUtils.h"

#include "BuildSettings.h"
#include "engine/log/Log.h"

namespace {
// Set once, when the class is first used: whether this is a debug build.
[[maybe_unused]] const bool kInit = [] {
    LogUtils::isLog = build::kDebugBuild;
    return true;
}();
}  // namespace

void LogUtils::Log(std::string_view msg) {
    if (isLog) engine::Log::Info(msg);
}

void LogUtils::LogError(std::string_view msg) {
    if (isLog) engine::Log::Error(msg);
}
