#pragma once
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ConfinerShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

// A 2D follow camera: moves the camera it drives (field `camera`, else
// Camera::Main) towards its target with damping, keeps the camera's whole view
// inside a confining polygon, and sets the camera's orthographic size from its
// lens. Runs in LateUpdate, after everything has moved.
class FollowCamera2D : public Component {
  public:
    // Per axis, about the seconds to close 99% of the gap; 0 follows at once.
    Vec2 damping{1, 1};
    // Aims ahead of a target running sideways by this many seconds of its
    // speed, at most lookAheadMax units, so what it runs into is on screen
    // before it arrives; the lead itself eases in over lookAheadSmoothing.
    float lookAheadTime = 0;
    float lookAheadSmoothing = 0.5f;
    float lookAheadMax = 2;
    // How far the target may rise above the view's centre before the view
    // follows it up: a hop does not bob the whole level. Below the centre,
    // and once it has stood still (up or down) for settleTime seconds, it is
    // followed as ever, so a landing brings the view back to it.
    float riseZone = 0;
    float settleTime = 0.15f;
    // When above 0, the polygon gives way sideways rather than lose the
    // target: its centre stays this many units inside the view's left and
    // right edges (a character running off the level's end is seen to fall).
    float keepInView = 0;

    void Follow(Transform* target);
    Transform* follow() const;
    // The camera this drives; null falls back to the main camera.
    void SetCamera(Camera* c) { camera_ = c; }
    Camera* targetCamera() const;

    float lensOrthographicSize() const { return lensOrthographicSize_; }
    void SetLensOrthographicSize(float size);

    // Points of the confining polygon, in the local space of frame (world
    // units when frame is null). The frame is read every frame, so moving it
    // moves the bounds.
    void SetBoundingShape2D(std::vector<Vec2> points, Transform* frame = nullptr);
    void ClearBoundingShape();
    const ConfinerShape& confiner();

    // The next update jumps to the target instead of damping towards it.
    void SnapToTarget() { snap_ = true; }

    void LateUpdate() override;
    bool Deserialize(FieldReader& r) override;

  private:
    void RefreshShape();
    float Lead(Vec2 goal, float dt);

    Ref<GameObject> target_;
    Ref<Camera> camera_;
    float lensOrthographicSize_ = 5;
    std::vector<Vec2> shapePoints_;
    Ref<GameObject> shapeFrame_;
    bool shapeInWorld_ = true;
    ConfinerShape shape_;
    uint64_t shapeVersion_ = 0;
    bool shapeDirty_ = false;
    bool snap_ = true;
    Vec2 lastGoal_;
    float lead_ = 0;
    float stillFor_ = 0;  // seconds the target has not moved up or down
};

}  // namespace engine
