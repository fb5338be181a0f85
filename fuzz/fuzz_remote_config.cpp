// The remote configuration document as a server or a file may deliver it:
// parsed and activated by the same values class the HTTP service uses, then
// read by the manager into the game's settings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "game/services/IRemoteConfigService.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/RemoteConfigValues.h"

namespace {
// The service with the network taken out: the document is the input.
class DocumentService : public IRemoteConfigService {
  public:
    RemoteConfigValues values;

    void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) override {
        values.SetDefaults(std::move(defaults));
        if (done) done();
    }
    void FetchAndActivate(std::function<void(RemoteConfigFetchResult)>) override {}
    bool GetLong(std::string_view key, int64_t& value, std::string& error) override {
        return values.GetLong(key, value, error);
    }
    bool GetBool(std::string_view key, bool& value, std::string& error) override {
        return values.GetBool(key, value, error);
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto service = std::make_shared<DocumentService>();
    auto& manager = RemoteConfigManager::Instance();
    manager.SetService(service);
    manager.SetDefaults({});

    std::string error;
    auto doc = RemoteConfigValues::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (doc) service->values.Activate(std::move(*doc));
    manager.GetValues();
    (void)manager.InterstitialAdOffsetTime();
    (void)manager.ShowInterstitialCountReallyShow();
    manager.SetService(nullptr);
    return 0;
}
