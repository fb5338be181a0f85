#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// An on/off switch. A click flips it; onValueChanged hears every change of
// isOn, from a click or from code. `graphic` (the check mark) is shown while on.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    void ShowGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
