#pragma once
#include "engine/scene/Object.h"
#include "game/core/BaseManager.h"

namespace engine {
class FollowCamera2D;
class PolygonCollider2D;
class Transform;
}  // namespace engine

// The boot scene's follow camera. Before its first frame it works out, once,
// the lens size that keeps a level whole above the banner strip and the
// strip's height in world units.
class CameraManager : public BaseManager<CameraManager> {
  public:
    engine::Ref<engine::FollowCamera2D> virtualCamera;
    // The follow camera keeps its own confining shape; this names the one
    // to set it on (virtualCamera when unset).
    engine::Ref<engine::FollowCamera2D> confiner;

    float BannerHeightUnit() const { return bannerHeightUnit_; }
    float noBannerOrthographicSize() const { return _noBannerOrthographicSize; }
    float showBannerOrthographicSize() const { return _showBannerOrthographicSize; }

    void SetFollow(engine::Transform* target);
    // Confines the camera to the polygon (in the polygon's own space, so
    // moving its object moves the bounds) and, once the sizes are known,
    // gives the lens the size for the reserved banner strip.
    void SetBoundingShape2D(engine::PolygonCollider2D* polygon);

    void Awake() override;
    void Start() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void GeneratorBannerAdapter();
    float ReferenceWidth() const;

    float _noBannerOrthographicSize = -1;
    float _showBannerOrthographicSize = -1;
    float bannerHeightUnit_ = 0;
};
