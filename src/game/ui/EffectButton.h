#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

// A button that shrinks a little when pressed and springs back when
// released, on unscaled time. Click, press and release work as on any button.
class EffectButton : public engine::Button {
  public:
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDestroy() override;

    virtual void DownEffect();
    virtual void UpEffect();

  protected:
    // Neither stops the other: a quick release leaves both writing the
    // scale until the press tween ends.
    engine::Tween _downTween;
    engine::Tween _upTween;
};
