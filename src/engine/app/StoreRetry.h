#pragma once
#include "engine/scene/World.h"

namespace engine {

// Retries the store's failed saves on the game's clock (a full disk may get
// room back while the player just watches a level).
class StoreRetry final : public FrameSystem {
  public:
    explicit StoreRetry(World& world) : world_(world) {}
    void OnLateUpdate() override;

  private:
    World& world_;
};

}  // namespace engine
