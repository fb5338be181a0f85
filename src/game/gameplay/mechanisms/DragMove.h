#pragma once
#include "engine/scene/Math.h"
#include "game/core/BaseComponent.h"

namespace engine {
class GameObject;
}

// An object the player drags with a finger, kept inside a rectangle around
// where it started: lt is the offset of its left-top corner, rb of its
// right-bottom corner. A rail drawn under it covers every place it can go,
// so the player sees which way it moves before touching it.
class DragMove : public BaseComponent {
  public:
    engine::Vec2 lt;
    engine::Vec2 rb;

    bool WantsPointer() const override { return true; }
    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    bool Deserialize(engine::FieldReader& reader) override;

    // The rail's object, or null for a block that cannot move at all.
    engine::GameObject* rail() const { return rail_; }

    static constexpr const char* kRailSprite = "Art/Mechanisms/drag_rail";

  private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& data) const;
    // Makes, resizes or removes the rail to fit lt and rb.
    void MakeRail();

    engine::Vec3 _initialPosition;
    engine::Vec3 _downMousePos;
    engine::Vec3 _downPosition;
    engine::GameObject* rail_ = nullptr;
    engine::Vec3 railPosition_;
};
