#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/IRemoteConfigService.h"
#include "game/services/RemoteConfigStream.h"

namespace engine {
class World;
}

// The values that tune the game after release, and the version gate. Until a
// fetch replaces them, the built-in initial values below are the ones in
// effect. The fetch is off unless a URL is set (RemoteConfigSettings) or a
// service is installed; a failed fetch shows the network dialog half a second
// later, and its close fetches again, as often as it takes.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    // The service's parameter names.
    static constexpr std::string_view KeyMinAvailableVersionCode = "minAvailableVersionCode";
    static constexpr std::string_view KeyInterstitialAdOffsetTime = "interstitialAdOffsetTime";
    static constexpr std::string_view KeyShowInterstitialAd = "showInterstitialAd";
    static constexpr std::string_view KeyShowInterstitialCountReallyShow =
        "showInterstitialCountReallyShow";

    // What SetDefaults registers with the service (differs from the initial
    // values for the version code on purpose).
    static constexpr int64_t DefaultMinAvailableVersionCode = 1;
    static constexpr int64_t DefaultInterstitialAdOffsetTime = 40;
    static constexpr bool DefaultShowInterstitialAd = true;
    static constexpr int64_t DefaultShowInterstitialCountReallyShow = 0;

    // From a failed fetch to the network dialog, in unscaled seconds.
    static constexpr double kNetworkErrorDelay = 0.5;

    using Stream = std::shared_ptr<RemoteConfigStream>;
    // Opens a dialog and calls onClose (when given) once it closes; false
    // when the dialog could not be opened.
    using PushDialog = std::function<bool(std::function<void()> onClose)>;
    // The two dialogs the fetch path opens; the boot sets them (the screens
    // sit above this folder). An empty one is logged and not shown.
    struct Dialogs {
        PushDialog pushVersionTip;
        PushDialog pushNetworkError;
    };

    int32_t InterstitialAdOffsetTime() const { return interstitialAdOffsetTime; }
    bool ShowInterstitialAd() const { return showInterstitialAd; }
    int32_t ShowInterstitialCountReallyShow() const { return showInterstitialCountReallyShow; }

    // Whether Init would fetch: a service is there.
    bool Enabled();
    // Registers the defaults, then fetches until a fetch succeeds; onDone runs
    // on the main thread once the values are read. With no service it runs at once.
    void Init(std::function<void()> onDone);
    // Emits once the values have been fetched and read; never fails. Needs
    // the current world for its hand-off and timer.
    Stream FetchAndGetValues();
    void SetDefaults(std::function<void()> onDone);
    // Copies the service's active values into the fields, in field order; the
    // first value that cannot be read stops the copy.
    void GetValues();
    // True when this build may run; false after pushing the version dialog.
    bool CheckVersionAvailable();

    // The service behind the fetch; null turns the fetch off. Until set, the
    // first use builds the desktop service from RemoteConfigSettings.
    void SetService(std::shared_ptr<IRemoteConfigService> service);
    std::shared_ptr<IRemoteConfigService> Service();
    // Drops the service; the next use builds it from RemoteConfigSettings again.
    void UseSettings();
    void SetDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

  private:
    friend class Singleton<RemoteConfigManager>;
    friend class RemoteConfigOverride;  // tests set remote values through it
    friend class RemoteConfigProbe;     // and read them back
    RemoteConfigManager() = default;

    void OnFetched(engine::World& world, const Stream& stream,
                   const RemoteConfigFetchResult& result);
    void ShowNetworkError(const Stream& stream);
    bool Push(const PushDialog& push, bool versionTip, std::function<void()> onClose);

    int32_t minAvailableVersionCode = 0;
    int32_t interstitialAdOffsetTime = 40;  // milliseconds of interstitial pause
    bool showInterstitialAd = true;
    int32_t showInterstitialCountReallyShow = 0;  // show every n-th interstitial

    std::shared_ptr<IRemoteConfigService> service_;
    bool serviceChosen_ = false;
    Dialogs dialogs_;
};
