#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Corvane::Common::Platforms {

// Runs one call into the host; whatever it throws stays here, with one log line.
template <class F>
void HostCall(std::string_view method, F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Warning("Host plug-in: " + std::string(method) + " failed: " + e.what());
    } catch (...) {
        engine::Log::Warning("Host plug-in: " + std::string(method) + " failed");
    }
}

}  // namespace Corvane::Common::Platforms
