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
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }

    // A new load starts: the loaded flag drops and earlier loads go stale.
    uint64_t BeginLoad() {
        loaded_ = false;
        return ++load_;
    }
    bool IsLoad(uint64_t load) const { return load_ == load; }
    // A shown ad has been used up.
    void MarkShown() { loaded_ = false; }

    // Worker thread: sets the loaded flag for Loaded, then calls the listener.
    // Nothing is raised once the object is destroyed.
    void Raise(SimAdEvent event) {
        if (destroyed_) return;
        if (event == SimAdEvent::Loaded) loaded_ = true;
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
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    std::atomic<uint64_t> load_{0};
};
