#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/gameplay/LevelConfig.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class DialogTranslateAnim;

// The hint of the level being played. Paid for (showTip), it shows the hint
// and a skip button; otherwise a lock and a button that unlocks the hint with
// a rewarded advertisement. Pops with [ResultTip "Skip"], [ResultTip "AdTip"]
// (closed after an advertisement unlocked it) or nothing.
//
// Arguments: [level (shared_ptr<const LevelConfig>), showTip (bool)].
// Prefab fields: "btClose", "btSkip", "btAd" (Button), "tvTip" (Text),
// "ivLock" (Image); a DialogTranslateAnim on the panel's own object.
class UIPanel_Tip : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;
    engine::Ref<engine::Button> btSkip;
    engine::Ref<engine::Button> btAd;
    engine::Ref<engine::Text> tvTip;
    engine::Ref<engine::Image> ivLock;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

    bool showTip() const { return _showTip; }
    bool adTip() const { return _adTip; }

  private:
    void ClickClose();
    void ClickSkip();
    void ClickAd();
    void UpdateUI();
    void PopWith(const ObjectArray& result);

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
    bool _adTip = false;
    std::shared_ptr<const LevelConfig> _levelConfig;
    bool _showTip = false;
    bool closed_ = false;
};
