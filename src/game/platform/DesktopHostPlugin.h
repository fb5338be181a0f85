#pragma once
#include <functional>
#include <string>

#include "game/platform/IHostPlugin.h"

namespace Corvane::Common::Platforms {

// The host on the desktop. Pages are the shipped ones under the assets
// folder, opened in the system's browser; links go to SDL_OpenURL, which
// starts the desktop's opener directly, never through a shell. Vibration is
// a rumble of the connected gamepads, or nothing.
class DesktopHostPlugin : public IHostPlugin {
  public:
    // Opens url; false with a reason when it could not. Default: SDL_OpenURL.
    using Opener = std::function<bool(const std::string& url, std::string& error)>;

    explicit DesktopHostPlugin(Opener opener = {});

    // path is looked up inside the assets folder only; anything leading out,
    // or a page that is missing, is refused with a log line.
    void StartWebViewActivity(const std::string& title, const std::string& path) override;
    void SendEmail(const std::string& email) override;
    // Opens the store's web page of packageName; the store app is a phone's.
    void StartAppDetail(const std::string& packageName,
                        const std::string& intentPackageName) override;
    // The game's own store page: none on the desktop.
    void StartAppDetail(const std::string& intentPackageName) override;
    void Vibrate(int32_t time) override;
    // Only mailto, http, https and file links, and only already encoded ones.
    void OpenURL(const std::string& url) override;

  private:
    void Open(const std::string& url, std::string_view what);

    Opener opener_;
};

}  // namespace Corvane::Common::Platforms
