/*
 * Writes the phrase for a key into the Text beside it, on enabling and whenever the localization
 * notifies its subscribers.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/assets/FieldReader.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    // While disabled only the key is stored; OnEnable shows it.
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (key_.empty()) return;
    if (auto* t = gameObject()->GetComponent<Text>())
        t->SetText(Localization::Instance().Get(key_, key_, replaceTokens));
}

void LocalizedText::OnEnable() {
    // Changes while disabled are caught up here.
    Refresh();
    subscription_ = Localization::Instance().Subscribe([this] { Refresh(); });
}

void LocalizedText::OnDisable() {
    // The callback holds a plain pointer to this component, so it must not outlive the enabled
    // state.
    Localization::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

bool LocalizedText::Deserialize(FieldReader& r) {
    return r.Read("key", key_) && r.Read("replaceTokens", replaceTokens);
}

}  // namespace engine
