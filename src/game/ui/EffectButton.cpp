/*
 * Adds a scale animation to the plain button: a press shrinks it to 0.9, a release springs it back
 * to 1. The base handler runs before each effect.
 */
#include "game/ui/EffectButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

TRAPWISE_REGISTER_COMPONENT(EffectButton)

void EffectButton::OnPointerDown(const engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    DownEffect();
}

void EffectButton::OnPointerUp(const engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    UpEffect();
}

void EffectButton::DownEffect() {
    _downTween = engine::DOScale(transform(), 0.9f, 0.15f).SetUpdate(true);
}

void EffectButton::UpEffect() {
    _upTween =
        engine::DOScale(transform(), 1.0f, 0.8f).SetEase(engine::Ease::OutElastic).SetUpdate(true);
}

void EffectButton::OnDestroy() {
    engine::Button::OnDestroy();
    // Both tweens write this object's scale, so neither may outlive it.
    _downTween.Kill();
    _upTween.Kill();
}
