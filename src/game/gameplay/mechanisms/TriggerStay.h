#pragma once
#include <string>
#include <vector>

#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"
#include "game/gameplay/mechanisms/StateLook.h"

// A trigger area with an enter list and an exit list, fired on every
// qualifying entry and exit; no counter, no latch.
class TriggerStay : public BaseComponent {
  public:
    BehaviorList enterBehaviorList;
    BehaviorList exitBehaviorList;
    std::vector<std::string> tags{"Player"};
    engine::Ref<engine::GameObject> downState;
    engine::Ref<engine::GameObject> upState;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;
};
