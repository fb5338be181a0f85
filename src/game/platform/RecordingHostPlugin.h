/*
 * Records host calls in a public list that a caller can read directly, filter by name with Of, or
 * empty with Clear between steps.
 */
#pragma once
#include <string_view>
#include <vector>

#include "game/platform/HostPluginCall.h"
#include "game/platform/IHostPlugin.h"

namespace Corvane::Common::Platforms {

// Test and headless stand-in: keeps every call, opens nothing.
class RecordingHostPlugin : public IHostPlugin {
  public:
    // Oldest first; it grows until Clear.
    std::vector<HostPluginCall> calls;

    // Takes the recorded name, such as "sendEmail", not the C++ one.
    std::vector<HostPluginCall> Of(std::string_view method) const;
    void Clear() { calls.clear(); }

    void StartWebViewActivity(const std::string& title, const std::string& path) override;
    void SendEmail(const std::string& email) override;
    void StartAppDetail(const std::string& packageName,
                        const std::string& intentPackageName) override;
    void StartAppDetail(const std::string& intentPackageName) override;
    void Vibrate(int32_t time) override;
    void OpenURL(const std::string& url) override;
};

}  // namespace Corvane::Common::Platforms
