#pragma once
#include <memory>

#include "engine/scene/World.h"
#include "engine/time/MainThreadPort.h"

// The fetch workers' way to the main thread of one world. Closed when the
// world goes, so a late answer is dropped instead of reaching a dead queue.
class RemoteConfigPort : public engine::FrameSystem {
  public:
    explicit RemoteConfigPort(engine::World& world)
        : port_(std::make_shared<engine::MainThreadPort>(world.mainThread())) {}
    ~RemoteConfigPort() override { port_->Close(); }

    const std::shared_ptr<engine::MainThreadPort>& port() const { return port_; }

  private:
    std::shared_ptr<engine::MainThreadPort> port_;
};
