/*
 * Builds the feedback e-mail link and opens the two policy pages. Email gathers the phrase,
 * version and device texts, lets EmailSubject lay them out and EmailUrl check and encode them,
 * then hands the link to the current host. EmailSubject and EmailUrl work from their arguments
 * alone.
 */
#include "game/platform/UrlHelper.h"

#include "BuildSettings.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "game/platform/Bridge.h"
#include "game/platform/CorvaneCommonAndroid.h"
#include "game/platform/DeviceInfo.h"
#include "game/platform/HostCall.h"
#include "game/platform/HostPlugin.h"
#include "game/platform/UrlEncoding.h"

using Corvane::Common::Platforms::CorvaneCommonAndroid;
using Corvane::Common::Platforms::HostCall;
using Corvane::Common::Platforms::HostPlugin;

void UrlHelper::Email() {
    std::string phrase = engine::Localization::Instance().Get("feedback_from");
    std::string subject =
        EmailSubject(phrase, build::kProductName, Corvane::Bridge::Bridge::GetVersionName(),
                     Corvane::Bridge::Bridge::GetVersionCode(), DeviceInfo::Model(),
                     DeviceInfo::OperatingSystem());
    std::string url = EmailUrl(build::kSupportEmail, subject);
    // Empty means the address was rejected; an accepted one gives at least "mailto:".
    if (url.empty()) {
        engine::Log::Warning("UrlHelper: the support address \"" +
                             std::string(build::kSupportEmail) +
                             "\" is not an e-mail address; no e-mail opened");
        return;
    }
    // The lambda runs before HostCall returns, so url may be captured by reference. Current is
    // called inside it, so a throw from there is logged too.
    HostCall("openURL", [&] { HostPlugin::Current().OpenURL(url); });
}

void UrlHelper::Privacy() {
    CorvaneCommonAndroid::StartWebViewActivity(
        engine::Localization::Instance().Get("ui/html/privacy"), kPrivacyPage);
}

void UrlHelper::Terms() {
    CorvaneCommonAndroid::StartWebViewActivity(
        engine::Localization::Instance().Get("ui/html/terms"), kTermsPage);
}

std::string UrlHelper::EmailSubject(std::string_view phrase, std::string_view product,
                                    std::string_view versionName, int32_t versionCode,
                                    std::string_view model, std::string_view os) {
    std::string s;
    s.append(phrase).append(" ").append(product).append("\n");
    s.append(versionName).append("(").append(std::to_string(versionCode)).append(")\n");
    s.append(model).append("(").append(os).append(")");
    return s;
}

std::string UrlHelper::EmailUrl(std::string_view address, std::string_view subject) {
    if (!UrlEncoding::IsEmailAddress(address)) return {};
    // The address goes in unencoded, since IsEmailAddress has already turned away '?', '&' and
    // '%'. In the subject a newline becomes %0A and a parenthesis %28 or %29.
    return "mailto:" + std::string(address) + "?subject=" + UrlEncoding::Encode(subject);
}
