#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Graphic;

// Base of buttons and toggles: whether it acts, and the tint of its target
// graphic for its state, faded on unscaled time so it works while the game is
// paused. A drag that starts on it is handed to the scroll view around it, so
// lists of buttons still scroll (the pointer router then sends no click).
class Selectable : public Component {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return target_.get(); }
    // The tint moves to the new graphic at once; the old one keeps no tint.
    void SetTargetGraphic(Graphic* g);

    State state() const;
    bool isPressed() const { return pressed_; }
    // Pointer over it (mouse only; the UI system tells).
    void SetHighlighted(bool h) { highlighted_ = h; }

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Deserialize(FieldReader& r) override;

  protected:
    Color TargetTint() const;
    void SnapTint();

  private:
    Component* DragReceiver();

    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
    Ref<Graphic> target_;
    Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    bool fading_ = false;
    Ref<Component> dragReceiver_;
};

}  // namespace engine
