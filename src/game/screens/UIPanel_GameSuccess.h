#pragma once
#include "game/screens/UIPanel_GameResult.h"

// The screen after a passed level: next level, replay, or home to the level
// list. Plays the applause once. The pass is already stored when it opens.
//
// Arguments: [level index (int32)]. Prefab fields: those of
// UIPanel_GameResult and "btNext" (Button).
class UIPanel_GameSuccess : public UIPanel_GameResult {
  public:
    engine::Ref<engine::Button> btNext;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

  protected:
    std::string_view RestartPosition() const override;
    std::string_view HomePosition() const override;

  private:
    void ClickNext();
};
