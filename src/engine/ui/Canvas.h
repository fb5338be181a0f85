#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class RectTransform;
class UiSystem;

// The root of a UI tree drawn over the scene (screen-space overlay). A canvas
// at the top of its tree sizes its rectangle to the window divided by its
// CanvasScaler's factor; canvases draw in sortingOrder, higher on top, and
// the UI under the pointer is looked for in the reverse order.
class Canvas : public Component {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Window pixels per UI unit.
    float scaleFactor() const { return scale_; }
    // Canvas space (the root rectangle's local units, origin at its centre)
    // to window pixels (top-left origin, y down) and back.
    Rect CanvasToScreen(const Rect& canvasRect) const;
    Vec2 ScreenToCanvas(Vec2 screenPx) const;
    // A point of canvas space in window pixels.
    Vec2 CanvasToScreenPoint(Vec2 p) const;

    // Follows the window size and the scaler; the UI system calls it before
    // each layout pass.
    void Refresh();
    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    int sortingOrder_ = 0;
    float scale_ = 1;
    Rect viewport_{0, 0, 1080, 1920};  // window pixels the canvas covers
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
