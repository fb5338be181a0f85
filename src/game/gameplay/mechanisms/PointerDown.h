#pragma once
#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"
#include "game/gameplay/mechanisms/StateLook.h"

// A level object the player presses: fires its list once, on the press that
// brings the count to triggerBehaviorNum (0 or 1: the first press).
class PointerDown : public BaseComponent {
  public:
    BehaviorList behaviorList;
    engine::Ref<engine::GameObject> downState;
    engine::Ref<engine::GameObject> upState;
    int triggerBehaviorNum = 0;

    int triggerPlayerNum() const { return _triggerPlayerNum; }
    bool triggered() const { return _trigger; }

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    int _triggerPlayerNum = 0;
    bool _trigger = false;
};
