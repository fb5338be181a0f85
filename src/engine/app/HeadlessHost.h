#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/app/HostServices.h"
#include "engine/scene/World.h"

namespace engine {

// Runs the game with no window and no sound device on a virtual clock: each
// frame advances exactly the frame time given, never the wall clock. While
// the application is in the background (AppFocus) frames do not run, as in
// the window host.
class HeadlessHost {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit HeadlessHost(const HostOptions& options = {});
    ~HeadlessHost();

    // Builds the scene; the first frame runs its Start steps.
    void Boot(const std::function<void(World&)>& boot);

    void Frame(double dt = kFrameTime);
    void Frames(int n, double dt = kFrameTime);
    // Frames until at least this much unscaled time has passed; none in the
    // background.
    void Seconds(double seconds);
    // As the window's focus events do.
    void SetFocused(bool focused);

    World& world() { return *world_; }
    KeyValueStore& store() { return services_.store(); }
    GameObject* Find(std::string_view path) const { return world_->Find(path); }

  private:
    HostServices services_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
