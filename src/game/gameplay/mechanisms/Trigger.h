#pragma once
#include <string>
#include <vector>

#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"
#include "game/gameplay/mechanisms/StateLook.h"

// A trigger area that fires its list once, on the triggerBehaviorNum-th
// entry by a shape whose tag it accepts; then it ignores everything.
class Trigger : public BaseComponent {
  public:
    BehaviorList behaviorList;
    std::vector<std::string> tags{"Player"};
    engine::Ref<engine::GameObject> downState;
    engine::Ref<engine::GameObject> upState;
    int triggerBehaviorNum = 0;

    int triggerPlayerNum() const { return _triggerPlayerNum; }
    bool triggered() const { return _trigger; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    int _triggerPlayerNum = 0;
    bool _trigger = false;
};
