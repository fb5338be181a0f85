#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIElement.h"

namespace engine {
class Button;
}

// The store's "watch a video for a bulb" item: the watch button while a
// rewarded video is ready, the loading button while none is.
//
// Prefab fields: "btAd", "btLoading" (Buttons).
class UIElement_AdItem : public BaseUIElement {
  public:
    static constexpr const char* kAdPositionType = "灯泡";
    static constexpr const char* kAdPosition = "商店获得灯泡";

    engine::Ref<engine::Button> btAd;
    engine::Ref<engine::Button> btLoading;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateElement() override {}

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickAd();
    void ClickLoading();
    void OnRewardedReadyValueChanged(bool value);

    int subscription_ = 0;
};
