/*
 * Picks the address of the remote configuration from an override kept in a function-local static,
 * then the environment, then the build setting, looking it up afresh on each call.
 */
#include "game/services/RemoteConfigSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "BuildSettings.h"

namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> url;
    return url;
}
}  // namespace

void RemoteConfigSettings::SetUrlOverride(std::optional<std::string> url) {
    Override() = std::move(url);
}

std::string RemoteConfigSettings::Url() {
    // Tests presence, not content: an override holding an empty string still wins over the
    // environment.
    if (Override()) return *Override();
    if (const char* env = std::getenv(kEnvironmentVariable)) return env;
    return std::string(build::kRemoteConfigUrl);
}

bool RemoteConfigSettings::IsSupportedUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://") ||
           lower.starts_with("file://");
}
