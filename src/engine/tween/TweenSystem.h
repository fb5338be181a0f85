#pragma once
#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// Runs the world's tweens after Update and the timers (frame step 5), each on
// the scaled or the unscaled clock. Tweens made during the walk start on the
// next frame; tweens killed during it are dropped after it.
class TweenSystem final : public FrameSystem {
  public:
    explicit TweenSystem(World& world) : world_(world) {}
    ~TweenSystem() override;

    void OnAfterUpdate() override;

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween linked to, or targeting, `owner`.
    void KillAll(const Object& owner, bool complete = false);
    void KillAll(bool complete = false);
    // Top-level tweens alive (playing or not).
    size_t ActiveCount() const;

  private:
    World& world_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
