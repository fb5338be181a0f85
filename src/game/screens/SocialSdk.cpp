/*
 * Logs the first Init call and ignores any later one.
 */
#include "game/screens/SocialSdk.h"

#include "game/core/LogUtils.h"

void SocialSdk::Init() {
    if (initialized_) return;
    initialized_ = true;
    LogUtils::Log("SocialSdk Init: nothing to start on this platform");
}
