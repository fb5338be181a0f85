#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// The developers' panel: wipes the store, adds or takes bulbs and switches the
// two flags of TestManager; in the browser it also downloads the analytics
// lines. Reached in debug builds only (TestPanelKey).
//
// Prefab fields: "btClose", "btClearAll", "btAddLight1", "btAddLight10",
// "btUseLight1", "btUseLight10", "btDownloadAnalytics" (Buttons), "tvLight"
// (Text), "toggleUnlockAllLevel", "toggleBlockAd" (Toggles), "tvAdUnits" (Text: the
// ad units last shown, which the ads themselves do not name).
class UIPanel_Test : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;
    engine::Ref<engine::Button> btClearAll;
    engine::Ref<engine::Text> tvLight;
    engine::Ref<engine::Button> btAddLight1;
    engine::Ref<engine::Button> btAddLight10;
    engine::Ref<engine::Button> btUseLight1;
    engine::Ref<engine::Button> btUseLight10;
    engine::Ref<engine::Button> btDownloadAnalytics;
    engine::Ref<engine::Toggle> toggleUnlockAllLevel;
    engine::Ref<engine::Toggle> toggleBlockAd;
    engine::Ref<engine::Text> tvAdUnits;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickClearAll();
    static void ClickDownloadAnalytics();
    void OnLightValueChangedHandler(int32_t value);
    void ShowAdUnits();

    int subscription_ = 0;
};
