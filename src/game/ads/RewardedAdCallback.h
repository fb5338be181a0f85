#pragma once
#include <functional>
#include <string>
#include <utility>

// One pending rewarded request. Any action may be empty.
struct RewardedAdCallback {
    using Action = std::function<void()>;

    RewardedAdCallback(std::string adPositionType, std::string adPosition, Action onNext,
                       Action onCancel, Action onNoAd, Action onRepeat)
        : adPositionType(std::move(adPositionType)),
          adPosition(std::move(adPosition)),
          onNext(std::move(onNext)),
          onCancel(std::move(onCancel)),
          onNoAd(std::move(onNoAd)),
          onRepeat(std::move(onRepeat)) {}

    std::string adPositionType;  // kept with the request, never sent
    std::string adPosition;      // the "adPosition" of its analytics events
    Action onNext;
    Action onCancel;
    Action onNoAd;
    Action onRepeat;
};
