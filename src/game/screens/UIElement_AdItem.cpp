/*
 * Swaps two buttons according to whether a rewarded video is ready, and credits one bulb when the
 * ad reports success. Readiness is read once at start and then followed through a subscription
 * held only while the item is enabled. A tap on the ready button is reported before the video is
 * requested; a tap on the other one only shows a toast.
 */
#include "game/screens/UIElement_AdItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/core/StringExtension.h"
#include "game/player/PlayerManager.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/ToastManager.h"

TRAPWISE_REGISTER_COMPONENT(UIElement_AdItem)

void UIElement_AdItem::Start() {
    if (engine::Button* bt = btAd.get()) bt->onClick.AddListener([this] { ClickAd(); });
    if (engine::Button* bt = btLoading.get()) bt->onClick.AddListener([this] { ClickLoading(); });
    AdManager* ads = AdManager::Instance();
    // Sets both buttons without waiting for an event. With no ad manager the loading button shows.
    OnRewardedReadyValueChanged(ads && ads->isRewarded);
}

void UIElement_AdItem::OnEnable() {
    if (AdManager* ads = AdManager::Instance())
        subscription_ = ads->onRewardedReadyValueChanged.Subscribe(
            [this](bool ready) { OnRewardedReadyValueChanged(ready); });
}

void UIElement_AdItem::OnDisable() {
    if (AdManager* ads = AdManager::Instance())
        ads->onRewardedReadyValueChanged.Unsubscribe(subscription_);
    subscription_ = 0;
}

// The two buttons get opposite states, so a tap reaches the handler that fits the readiness last
// heard.
void UIElement_AdItem::OnRewardedReadyValueChanged(bool value) {
    if (engine::Button* bt = btAd.get()) bt->gameObject()->SetActive(value);
    if (engine::Button* bt = btLoading.get()) bt->gameObject()->SetActive(!value);
}

void UIElement_AdItem::ClickLoading() {
    if (ToastManager* toasts = ToastManager::Instance())
        toasts->ShowToast(StringExtension::Translation("toast/ad_not_ready"));
}

void UIElement_AdItem::ClickAd() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::StoreAdBulb);
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Holds nothing of the dialog: the bulb is credited even if it has closed.
    ads->ShowRewarded(kAdPositionType, kAdPosition, [](bool enable) {
        // A false result earns nothing. The player is looked up when the result arrives, not when
        // the video is requested.
        if (!enable) return;
        if (PlayerManager* player = PlayerManager::Instance()) player->AddLight(1);
    });
}

bool UIElement_AdItem::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btAd", btAd) && ReadRef(reader, "btLoading", btLoading);
}
