#pragma once
#include <cstdint>
#include <string>

#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Base of what the render system draws in the world: sprites and tile layers.
// Drawn in order of sorting layer, then sortingOrder, then farther z first.
class Renderer2D : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // World-space box around what is drawn; the camera culls by it.
    virtual Rect bounds() const = 0;
    // Whether there is anything to draw at all (a hidden tile layer says no).
    virtual bool drawable() const { return true; }
    virtual void Draw(const RenderView& view) = 0;
    // Whether its drawing leaves no pixel of the view showing what is behind
    // (an opaque backdrop): then the camera's background need not be filled.
    virtual bool HidesTheView(const RenderView&) { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // Order of registration; keeps equal keys in a stable order.
    uint64_t sequence() const { return sequence_; }

  protected:
    bool ReadSorting(FieldReader& r);

  private:
    friend class RenderSystem;
    uint64_t sequence_ = 0;
    // Its place in the render system's list, so adding and removing take
    // constant time (a map holds tens of thousands of renderers).
    size_t listIndex_ = SIZE_MAX;
};

}  // namespace engine
