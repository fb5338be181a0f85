#pragma once
#include <functional>
#include <string>
#include <utility>

// One pending interstitial request. Any action may be empty.
struct InterstitialAdCallback {
    using Action = std::function<void()>;

    InterstitialAdCallback(std::string adPositionType, std::string adPosition, Action onNext,
                           Action onNoAd, Action onRepeat)
        : adPositionType(std::move(adPositionType)),
          adPosition(std::move(adPosition)),
          onNext(std::move(onNext)),
          onNoAd(std::move(onNoAd)),
          onRepeat(std::move(onRepeat)) {}

    std::string adPositionType;  // kept with the request, never sent
    std::string adPosition;      // the "adPosition" of its analytics events
    Action onNext;
    Action onNoAd;
    Action onRepeat;
};
