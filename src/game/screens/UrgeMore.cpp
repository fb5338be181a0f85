/*
 * Keeps a button invisible for a short wait, fades it in, then reports clicks and opens an e-mail.
 * Start builds the tween sequence and OnDestroy kills it, so the fade does not outlive the
 * component.
 */
#include "game/screens/UrgeMore.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/platform/UrlHelper.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"

TRAPWISE_REGISTER_COMPONENT(UrgeMore)

void UrgeMore::Start() {
    auto* group = GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // The tween callbacks hold this Ref and test it on each call, because the group may be gone
    // while the sequence still runs.
    engine::Ref<engine::CanvasGroup> g = group;
    engine::World& w = world();
    _sequence = engine::Sequence::Create(w);
    _sequence.AppendInterval(kWaitSeconds)
        .Append(engine::Tween::Fade(
            w, [g] { return g ? g->alpha : 0.0f; },
            [g](float a) {
                if (g) g->alpha = a;
            },
            1.0f, kFadeSeconds))
        .SetLink(*this);
    if (engine::Button* bt = btUrgeMore.get()) bt->onClick.AddListener([this] { ClickUrgeMore(); });
}

void UrgeMore::ClickUrgeMore() {
    // The tag comes straight before the suffix: "list" would give "list-点击催更".
    BuriedPointHelper::Instance().AllButtonClick(tag +
                                                 std::string(ButtonPosition::MoreLevelsSuffix));
    UrlHelper::Email();
}

void UrgeMore::OnDestroy() {
    _sequence.Kill();
}

bool UrgeMore::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "btUrgeMore", btUrgeMore) && reader.Read("tag", tag);
}
