/*
 * Shows one message and takes it away again. Show fills the text, notes where the prefab rests,
 * moves it out of sight and builds a tween sequence that enters, waits, leaves and finally
 * destroys the object. The sequence is kept in a member so that OnDestroy can stop it if the toast
 * goes earlier.
 */
#include "game/ui/Toast.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

TRAPWISE_REGISTER_COMPONENT(Toast)

void Toast::Show(const std::string& text) {
    if (engine::Text* tv = tvText.get())
        tv->SetText(text);
    else
        engine::Log::Warning("Toast: '" + gameObject()->Path() + "' has no tvText for \"" + text +
                             "\"");

    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    auto* group = GetOrAddComponent<engine::CanvasGroup>();
    engine::Ref<engine::RectTransform> rt = rect;
    engine::Ref<engine::CanvasGroup> g = group;
    // Read before setY and setAlpha below overwrite them: the prefab's own height and alpha are
    // where the entrance ends.
    float restY = rect ? rect->anchoredPosition().y : 0;
    float restAlpha = group->alpha;
    auto setY = [rt](float y) {
        if (!rt) return;
        engine::Vec2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, y});
    };
    auto getY = [rt] { return rt ? rt->anchoredPosition().y : 0.0f; };
    auto setAlpha = [g](float a) {
        if (g) g->alpha = a;
    };
    auto getAlpha = [g] { return g ? g->alpha : 0.0f; };
    // Start out of sight now, not one frame later when the sequence begins.
    setY(kEnterY);
    setAlpha(0);

    engine::World& w = world();
    _sequence = engine::Sequence::Create(w);
    // Join runs a tween beside the one just appended, so each move shares its 0.25 s with a fade:
    // in until 0.25 s, still until 1.25 s, gone at 1.5 s.
    _sequence.Append(engine::Tween::FromTo<float>(w, setY, kEnterY, restY, kMoveSeconds))
        .Join(engine::Tween::Fade(w, getAlpha, setAlpha, restAlpha, kMoveSeconds))
        .AppendInterval(kStaySeconds)
        .Append(engine::Tween::To<float>(w, getY, setY, kLeaveY, kMoveSeconds))
        .Join(engine::Tween::Fade(w, getAlpha, setAlpha, 0, kMoveSeconds));
    engine::Ref<engine::GameObject> self = gameObject();
    _sequence.SetUpdate(true).SetLink(*this).OnComplete([self] {
        if (self) self->world().Destroy(self.get());
    });
}

void Toast::OnDestroy() {
    _sequence.Kill();
}

bool Toast::Deserialize(engine::FieldReader& reader) {
    engine::Text* tv = tvText.get();
    // Read into a plain pointer first, so tvText stays as it was when the field is refused.
    if (!reader.ReadComponent("tvText", tv)) return false;
    tvText = tv;
    return true;
}
