#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace engine {

class Renderer2D;

// Draws one world (frame step 8): the main camera's view of the sprites and
// tile layers, then the layers other modules draw on top (the UI at 100, the
// ad overlays at 200). Without an attached SDL renderer it keeps its lists and
// makes no SDL call, so the headless host can run everything else.
class RenderSystem : public FrameSystem {
  public:
    using Overlay = std::function<void(SDL_Renderer*, int w, int h)>;
    static constexpr int kUIOverlayOrder = 100;
    static constexpr int kAdOverlayOrder = 200;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void AttachRenderer(SDL_Renderer* renderer);
    // Also destroys the textures made for the renderer.
    void DetachRenderer();
    SDL_Renderer* renderer() const { return renderer_; }

    // Overlays draw after the world, lower order first, into the letterboxed
    // viewport (0, 0 is its top-left corner; w, h its size in pixels).
    int AddOverlay(int order, Overlay draw);
    void RemoveOverlay(int id);

    // Sorting layers from back to front; a name not listed draws as "Default".
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerIndex(std::string_view name) const;

    // The drawing surface's size in pixels; letterboxes it and hands every
    // camera the viewport. Render() calls it with the output size.
    void SetScreenSize(float width, float height);
    const PixelRect& viewport() const { return viewport_; }
    Vec2 screenSize() const { return screen_; }
    // A screen point in viewport pixels (what overlays draw in).
    Vec2 ScreenToViewport(Vec2 screenPx) const {
        return {screenPx.x - viewport_.x, screenPx.y - viewport_.y};
    }

    // Clears to the bars' black, draws the main camera's view (on a window
    // wider than the game, across the sides too, dimmed) and the overlays.
    void Render();
    // What the camera sees, in drawing order.
    std::vector<Renderer2D*> Collect(const Camera& camera) const;
    std::vector<Renderer2D*> Collect(const Rect& view) const;
    // How dark the sides of a landscape window are over the level (0..255).
    static constexpr Uint8 kSideDim = 120;
    int lastDrawCount() const { return lastDrawCount_; }

    void Add(Renderer2D* r);
    void Remove(Renderer2D* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    struct OverlayEntry {
        int id, order;
        Overlay draw;
    };

    World& world_;
    SDL_Renderer* renderer_ = nullptr;
    bool softwareRenderer_ = false;
    std::vector<Renderer2D*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    uint64_t nextSequence_ = 1;
    std::vector<std::string> sortingLayers_{"Default"};
    mutable std::vector<std::string> warnedLayers_;
    Vec2 screen_{Camera::kReferenceWidth, Camera::kReferenceHeight};
    PixelRect viewport_{0, 0, Camera::kReferenceWidth, Camera::kReferenceHeight};
    int lastDrawCount_ = 0;
};

}  // namespace engine
