#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view like Unity's ScrollRect: dragging moves `content` inside
// `viewport` (its own rectangle when none is set); released, the content
// glides on (inertia) and springs back when pulled past an end (elastic).
// Runs on unscaled time, so lists scroll while the game is paused.
class ScrollRect : public Component {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    UiEvent<Vec2> onValueChanged;     // the normalized position

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 at the bottom (left), 1 at the top (right).
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);

    bool WantsPointer() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;

    void OnDisable() override;
    void LateUpdate() override;
    bool Deserialize(FieldReader& r) override;

  private:
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float v, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    Rect viewBounds_{}, contentBounds_{};
    Rect prevView_{}, prevContent_{};
};

}  // namespace engine
