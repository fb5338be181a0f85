#pragma once
#include <cstdint>
#include <string>

namespace Corvane::Common::Platforms {

// The host around the game: the makers' native plug-in
// ("com.corvane.hostplugin.common.Common" on a phone) and the platform's URL
// opener. Calls return nothing and the game waits for none of them; an
// implementation keeps its own failures to itself.
class IHostPlugin {
  public:
    virtual ~IHostPlugin() = default;

    // Opens a page viewer titled title over the game, showing the local page
    // path ("html/privacy.html"), relative to the game's own data.
    virtual void StartWebViewActivity(const std::string& title, const std::string& path) = 0;
    virtual void SendEmail(const std::string& email) = 0;
    virtual void StartAppDetail(const std::string& packageName,
                                const std::string& intentPackageName) = 0;
    virtual void StartAppDetail(const std::string& intentPackageName) = 0;
    // time in milliseconds.
    virtual void Vibrate(int32_t time) = 0;
    // The platform's URL opener (an e-mail link, a web page).
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Corvane::Common::Platforms
