#include "game/player/PlayerManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/LogUtils.h"
#include "game/core/PrefsKeys.h"

TRAPWISE_REGISTER_COMPONENT(PlayerManager)

namespace {
// A count pushed past the 32-bit range stops at its end instead of wrapping
// to the other sign.
int32_t Saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(v, lo, hi));
}
}  // namespace

void PlayerManager::InitManager() {
    BaseManager<PlayerManager>::InitManager();
    // The stored count is trusted as read.
    light_ = engine::PlayerPrefs::GetInt(PrefsKeys::PlayerLight, 0);
    LogUtils::Log("PlayerManager InitManager light: " + std::to_string(light_));
    Raise();
}

void PlayerManager::AddLight(int32_t value) {
    light_ = Saturate(int64_t(light_) + value);
    Raise();
    SaveLight();
}

bool PlayerManager::UseLight(int32_t value) {
    if (light_ < value) return false;
    light_ = Saturate(int64_t(light_) - value);
    Raise();
    SaveLight();
    return true;
}

void PlayerManager::SaveLight() {
    engine::PlayerPrefs::SetInt(PrefsKeys::PlayerLight, light_);
    // A failed save is reported by the store itself; the count in memory stays.
    engine::PlayerPrefs::Save();
}

void PlayerManager::Raise() {
    if (onLightValueChanged.HasSubscribers()) onLightValueChanged.Invoke(light_);
}
