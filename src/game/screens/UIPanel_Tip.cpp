/*
 * Shows a level's hint either locked behind a rewarded ad or already open, depending on the
 * arguments. SetArguments must run before Init, which needs the level and _showTip. A successful
 * ad sets _showTip and _adTip and redraws through UpdateUI; the second flag later decides the
 * result ClickClose reports. Closing and skipping both end in PopWith, guarded by closed_.
 */
#include "game/screens/UIPanel_Tip.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/GlobalConstant.h"
#include "game/core/StringExtension.h"
#include "game/screens/BackKey.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/GameScreenControls.h"
#include "game/services/AdPosition.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Tip)

void UIPanel_Tip::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    TipScreenArgs args = TipScreenArgs::Unpack(arguments);
    // args is a local copy, so the config can be moved out of it.
    _levelConfig = std::move(args.levelConfig);
    _showTip = args.showTip;
}

void UIPanel_Tip::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    if (engine::Button* b = btClose.get()) b->onClick.AddListener([this] { ClickClose(); });
    if (engine::Button* b = btSkip.get()) b->onClick.AddListener([this] { ClickSkip(); });
    if (engine::Button* b = btAd.get()) b->onClick.AddListener([this] { ClickAd(); });
    if (engine::Text* text = tvTip.get()) {
        // The text is filled in even while the hint is locked; UpdateUI only switches its
        // visibility, so unlocking needs no second lookup. Without a level the error is logged and
        // the dialog still opens.
        if (_levelConfig)
            text->SetText(StringExtension::Translation(_levelConfig->LevelTip()));
        else
            engine::Log::Error("UIPanel_Tip: opened without a level; no hint to show");
    }
    UpdateUI();
}

void UIPanel_Tip::Update() {
    engine::Button* close = btClose.get();
    // The back key is consumed only after the close button proves usable, so otherwise it stays
    // available.
    if (close && GameScreenControls::Usable(close->gameObject()) && BackKey::Consume(world()))
        ClickClose();
}

void UIPanel_Tip::UpdateUI() {
    // One flag drives all four parts. With _showTip false the ad button and lock are active while
    // skip and text are off; true reverses each of them.
    if (engine::Button* b = btAd.get()) b->gameObject()->SetActive(!_showTip);
    if (engine::Button* b = btSkip.get()) b->gameObject()->SetActive(_showTip);
    if (engine::Image* lock = ivLock.get()) lock->gameObject()->SetActive(!_showTip);
    // Only the text component is switched here; its object stays active, unlike the buttons and
    // the lock.
    if (engine::Text* text = tvTip.get()) text->SetEnabled(_showTip);
}

void UIPanel_Tip::ClickAd() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TipAd);
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Warning("UIPanel_Tip: no ad manager; the hint stays locked");
        return;
    }
    // The answer may come after the dialog is gone; then it changes nothing.
    engine::Ref<UIPanel_Tip> self = this;
    ads->ShowRewarded(std::string(AdPosition::TypeBulb), std::string(AdPosition::GameTip),
                      [self](bool enable) {
                          UIPanel_Tip* tip = self.get();
                          // A refused reward, a destroyed dialog or one already closing leaves
                          // everything as it was. The null test must come before closed_ is read.
                          if (!enable || !tip || tip->closed_) return;
                          tip->_showTip = true;
                          // Marks a hint unlocked by an ad in this dialog, as opposed to one that
                          // was open from the start.
                          tip->_adTip = true;
                          tip->UpdateUI();
                      });
}

void UIPanel_Tip::ClickSkip() {
    if (closed_) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TipSkip);
    // Skip reports the same result whether or not an ad was watched first.
    PopWith({GlobalConstant::Name(GlobalConstant::ResultTip::Skip)});
}

void UIPanel_Tip::ClickClose() {
    if (closed_) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::TipClose);
    // A hint opened through _showTip alone closes with an empty result; one unlocked here by an ad
    // returns the AdTip name to the opener.
    if (_adTip)
        PopWith({GlobalConstant::Name(GlobalConstant::ResultTip::AdTip)});
    else
        PopWith({});
}

// Only this dialog: a second tap in the same frame must not pop the screen
// under it.
void UIPanel_Tip::PopWith(const ObjectArray& result) {
    // Set even if nothing is popped below, so further clicks and a late ad answer are ignored.
    closed_ = true;
    UIPanelManager* manager = UIPanelManager::Instance();
    // Emptiness is tested first because TopPanel needs an entry to return.
    if (!manager || manager->stack().empty() || manager->TopPanel().panel.get() != this) return;
    manager->Pop(result);
}

bool UIPanel_Tip::Deserialize(engine::FieldReader& reader) {
    // Stops at the first field that fails to read.
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btClose", btClose) &&
           ReadRef(reader, "btSkip", btSkip) && ReadRef(reader, "btAd", btAd) &&
           ReadRef(reader, "tvTip", tvTip) && ReadRef(reader, "ivLock", ivLock);
}
