#include "engine/app/HeadlessHost.h"

#include "engine/app/AppFocus.h"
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

void HeadlessHost::Boot(const std::function<void(World&)>& boot) {
    boot(*world_);
}

namespace {
bool InBackground(World& w) {
    auto* focus = w.FindSystem<AppFocus>();
    return focus && focus->inBackground();
}

// Frames take no time here, so work on the wall clock would otherwise land
// at a virtual moment that depends on the machine's load.
void AwaitBackgroundWork(World& w) {
    w.backgroundWork().WaitIdle(std::chrono::seconds(15));
}
}  // namespace

void HeadlessHost::Frame(double dt) {
    if (InBackground(*world_)) return;
    AwaitBackgroundWork(*world_);
    world_->Frame(dt);
}

void HeadlessHost::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

void HeadlessHost::Seconds(double seconds) {
    if (InBackground(*world_)) return;
    double end = world_->time().unscaledTime() + seconds - 1e-9;
    while (world_->time().unscaledTime() < end) {
        AwaitBackgroundWork(*world_);
        world_->Frame(kFrameTime);
    }
}

void HeadlessHost::SetFocused(bool focused) {
    world_->System<AppFocus>().SetFocused(focused);
}

}  // namespace engine
