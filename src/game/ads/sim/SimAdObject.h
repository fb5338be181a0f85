#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ads/AdType.h"

class SimulatedAdNetwork;

// What the simulated network raises on an ad object.
enum class SimAdEvent { Loaded, LoadFailed, Opening, ShowFailed, Closed, Reward };

// The network's side of one ad object (a banner view or a full-screen ad).
// Raise runs on the worker thread; everything else on the main thread.
class SimAdObject : public std::enable_shared_from_this<SimAdObject> {
  public:
    SimAdObject(AdType format, std::string unitId, std::weak_ptr<SimulatedAdNetwork> network)
        : format_(format), unitId_(std::move(unitId)), network_(std::move(network)) {}
    virtual ~SimAdObject() = default;

    AdType format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    bool loaded() const { return (state_ & 1) != 0; }
    bool destroyed() const { return destroyed_; }

    // A new load starts: the loaded flag drops and earlier loads go stale.
    uint64_t BeginLoad() {
        uint64_t s = state_.load();
        while (!state_.compare_exchange_weak(s, ((s >> 1) + 1) << 1)) {
        }
        return (s >> 1) + 1;
    }
    bool IsLoad(uint64_t load) const { return (state_ >> 1) == load; }
    // A shown ad has been used up.
    void MarkShown() { state_ &= ~uint64_t(1); }

    // Worker thread: the answer to one load. Says nothing when a newer load
    // has begun; for Loaded, the check and the setting of the flag are one
    // step, so a load begun in between is never left looking loaded.
    void RaiseForLoad(uint64_t load, SimAdEvent event) {
        if (destroyed_) return;
        uint64_t s = state_.load();
        do {
            if ((s >> 1) != load) return;
        } while (event == SimAdEvent::Loaded && !state_.compare_exchange_weak(s, (load << 1) | 1));
        Deliver(event);
    }

    // Worker thread: an event of no particular load (opening, closed, ...).
    // Nothing is raised once the object is destroyed.
    void Raise(SimAdEvent event) {
        if (destroyed_) return;
        Deliver(event);
    }

  protected:
    virtual void Deliver(SimAdEvent event) = 0;
    std::shared_ptr<SimulatedAdNetwork> network() const { return network_.lock(); }
    void MarkDestroyed() { destroyed_ = true; }

  private:
    const AdType format_;
    const std::string unitId_;
    const std::weak_ptr<SimulatedAdNetwork> network_;
    std::atomic<bool> destroyed_{false};
    // The current load's number and the loaded flag in one word: load << 1 | loaded.
    std::atomic<uint64_t> state_{0};
};
