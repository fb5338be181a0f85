/*
 * Binds the button's click to a handler that first reports the click and then pushes the settings
 * panel.
 */
#include "game/screens/TopSettings.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(TopSettings)

void TopSettings::Start() {
    // The button is looked up once here, after Deserialize has filled the reference; without one
    // nothing is bound.
    if (engine::Button* bt = btSettings.get()) bt->onClick.AddListener([this] { ClickSettings(); });
}

void TopSettings::ClickSettings() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TopSetting);
    UIPanelHelper::Instance().PushSettings();
}

bool TopSettings::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btSettings", btSettings);
}
