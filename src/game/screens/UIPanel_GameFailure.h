#pragma once
#include <string>

#include "game/screens/UIPanel_GameResult.h"

// The screen after a lost level: replay, or home to the level list. It
// counts the deaths on the level since it was last won, names a cause the
// player could not see, and takes Enter, the jump keys or the pad's A as
// Try Again.
//
// Arguments: [level index (int32), cause (string, optional: the phrase key
// of what ended the play)]. Prefab fields: those of UIPanel_GameResult and
// "tvDeaths", "tvCause" (Text, optional).
class UIPanel_GameFailure : public UIPanel_GameResult {
  public:
    engine::Ref<engine::Text> tvDeaths;
    engine::Ref<engine::Text> tvCause;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  protected:
    std::string_view RestartPosition() const override;
    std::string_view HomePosition() const override;

  private:
    void TryAgainKey();

    std::string cause_;
};
