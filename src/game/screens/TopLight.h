#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The bulb counter of the top bar. It shows the count whenever it becomes
// enabled and counts up or down to every later count over a quarter second;
// a tap opens the store (without a button it only shows the count).
//
// Prefab fields: "tvLight" (Text), "btLight" (Button, may be absent).
class TopLight : public BaseComponent {
  public:
    static constexpr float kCountSeconds = 0.25f;

    engine::Ref<engine::Text> tvLight;
    engine::Ref<engine::Button> btLight;

    // The count shown now; lags the wallet while it counts.
    int32_t shownLight() const { return _light; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickLight();
    void OnLightValueChange(int32_t light);
    void Show(int32_t light);

    int32_t _light = 0;
    int subscription_ = 0;
};
