/*
 * Runs each device request against the current host plug-in inside HostCall, labelled with the
 * request's name. The requests return nothing, so callers get no sign of success.
 */
#include "game/platform/CorvaneCommonAndroid.h"

#include "game/platform/HostCall.h"
#include "game/platform/HostPlugin.h"

namespace Corvane::Common::Platforms {

void CorvaneCommonAndroid::StartWebViewActivity(const std::string& title, const std::string& path) {
    // The lambda captures the arguments by reference, so it has to run before this method returns.
    // The host is looked up inside it, which keeps that step within HostCall too.
    HostCall("startWebViewActivity",
             [&] { HostPlugin::Current().StartWebViewActivity(title, path); });
}

void CorvaneCommonAndroid::SendEmail(const std::string& email) {
    HostCall("sendEmail", [&] { HostPlugin::Current().SendEmail(email); });
}

void CorvaneCommonAndroid::StartAppDetail(const std::string& packageName,
                                          const std::string& androidIntentPackageName) {
    HostCall("startAppDetail",
             [&] { HostPlugin::Current().StartAppDetail(packageName, androidIntentPackageName); });
}

void CorvaneCommonAndroid::StartAppDetail(const std::string& androidIntentPackageName) {
    // Shares its label with the two-argument overload, so the label alone does not tell them
    // apart.
    HostCall("startAppDetail",
             [&] { HostPlugin::Current().StartAppDetail(androidIntentPackageName); });
}

void CorvaneCommonAndroid::Vibrate(int32_t time) {
    HostCall("vibrate", [&] { HostPlugin::Current().Vibrate(time); });
}

}  // namespace Corvane::Common::Platforms
