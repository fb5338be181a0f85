/*
 * Shows one level's state and turns a tap into either a started level or a toast. Init must come
 * first, since it supplies the config and index and binds the tap; UpdateData then changes only
 * the two flags. Both finish in UpdateElement, while ClickItem reads the flags at the moment of
 * the tap, so a tile unlocked later needs no new listener.
 */
#include "game/screens/UIElement_LevelItem.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtension.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(UIElement_LevelItem)

namespace {
// Switches the whole object of a part on or off, and skips a part that is absent.
template <class T>
void Show(const engine::Ref<T>& part, bool visible) {
    if (T* p = part.get()) p->gameObject()->SetActive(visible);
}
}  // namespace

void UIElement_LevelItem::Init(std::shared_ptr<const LevelConfig> levelConfig, int index,
                               bool isUnlock, bool isPassed) {
    _levelConfig = std::move(levelConfig);
    _index = index;
    _isUnlock = isUnlock;
    _isPassed = isPassed;
    // Init runs once per tile; a second call must not make one tap start two levels.
    if (engine::Button* bt = btItem.get()) {
        // A listener_ of 0 means none has been bound yet.
        if (listener_) bt->onClick.RemoveListener(listener_);
        listener_ = bt->onClick.AddListener([this] { ClickItem(); });
    }
    UpdateElement();
}

void UIElement_LevelItem::UpdateData(bool isUnlock, bool isPassed) {
    _isUnlock = isUnlock;
    _isPassed = isPassed;
    UpdateElement();
}

void UIElement_LevelItem::UpdateElement() {
    // Indices count from 0 and the label from 1: index 4 shows "5".
    if (engine::Text* tv = tvIndex.get()) tv->SetText(std::to_string(_index + 1));
    Show(ivLock, !_isUnlock);
    Show(ivCrown, _isPassed);
    Show(tvIndex, _isUnlock);
}

void UIElement_LevelItem::ClickItem() {
    // Locked and unlocked taps are reported under different names, and the locked path returns
    // before a game is pushed.
    if (!_isUnlock) {
        BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::LevelItemLocked);
        if (ToastManager* toasts = ToastManager::Instance())
            toasts->ShowToast(StringExtension::Translation("toast/level_lock"));
        return;
    }
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::LevelItemUnlocked);
    UIPanelHelper::Instance().PushGame(_index, _levelConfig, false, true);
}

bool UIElement_LevelItem::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btItem", btItem) && ReadRef(reader, "tvIndex", tvIndex) &&
           ReadRef(reader, "ivLock", ivLock) && ReadRef(reader, "ivCrown", ivCrown);
}
