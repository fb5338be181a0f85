#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIElement.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// One language of the language dialog. A tap makes it the current language;
// every item follows the change, so exactly the current one shows its mark.
//
// Prefab fields: "btLanguage" (Button), "language" (the language code, as the
// phrase tables name it: "en", "zh-Hans"), "ivSelected" (Image, the mark).
class UIElement_LanguageItem : public BaseUIElement {
  public:
    engine::Ref<engine::Button> btLanguage;
    std::string language;
    engine::Ref<engine::Image> ivSelected;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateElement() override;

    bool selected() const { return _selected; }

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickLanguage();
    void OnLocalizationChangedHandler();

    engine::Ref<engine::Image> _btImage;
    bool _selected = false;
    int subscription_ = 0;
};
