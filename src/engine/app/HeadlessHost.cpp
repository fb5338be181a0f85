#include "engine/app/HeadlessHost.h"

#include "engine/app/EngineSetup.h"

namespace engine {

HeadlessHost::HeadlessHost(const HostOptions& options) : services_(options) {
    RegisterEngineComponents();
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    SetUpWorld(*world_, /*silentAudio=*/true);
}

HeadlessHost::~HeadlessHost() {
    world_.reset();
    World::SetCurrent(nullptr);
}

void HeadlessHost::Boot(const std::function<void(World&)>& boot) { boot(*world_); }

void HeadlessHost::Frame(double dt) { world_->Frame(dt); }

void HeadlessHost::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world_->Frame(dt);
}

void HeadlessHost::Seconds(double seconds) {
    double end = world_->time().unscaledTime() + seconds - 1e-9;
    while (world_->time().unscaledTime() < end) world_->Frame(kFrameTime);
}

}  // namespace engine
