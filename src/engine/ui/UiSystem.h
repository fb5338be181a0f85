#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class Canvas;
class LayoutController;

// The UI of one world: its canvases, the window they cover, the layout pass,
// what the pointer hits, and the drawing over the scene.
//
// Drawing order: canvases by sortingOrder (then the order they were enabled),
// each tree depth first, a parent before its children, earlier siblings
// first; so later siblings and higher canvases are on top, and the pointer
// looks for its target in the reverse order. Headless there is no renderer:
// nothing is drawn, while layout and pointer work as in a window.
class UiSystem : public FrameSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // The window the UI covers, in pixels. Hosts set it on resize; the
    // drawing hook also follows the size it is given. Default 1080 x 1920.
    void SetScreenSize(Vec2 px);
    Vec2 screenSize() const { return {viewport_.width, viewport_.height}; }
    // Where the UI sits in the window (top-left origin); x, y non-zero when the
    // host letterboxes.
    void SetViewport(Rect px);
    Rect viewport() const { return viewport_; }
    // The part of the window not covered by notches, in pixels with the origin
    // at the bottom-left (as phones report it). Defaults to the whole window.
    Rect safeArea() const;
    void SetSafeArea(Rect px);
    void ResetSafeArea() { safeAreaSet_ = false; }

    // Runs layout controllers that changed and brings canvases in line with
    // the window. Called before each raycast and draw and after LateUpdate.
    void UpdateLayout();
    // The top-most raycast target under a window point, or null.
    GameObject* Raycast(Vec2 screenPx);
    // Draws every canvas into the viewport: the renderer's drawing origin is
    // the viewport's corner and w, h its size (the render system's overlay
    // hook calls it that way).
    void Draw(SDL_Renderer* renderer, int w, int h);
    uint64_t drawCount() const { return drawCount_; }

    // For canvases and layout components.
    void Register(Canvas& c);
    void Unregister(Canvas& c);
    void SortCanvases();
    // In drawing order.
    std::vector<Canvas*> canvases() const;
    void AddLayout(LayoutController& l);
    void RemoveLayout(LayoutController& l);

    void OnLateUpdate() override { UpdateLayout(); }
    void OnComponentDestroyed(Component& c) override;
    int Order() const override { return 50; }

  private:
    void RefreshCanvases();
    GameObject* RaycastNode(GameObject& obj, const UiAffine& parent, Canvas& canvas, Vec2 canvasPt,
                            bool blocked, bool root);
    void DrawNode(GameObject& obj, const UiAffine& parent, Canvas& canvas, float alpha, bool root,
                  const SDL_Rect* clip);

    World& world_;
    Rect viewport_{0, 0, 1080, 1920};
    Rect safeArea_{};
    bool safeAreaSet_ = false;
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t seq;
    };
    std::vector<CanvasEntry> canvases_;
    uint64_t nextSeq_ = 0;
    std::vector<LayoutController*> layouts_;
    bool layoutsSorted_ = true;
    UiRaycaster raycaster_;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t drawCount_ = 0;
    int overlayId_ = -1;
};

}  // namespace engine
