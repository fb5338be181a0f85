#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/services/RemoteConfigDefault.h"
#include "game/services/RemoteConfigFetchResult.h"

// The outside remote configuration service: defaults registered up front, a
// fetch that activates the latest values, and typed reads of the active
// values. Never throws.
class IRemoteConfigService {
  public:
    virtual ~IRemoteConfigService() = default;

    virtual void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) = 0;
    // done runs once, on any thread.
    virtual void FetchAndActivate(std::function<void(RemoteConfigFetchResult)> done) = 0;
    // The active value of key, else its default. False, with why, when there
    // is neither or the value is not of the type asked for.
    virtual bool GetLong(std::string_view key, int64_t& value, std::string& error) = 0;
    virtual bool GetBool(std::string_view key, bool& value, std::string& error) = 0;
};
