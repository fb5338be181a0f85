#pragma once
#include <SDL.h>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class RectTransform;

// Base of what the UI draws (images, texts). Takes its rectangle from the
// RectTransform on its object. raycastTarget decides whether the pointer can
// hit it; a disabled graphic neither draws nor takes the pointer.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Multiplies the colour; buttons and toggles set it for their states.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color x tint x the groups' alpha, as 0..255.
    SDL_Color DrawColor(float groupAlpha) const;

    RectTransform& rectTransform();
    virtual void Draw(const UiDrawContext&) {}

    void Awake() override;
    bool Deserialize(FieldReader& r) override;

  private:
    Color tint_{1, 1, 1, 1};
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
