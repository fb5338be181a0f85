#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// Shown when this build is below the lowest version the remote configuration
// allows. It never closes: the player leaves the game or writes to support.
//
// Prefab fields: "btExit", "btEmail" (Buttons). The DialogTranslateAnim sits on the root.
class UIPanel_VersionTip : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btExit;
    engine::Ref<engine::Button> btEmail;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickExit();
    void ClickEmail();

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
};
