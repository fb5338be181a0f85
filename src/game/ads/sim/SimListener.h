#pragma once
#include <mutex>

#include "game/ads/sdk/AdsSdkTypes.h"
#include "game/ads/sim/SimAdObject.h"

// The listener of one simulated ad object: set on the main thread, copied
// under the lock and called outside it on the worker. Events the listener
// type has no handler for (a banner's show failure or reward) are dropped.
template <class Listener>
class SimListener {
  public:
    void Set(Listener listener) {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }

    // rewarded: only a rewarded ad hands out its reward.
    void Deliver(SimAdEvent event, bool rewarded) {
        Listener l;
        {
            std::lock_guard lock(mutex_);
            l = listener_;
        }
        switch (event) {
            case SimAdEvent::Loaded:
                if (l.onLoaded) l.onLoaded();
                break;
            case SimAdEvent::LoadFailed:
                if (l.onLoadFailed) l.onLoadFailed(AdError{3, "No fill."});
                break;
            case SimAdEvent::Opening:
                if (l.onOpening) l.onOpening();
                break;
            case SimAdEvent::ShowFailed:
                if constexpr (requires { l.onShowFailed; })
                    if (l.onShowFailed) l.onShowFailed(AdError{1, "The ad could not be shown."});
                break;
            case SimAdEvent::Closed:
                if (l.onClosed) l.onClosed();
                break;
            case SimAdEvent::Reward:
                if constexpr (requires { l.onUserEarnedReward; })
                    if (rewarded && l.onUserEarnedReward) l.onUserEarnedReward(AdReward{"bulb", 1});
                break;
        }
    }

  private:
    std::mutex mutex_;
    Listener listener_;
};
