#pragma once
#include <string>
#include <vector>

namespace Corvane::Common::Platforms {

// One call that reached the recording host, named as the plug-in's method.
struct HostPluginCall {
    std::string method;  // "startWebViewActivity", "sendEmail", ..., "openURL"
    std::vector<std::string> args;

    bool operator==(const HostPluginCall&) const = default;
};

}  // namespace Corvane::Common::Platforms
