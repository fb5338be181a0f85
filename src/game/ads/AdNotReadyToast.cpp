#include "game/ads/AdNotReadyToast.h"

#include "game/core/LogUtils.h"

void ShowAdNotReadyToast() {
    // Until the toast lands the phrase key is logged instead.
    LogUtils::Log("toast/ad_not_ready");
}
