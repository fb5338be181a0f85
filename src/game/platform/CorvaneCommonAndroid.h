#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Common::Platforms {

// The phone's side of the device services: every call goes to the makers'
// plug-in class, which on the desktop is the installed host (HostPlugin).
// Nothing comes back; a failing host is logged and the game goes on.
class CorvaneCommonAndroid {
  public:
    static constexpr std::string_view kPluginClass = "com.corvane.hostplugin.common.Common";

    static void StartWebViewActivity(const std::string& title, const std::string& path);
    static void SendEmail(const std::string& email);
    static void StartAppDetail(const std::string& packageName,
                               const std::string& androidIntentPackageName);
    static void StartAppDetail(const std::string& androidIntentPackageName);
    static void Vibrate(int32_t time);
};

}  // namespace Corvane::Common::Platforms
