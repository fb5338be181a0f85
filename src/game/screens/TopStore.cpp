/*
 * Binds the button's click to a handler that first reports the click and then pushes the store
 * panel.
 */
#include "game/screens/TopStore.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(TopStore)

void TopStore::Start() {
    // The listener captures this object and is added once, at start; with no button the tap does
    // nothing.
    if (engine::Button* bt = btStore.get()) bt->onClick.AddListener([this] { ClickStore(); });
}

void TopStore::ClickStore() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TopStore);
    UIPanelHelper::Instance().PushStore();
}

bool TopStore::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btStore", btStore);
}
