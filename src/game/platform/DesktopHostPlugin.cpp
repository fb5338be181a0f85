/*
 * Carries out device requests on a desktop: pages, mail and store links become URLs handed to the
 * opener, and vibration becomes gamepad rumble. Each URL request checks its input first, logs a
 * warning and stops when it does not fit, and otherwise ends in Open, which reports an opener's
 * failure. Nothing is returned to the caller, so the log is where a refusal shows.
 */
#include "game/platform/DesktopHostPlugin.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "game/core/LogUtils.h"
#include "game/platform/UrlEncoding.h"

namespace Corvane::Common::Platforms {
namespace {

bool SdlOpen(const std::string& url, std::string& error) {
    // SDL_OpenURL returns 0 on success and a negative value on failure; the error text is fetched
    // right away, before another SDL call can replace it.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

bool IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative char values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// Bytes a link must carry encoded: controls, space, and those no URI holds.
bool HasRawByte(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        // The upper range takes in DEL and all non-ASCII bytes, so UTF-8 text counts as raw. An
        // encoded space passes, since "%20" is three plain characters.
        return c <= 0x20 || c >= 0x7f || ch == '"' || ch == '<' || ch == '>' || ch == '\\' ||
               ch == '`' || ch == '{' || ch == '}' || ch == '|' || ch == '^';
    });
}

// Upper limit for one rumble, in milliseconds.
constexpr int32_t kMaxVibrationMs = 5000;

}  // namespace

DesktopHostPlugin::DesktopHostPlugin(Opener opener)
    : opener_(opener ? std::move(opener) : Opener(SdlOpen)) {}

void DesktopHostPlugin::StartWebViewActivity(const std::string& title, const std::string& path) {
    // The browser shows the page's own title; ours only names it in the log.
    std::string file = engine::Resources::ResolveFile(path, {".html"});
    // An empty result means the path was refused or not found; testing it here keeps an empty file
    // name out of FileUrl.
    if (file.empty()) {
        engine::Log::Warning("DesktopHostPlugin: page \"" + path + "\" (" + title +
                             ") is not a page under the assets folder; nothing opened");
        return;
    }
    Open(UrlEncoding::FileUrl(file), "page \"" + path + "\"");
}

void DesktopHostPlugin::SendEmail(const std::string& email) {
    if (!UrlEncoding::IsEmailAddress(email)) {
        engine::Log::Warning("DesktopHostPlugin: \"" + email +
                             "\" is not an e-mail address; nothing opened");
        return;
    }
    // The address goes into the link as it is, which is why it has to pass the check above.
    Open("mailto:" + email, "e-mail composer");
}

void DesktopHostPlugin::StartAppDetail(const std::string& packageName,
                                       const std::string& /*intentPackageName*/) {
    if (!IsPackageName(packageName)) {
        engine::Log::Warning("DesktopHostPlugin: \"" + packageName +
                             "\" is not a package name; no store page opened");
        return;
    }
    // Needs no encoding: the name check admits just letters, digits, dots and underscores, so
    // nothing in it can start another query parameter.
    Open("https://play.google.com/store/apps/details?id=" + packageName, "store page");
}

void DesktopHostPlugin::StartAppDetail(const std::string& intentPackageName) {
    LogUtils::Log("DesktopHostPlugin: no store page of this game on the desktop (" +
                  intentPackageName + ")");
}

void DesktopHostPlugin::Vibrate(int32_t time) {
    // Zero or negative times do nothing, which also keeps the unsigned conversion below from
    // wrapping.
    if (time <= 0 || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // A request for 8000 ms is cut to 5000; one for 200 ms stays as it is.
    const Uint32 ms = Uint32(std::min(time, kMaxVibrationMs));
    // Only controllers the input system already opened; opening one here
    // would close it again, and stop the rumble, on leaving.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // The loop index is a device index, while the lookup below wants an instance id, hence the
        // conversion. The lookup gives null for a controller that is not open.
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // Both motors run at full strength; SDL ends the rumble itself after ms.
        if (pad) SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, ms);
    }
}

void DesktopHostPlugin::OpenURL(const std::string& url) {
    const std::string scheme = UrlEncoding::Scheme(url);
    const bool allowed =
        scheme == "mailto" || scheme == "http" || scheme == "https" || scheme == "file";
    // The scheme alone is not enough: a raw space or quote in an https link is refused as well.
    if (!allowed || HasRawByte(url)) {
        engine::Log::Warning("DesktopHostPlugin: refused to open \"" +
                             UrlEncoding::Encode(url, ":/?&=@%") +
                             "\" (only encoded mailto, http, https and file links)");
        return;
    }
    Open(url, scheme + " link");
}

// The description, not the URL, goes into the warning, so a mail address or link is not written to
// the log from here unless the description or error text contains it.
void DesktopHostPlugin::Open(const std::string& url, std::string_view what) {
    std::string error;
    if (!opener_(url, error))
        engine::Log::Warning("DesktopHostPlugin: could not open the " + std::string(what) + ": " +
                             error);
}

}  // namespace Corvane::Common::Platforms
