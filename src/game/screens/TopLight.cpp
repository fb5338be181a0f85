#include "game/screens/TopLight.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(TopLight)

void TopLight::Start() {
    PlayerManager* player = PlayerManager::Instance();
    Show(player ? player->light() : 0);
    if (engine::Button* bt = btLight.get()) bt->onClick.AddListener([this] { ClickLight(); });
}

void TopLight::OnEnable() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    // Counts spent or earned while the screen was set aside were not heard:
    // show the wallet as it is, and drop a count that chases an older one.
    world().System<engine::TweenSystem>().KillAll(*this);
    Show(player->light());
    subscription_ =
        player->onLightValueChanged.Subscribe([this](int32_t light) { OnLightValueChange(light); });
}

void TopLight::OnDisable() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->onLightValueChanged.Unsubscribe(subscription_);
    subscription_ = 0;
}

void TopLight::OnLightValueChange(int32_t light) {
    // An earlier count still running is left to run, as the count it chases
    // was also true. The tween dies with the widget and never writes to it
    // after. Unscaled, so the counter moves under a paused game too.
    engine::Ref<TopLight> self = this;
    engine::Tween::To<int>(
        world(), [self] { return self ? int(self->_light) : 0; },
        [self](int v) {
            if (self) self->Show(v);
        },
        int(light), kCountSeconds)
        .SetUpdate(true)
        .SetTarget(*this);
}

void TopLight::Show(int32_t light) {
    _light = light;
    if (engine::Text* tv = tvLight.get()) tv->SetText(std::to_string(light));
}

void TopLight::ClickLight() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TopBulb);
    UIPanelHelper::Instance().PushStore();
}

bool TopLight::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "tvLight", tvLight) && ReadRef(reader, "btLight", btLight);
}
