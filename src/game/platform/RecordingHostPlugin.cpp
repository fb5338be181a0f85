/*
 * Turns each host call into a HostPluginCall appended to calls, so the list keeps the order in
 * which they came; Of filters it by name.
 */
#include "game/platform/RecordingHostPlugin.h"

namespace Corvane::Common::Platforms {

// Returns copies, which outlast Clear. The match is exact, and an unknown name gives an empty
// list.
std::vector<HostPluginCall> RecordingHostPlugin::Of(std::string_view method) const {
    std::vector<HostPluginCall> out;
    for (const auto& c : calls)
        if (c.method == method) out.push_back(c);
    return out;
}

void RecordingHostPlugin::StartWebViewActivity(const std::string& title, const std::string& path) {
    calls.push_back({"startWebViewActivity", {title, path}});
}

void RecordingHostPlugin::SendEmail(const std::string& email) {
    calls.push_back({"sendEmail", {email}});
}

void RecordingHostPlugin::StartAppDetail(const std::string& packageName,
                                         const std::string& intentPackageName) {
    calls.push_back({"startAppDetail", {packageName, intentPackageName}});
}

// Both overloads record the same name; the count of args, one or two, tells them apart.
void RecordingHostPlugin::StartAppDetail(const std::string& intentPackageName) {
    calls.push_back({"startAppDetail", {intentPackageName}});
}

void RecordingHostPlugin::Vibrate(int32_t time) {
    // Kept as decimal text: 50 becomes "50".
    calls.push_back({"vibrate", {std::to_string(time)}});
}

void RecordingHostPlugin::OpenURL(const std::string& url) {
    calls.push_back({"openURL", {url}});
}

}  // namespace Corvane::Common::Platforms
