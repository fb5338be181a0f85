#pragma once
#include <optional>
#include <string>

// Where the remote configuration comes from. The first that is set wins: the
// "--remote-config URL" option, the environment variable
// TRAPWISE_REMOTE_CONFIG_URL (set but empty turns the fetch off), the build
// setting. An empty URL means no fetch: the built-in values stay.
class RemoteConfigSettings {
  public:
    static constexpr const char* kEnvironmentVariable = "TRAPWISE_REMOTE_CONFIG_URL";

    static void SetUrlOverride(std::optional<std::string> url);
    static std::string Url();
    // http, https and file URLs only.
    static bool IsSupportedUrl(const std::string& url);
};
