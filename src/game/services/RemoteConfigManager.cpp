/*
 * Fetches remote values and copies them into the manager's fields. Init registers defaults through
 * SetDefaults and then calls FetchAndGetValues; the worker's outcome is posted to the main thread,
 * where OnFetched reads the values and emits the stream. A failed fetch emits nothing itself:
 * after a delay it asks for the network dialog, whose closing fetches again. With no service set,
 * callers are answered at once and the fields stay as they are.
 */
#include "game/services/RemoteConfigManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/platform/Bridge.h"
#include "game/services/HttpRemoteConfigService.h"
#include "game/services/RemoteConfigPort.h"
#include "game/services/RemoteConfigSettings.h"

namespace {
const char* BoolText(bool v) {
    return v ? "True" : "False";
}
// The service reads 64 bits; the fields keep the low 32.
int32_t Low32(int64_t v) {
    // For example, 4294967297 becomes 1 and 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}
}  // namespace

bool RemoteConfigManager::Enabled() {
    return Service() != nullptr;
}

// A null service counts as a choice too: it turns remote configuration off, whatever the settings
// say.
void RemoteConfigManager::SetService(std::shared_ptr<IRemoteConfigService> service) {
    service_ = std::move(service);
    serviceChosen_ = true;
}

// Forgets the choice, so the next Service call reads the settings again.
void RemoteConfigManager::UseSettings() {
    service_.reset();
    serviceChosen_ = false;
}

std::shared_ptr<IRemoteConfigService> RemoteConfigManager::Service() {
    if (serviceChosen_) return service_;
    // Set before the URL is examined, so a missing or unsupported one is settled, and warned
    // about, only once.
    serviceChosen_ = true;
    std::string url = RemoteConfigSettings::Url();
    if (url.empty()) return nullptr;
    if (!RemoteConfigSettings::IsSupportedUrl(url)) {
        engine::Log::Warning("RemoteConfigManager: \"" + url +
                             "\" is not an http, https or file URL; the built-in values stay");
        return nullptr;
    }
    RemoteConfigFetcher::Options options;
    options.url = url;
    service_ = std::make_shared<HttpRemoteConfigService>(std::move(options));
    return service_;
}

void RemoteConfigManager::Init(std::function<void()> onDone) {
    if (!Service()) {
        LogUtils::Log("RemoteConfigManager Init: no remote configuration set; built-in values");
        if (onDone) onDone();
        return;
    }
    // The fetch starts from the defaults' callback, so the defaults are in place before any
    // fetched values are read.
    SetDefaults([this, onDone = std::move(onDone)] { FetchAndGetValues()->Subscribe(onDone); });
}

void RemoteConfigManager::SetDefaults(std::function<void()> onDone) {
    auto service = Service();
    if (!service) {
        if (onDone) onDone();
        return;
    }
    service->SetDefaults(
        {{std::string(KeyMinAvailableVersionCode), DefaultMinAvailableVersionCode},
         {std::string(KeyInterstitialAdOffsetTime), DefaultInterstitialAdOffsetTime},
         {std::string(KeyShowInterstitialAd), DefaultShowInterstitialAd},
         {std::string(KeyShowInterstitialCountReallyShow), DefaultShowInterstitialCountReallyShow}},
        std::move(onDone));
}

// Without a service or a running world, the stream has already emitted when it is returned, before
// the caller can subscribe.
RemoteConfigManager::Stream RemoteConfigManager::FetchAndGetValues() {
    auto stream = std::make_shared<RemoteConfigStream>();
    auto service = Service();
    engine::World* world = engine::World::Current();
    if (!service || !world) {
        if (service) engine::Log::Error("RemoteConfigManager: no running world to fetch for");
        stream->Emit();
        return stream;
    }
    // The worker only hands the outcome over; everything else runs on the main thread.
    auto port = world->System<RemoteConfigPort>().port();
    // Held until the outcome is queued, so a headless run takes it in at the
    // same frame however long the fetch took on the wall clock.
    auto busy = world->backgroundWork().Begin();
    // Runs on whichever thread the service reports from, so it touches no manager state. The
    // outcome is posted first and busy released after; the other way round, the world could count
    // the work as done with nothing queued yet.
    service->FetchAndActivate([port, stream, world, busy](RemoteConfigFetchResult result) mutable {
        port->Post([stream, world, result = std::move(result)] {
            RemoteConfigManager::Instance().OnFetched(*world, stream, result);
        });
        busy.reset();
    });
    return stream;
}

// Success emits even if GetValues could not read every value. On failure the stream is kept alive
// by the timer's callback, and its subscribers go on waiting.
void RemoteConfigManager::OnFetched(engine::World& world, const Stream& stream,
                                    const RemoteConfigFetchResult& result) {
    if (result.ok) {
        LogUtils::Log(std::string("RemoteConfigManager FetchAndGetValues activate: ") +
                      BoolText(result.activated));
        GetValues();
        stream->Emit();
        return;
    }
    engine::Log::Warning("RemoteConfigManager FetchAndGetValues e: " + result.error);
    // Unscaled time keeps the delay independent of the game's time scale.
    world.timers().After(
        kNetworkErrorDelay, [this, stream] { ShowNetworkError(stream); },
        engine::TimeKind::Unscaled);
}

void RemoteConfigManager::ShowNetworkError(const Stream& stream) {
    // Each retry makes a new stream and passes its emission on to the old one. After two failures,
    // the third fetch's stream wakes the second, which wakes the first.
    auto retry = [this, stream] { FetchAndGetValues()->Subscribe([stream] { stream->Emit(); }); };
    if (!Push(dialogs_.pushNetworkError, false, retry)) {
        // Without the dialog nothing would ever ask again.
        engine::Log::Warning(
            "RemoteConfigManager: the network dialog did not open; fetching again");
        retry();
    }
}

// Reads in a fixed order and stops at the first failure. If the second read fails,
// minAvailableVersionCode is already new while the other three fields keep their former values.
// The log line at the end shows the resulting mix.
void RemoteConfigManager::GetValues() {
    auto service = Service();
    std::string error;
    bool ok = service != nullptr;
    if (!service) error = "no remote configuration service";
    int64_t v = 0;
    bool b = false;
    // The assignment inside the condition carries a failure on, so later reads are skipped and
    // error keeps the first reason.
    if (ok && (ok = service->GetLong(KeyMinAvailableVersionCode, v, error)))
        minAvailableVersionCode = Low32(v);
    if (ok && (ok = service->GetLong(KeyInterstitialAdOffsetTime, v, error)))
        interstitialAdOffsetTime = Low32(v);
    if (ok && (ok = service->GetBool(KeyShowInterstitialAd, b, error))) showInterstitialAd = b;
    if (ok && (ok = service->GetLong(KeyShowInterstitialCountReallyShow, v, error)))
        showInterstitialCountReallyShow = Low32(v);
    if (!ok) engine::Log::Warning("远程配置json解析失败 " + error);
    LogUtils::Log(
        "RemoteConfig --> minAvailableVersionCode: " + std::to_string(minAvailableVersionCode) +
        "  interstitialAdOffsetTime: " + std::to_string(interstitialAdOffsetTime) +
        "  showInterstitialAd: " + BoolText(showInterstitialAd) +
        "  showInterstitialCountReallyShow: " + std::to_string(showInterstitialCountReallyShow));
}

bool RemoteConfigManager::CheckVersionAvailable() {
    int32_t v = Corvane::Bridge::Bridge::GetVersionCode();
    // The minimum itself is accepted: with 12 required, 12 passes and 11 does not.
    if (v >= minAvailableVersionCode) return true;
    LogUtils::Log("当前版本不可用");
    // The result is ignored, so the version is reported as unavailable whether or not a dialog
    // opened.
    Push(dialogs_.pushVersionTip, true, {});
    return false;
}

// Returns what the dialog's opener says, or false when none is set; ShowNetworkError relies on
// that to fetch again by itself. versionTip only picks the word in the warning.
bool RemoteConfigManager::Push(const PushDialog& push, bool versionTip,
                               std::function<void()> onClose) {
    if (push) return push(std::move(onClose));
    engine::Log::Warning(std::string("RemoteConfigManager: no ") +
                         (versionTip ? "version" : "network") + " dialog set; none shown");
    return false;
}
