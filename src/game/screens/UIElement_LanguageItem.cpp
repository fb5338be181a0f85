/*
 * Keeps one language's mark in step with the current language. A tap only asks Localization to
 * switch; the mark is redrawn by the change handler, which also runs once at start. The
 * subscription lasts while the item is enabled.
 */
#include "game/screens/UIElement_LanguageItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"

TRAPWISE_REGISTER_COMPONENT(UIElement_LanguageItem)

void UIElement_LanguageItem::Start() {
    if (engine::Button* bt = btLanguage.get()) {
        // The button's own image is remembered because UpdateElement later points the button at
        // another graphic.
        _btImage = bt->gameObject()->GetComponent<engine::Image>();
        bt->onClick.AddListener([this] { ClickLanguage(); });
    }
    OnLocalizationChangedHandler();
}

void UIElement_LanguageItem::OnEnable() {
    subscription_ =
        engine::Localization::Instance().Subscribe([this] { OnLocalizationChangedHandler(); });
}

void UIElement_LanguageItem::OnDisable() {
    engine::Localization::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

void UIElement_LanguageItem::OnLocalizationChangedHandler() {
    // Compared as exact text, so the prefab's code must be spelt as Localization reports it.
    _selected = engine::Localization::Instance().CurrentLanguage() == language;
    UpdateElement();
}

void UIElement_LanguageItem::UpdateElement() {
    if (engine::Image* mark = ivSelected.get()) mark->gameObject()->SetActive(_selected);
    engine::Button* bt = btLanguage.get();
    if (!bt) return;
    // The button's target graphic is the mark while selected and its own image otherwise. If that
    // image is absent, the previous target stays.
    engine::Image* target = _selected ? ivSelected.get() : _btImage.get();
    if (target) bt->SetTargetGraphic(target);
}

void UIElement_LanguageItem::ClickLanguage() {
    BuriedPointHelper::Instance().AllButtonClick(std::string(ButtonPosition::LanguagePrefix) +
                                                 language);
    engine::Localization::Instance().SetLanguage(language);
}

bool UIElement_LanguageItem::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btLanguage", btLanguage) && reader.Read("language", language) &&
           ReadRef(reader, "ivSelected", ivSelected);
}
