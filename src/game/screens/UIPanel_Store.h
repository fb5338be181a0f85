#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// Where bulbs are earned: its advertisement item (UIElement_AdItem) grants one
// bulb per rewarded video watched.
//
// Prefab fields: "btClose" (Button). The DialogTranslateAnim sits on the root.
class UIPanel_Store : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickClose();

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
};
