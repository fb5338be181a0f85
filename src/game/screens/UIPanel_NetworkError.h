#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// Shown when the remote configuration could not be fetched. Retry closes it
// with [true]; the remote configuration fetches again on that close.
//
// Prefab fields: "btRetry" (Button). The DialogTranslateAnim sits on the root.
class UIPanel_NetworkError : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btRetry;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickRetry();

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
};
