/*
 * Builds the entrance and exit of a dialog from tweens. PlayForward takes the mask's current
 * opacity and the content's current position as end values, puts both at their starting values at
 * once, and runs one sequence that brings them back. PlayBackwards leaves mask and content alone
 * and fades a CanvasGroup on the dialog's own object instead. The tween callbacks hold Refs and
 * test them on each use, so a target that is gone is skipped.
 */
#include "game/ui/DialogTranslateAnim.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ColorExtension.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(DialogTranslateAnim)

namespace {
constexpr float kInSeconds = 0.6f;
constexpr float kElasticPeriod = 0.6f;
constexpr float kOutSeconds = 0.25f;
}  // namespace

void DialogTranslateAnim::PlayForward(float delayStart, Action action) {
    engine::World& w = world();
    forward_ = engine::Sequence::Create(w);
    // Only the motion waits: the mask is cleared and the content raised below without delay, so
    // the dialog does not show at rest first.
    if (delayStart > 0) forward_.AppendInterval(delayStart);
    if (engine::Image* mask = maskImage.get()) {
        // Read before the mask is cleared. The dialog must be at rest here, as a call during an
        // entrance would take a half-faded opacity for the final one.
        float alpha = mask->color.a;
        ColorExtension::SetOpacity(*mask, 0);
        engine::Ref<engine::Image> m = mask;
        forward_.Append(engine::Tween::Fade(
            w, [m] { return m ? m->color.a : 0.0f; },
            [m](float a) {
                if (m) ColorExtension::SetOpacity(*m, a);
            },
            alpha, kInSeconds));
    }
    if (engine::RectTransform* content = moveContent.get()) {
        engine::Vec2 rest = content->anchoredPosition();
        UIPanelManager* manager = UIPanelManager::Instance();
        float height = manager ? manager->SizeDelta().y : 1920.0f;
        // With a resting y of 100 and a height of 1920, the content starts at 2020 and comes down
        // to 100.
        content->SetAnchoredPosition(rest + engine::Vec2{0, height});
        engine::Ref<engine::RectTransform> c = content;
        auto move = engine::Tween::To<engine::Vec2>(
                        w, [c] { return c ? c->anchoredPosition() : engine::Vec2{}; },
                        [c](engine::Vec2 p) {
                            if (c) c->SetAnchoredPosition(p);
                        },
                        rest, kInSeconds)
                        .SetEase(engine::Ease::OutElastic, 0, kElasticPeriod);
        // With the mask when there is one, so both start together.
        if (maskImage)
            forward_.Join(move);
        else
            forward_.Append(move);
    }
    forward_.SetUpdate(true).SetLink(*this).OnComplete([action] {
        if (action) action();
    });
}

void DialogTranslateAnim::PlayBackwards(Action action) {
    auto* group = GetOrAddComponent<engine::CanvasGroup>();
    // Switched off before the fade, so the close button cannot be hit again during it.
    group->blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> g = group;
    backwards_ = engine::Tween::Fade(
                     world(), [g] { return g ? g->alpha : 0.0f; },
                     [g](float a) {
                         if (g) g->alpha = a;
                     },
                     0, kOutSeconds)
                     .SetUpdate(true)
                     .SetLink(*this)
                     .OnComplete([action] {
                         if (action) action();
                     });
}

bool DialogTranslateAnim::Deserialize(engine::FieldReader& reader) {
    // The fields are written only after both reads succeed, so a failed read leaves them as they
    // were.
    engine::Image* mask = maskImage.get();
    engine::RectTransform* content = moveContent.get();
    if (!reader.ReadComponent("maskImage", mask) || !reader.ReadComponent("moveContent", content))
        return false;
    maskImage = mask;
    moveContent = content;
    return true;
}
