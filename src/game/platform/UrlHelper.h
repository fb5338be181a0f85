#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The game's three links: the feedback e-mail, the privacy policy and the
// terms of service.
class UrlHelper {
  public:
    static constexpr const char* kPrivacyPage = "html/privacy.html";
    static constexpr const char* kTermsPage = "html/terms.html";

    // Opens an e-mail to support whose subject names the game, its version
    // and the device.
    static void Email();
    // The page viewer over the game, titled in the current language.
    static void Privacy();
    static void Terms();

    // "{phrase} {product}\n{versionName}({versionCode})\n{model}({os})".
    static std::string EmailSubject(std::string_view phrase, std::string_view product,
                                    std::string_view versionName, int32_t versionCode,
                                    std::string_view model, std::string_view os);
    // "mailto:{address}?subject={subject}" with the subject percent-encoded;
    // empty when address is not a plain e-mail address.
    static std::string EmailUrl(std::string_view address, std::string_view subject);
};
