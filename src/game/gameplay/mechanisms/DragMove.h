#pragma once
#include "engine/scene/Math.h"
#include "game/core/BaseComponent.h"

// An object the player drags with a finger, kept inside a rectangle around
// where it started: lt is the offset of its left-top corner, rb of its
// right-bottom corner.
class DragMove : public BaseComponent {
  public:
    engine::Vec2 lt;
    engine::Vec2 rb;

    bool WantsPointer() const override { return true; }
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& data) const;

    engine::Vec3 _initialPosition;
    engine::Vec3 _downMousePos;
    engine::Vec3 _downPosition;
};
