/*
 * Passes the game's device requests straight to the platform class, adding no checks, state or
 * result. Callers depend on this class alone, so the platform side can change behind it.
 */
#include "game/platform/CorvaneCommon.h"

#include "game/platform/CorvaneCommonAndroid.h"

namespace Corvane::Common {

using Platforms::CorvaneCommonAndroid;

void CorvaneCommon::StartWebViewActivity(const std::string& title, const std::string& path) {
    CorvaneCommonAndroid::StartWebViewActivity(title, path);
}

void CorvaneCommon::SendEmail(const std::string& email) {
    CorvaneCommonAndroid::SendEmail(email);
}

// Both names are strings and the order matters: the application to show comes first, the intent
// package second.
void CorvaneCommon::StartAppDetail(const std::string& packageName,
                                   const std::string& androidIntentPackageName) {
    CorvaneCommonAndroid::StartAppDetail(packageName, androidIntentPackageName);
}

void CorvaneCommon::StartAppDetail(const std::string& androidIntentPackageName) {
    CorvaneCommonAndroid::StartAppDetail(androidIntentPackageName);
}

void CorvaneCommon::Vibrate(int32_t time) {
    CorvaneCommonAndroid::Vibrate(time);
}

}  // namespace Corvane::Common
