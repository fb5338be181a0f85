/*
 * Turns lists of renderers, cameras and overlays into one drawn frame. Renderers and cameras are
 * held as plain pointers that must be removed before they die. Render first brings the viewport up
 * to date with the output size, then has Collect cull and sort the renderers for a view, draws
 * them, and runs the overlays last. The viewport is shared state: cameras, the world pass and the
 * overlays all work from the same whole-pixel box.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {}

// The SDL renderer has to be alive here unless it was detached earlier, since its textures are
// released through the pointer.
RenderSystem::~RenderSystem() {
    DetachRenderer();
}

void RenderSystem::AttachRenderer(SDL_Renderer* renderer) {
    // Attaching the same renderer again keeps its textures; a different one, or null, first
    // releases those of the old.
    if (renderer_ && renderer_ != renderer) DetachRenderer();
    renderer_ = renderer;
    SDL_RendererInfo info{};
    softwareRenderer_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void RenderSystem::DetachRenderer() {
    if (!renderer_) return;
    TextureCache::Instance().ReleaseTextures(renderer_);
    renderer_ = nullptr;
}

int RenderSystem::AddOverlay(int order, Overlay draw) {
    int id = nextOverlayId_++;
    OverlayEntry e{id, order, std::move(draw)};
    // The first entry with a greater order marks the place, so equal orders draw in the order they
    // were added: a new 100 among 100, 200 goes between them.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    overlays_.insert(at, std::move(e));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerIndex falls back on this name by calling itself, and would never end without it.
    // Put in front, it gets index 0: Back, Front becomes Default, Back, Front, and unlisted names
    // draw rearmost.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    sortingLayers_ = std::move(names);
    warnedLayers_.clear();
}

int RenderSystem::SortingLayerIndex(std::string_view name) const {
    auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
    if (it != sortingLayers_.end()) return int(it - sortingLayers_.begin());
    // Collect asks for each visible renderer in every frame, so a missing name is remembered and
    // logged once until the layers are set again.
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.emplace_back(name);
        Log::Warning("Sorting layer '" + std::string(name) +
                     "' is not defined; drawing it as 'Default'");
    }
    return SortingLayerIndex("Default");
}

void RenderSystem::SetScreenSize(float width, float height) {
    screen_ = {width, height};
    PixelRect box = Camera::Letterbox(width, height);
    // Whole pixels: the SDL viewport and the cameras must agree exactly.
    float x = std::round(box.x), y = std::round(box.y);
    // The far edges are rounded, not the sizes, so the box ends on the nearest pixel: x 10.4 and
    // width 100.4 end at 110.8, giving x 10 and width 101.
    viewport_ = {x, y, std::round(box.x + box.width) - x, std::round(box.y + box.height) - y};
    for (Camera* c : cameras_) c->SetViewport(viewport_);
}

// The list's order does not matter: Collect sorts by a total order that ends
// in the sequence number, so a swap on removal leaves the drawing order alone.
void RenderSystem::Add(Renderer2D* r) {
    if (r->listIndex_ < renderers_.size() && renderers_[r->listIndex_] == r) return;
    // A renderer that was removed and added again gets a new number, so it then draws after its
    // equals.
    r->sequence_ = nextSequence_++;
    r->listIndex_ = renderers_.size();
    renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer2D* r) {
    const size_t i = r->listIndex_;
    if (i >= renderers_.size() || renderers_[i] != r) return;
    // The last entry fills the gap and learns its new index, which keeps removal at constant time.
    renderers_[i] = renderers_.back();
    renderers_[i]->listIndex_ = i;
    renderers_.pop_back();
    // This comes last because r may itself be the last entry, and then the index was just written
    // back to it.
    r->listIndex_ = SIZE_MAX;
}

void RenderSystem::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
    // SetScreenSize reaches only the cameras known at the time and Render calls it only on a
    // change of size, so a late camera gets the viewport here.
    c->SetViewport(viewport_);
    cameras_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
    std::erase(cameras_, c);
}

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    // Boxes that merely touch count as overlapping, so a renderer right at the view's edge is
    // kept.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}
}  // namespace

std::vector<Renderer2D*> RenderSystem::Collect(const Camera& camera) const {
    return Collect(camera.ViewRect());
}

std::vector<Renderer2D*> RenderSystem::Collect(const Rect& view) const {
    struct Item {
        int layer, order;
        float z;
        uint64_t seq;
        Renderer2D* r;
    };
    std::vector<Item> items;
    items.reserve(renderers_.size());
    for (Renderer2D* r : renderers_) {
        if (!r->drawable() || !Overlaps(r->bounds(), view)) continue;
        // Keys are read once per renderer, so the sort compares numbers and looks up no layer
        // names.
        items.push_back({SortingLayerIndex(r->sortingLayerName), r->sortingOrder,
                         r->transform().position().z, r->sequence(), r});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        return a.seq < b.seq;
    });
    std::vector<Renderer2D*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.r);
    return out;
}

void RenderSystem::Render() {
    if (!renderer_) return;
    // With a logical size (the window host) SDL letterboxes and scales by
    // itself: draw in its units and leave its viewport alone. Setting the
    // logical size again puts back a viewport an overlay may have changed.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    const bool logical = logicalW > 0 && logicalH > 0;
    int outW = logicalW, outH = logicalH;
    if (logical)
        SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
    else
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (float(outW) != screen_.x || float(outH) != screen_.y)
        SetScreenSize(float(outW), float(outH));

    if (!logical) SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The bars; without any, the camera's background covers it all anyway.
    if (logical || viewport_.x > 0 || viewport_.y > 0 || viewport_.width < float(outW) ||
        viewport_.height < float(outH) || !Camera::Main(world_))
        SDL_RenderClear(renderer_);
    SDL_Rect vp{int(viewport_.x), int(viewport_.y), int(viewport_.width), int(viewport_.height)};
    if (!logical) SDL_RenderSetViewport(renderer_, &vp);

    TextureCache::Instance().NextFrame();
    // Counts Draw calls: a renderer seen in both the column and a side adds one for each.
    lastDrawCount_ = 0;
    // Bodies at their poses between the last two steps, for this draw only.
    world_.BeginDraw();
    Camera* cam = Camera::Main(world_);
    // A size of zero would divide by zero below. Without a usable camera the world is skipped, but
    // the overlays still draw.
    if (cam && cam->orthographicSize > 0) {
        auto to8 = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        const Color& bg = cam->backgroundColor;
        RenderView view;
        view.renderer = renderer_;
        view.textures = &TextureCache::Instance();
        view.center = cam->transform().position().xy();
        view.width = viewport_.width;
        view.height = viewport_.height;
        // orthographicSize is half the view's height in world units: 1000 pixels at size 5 give
        // 100 pixels per unit.
        view.pixelsPerUnit = viewport_.height / (2 * cam->orthographicSize);
        view.world = cam->ViewRect();
        view.bakeFlips = softwareRenderer_;
        view.software = softwareRenderer_;
        auto drawWorld = [&](const RenderView& v, const Rect& seen) {
            std::vector<Renderer2D*> drawn = Collect(seen);
            // Under an opaque backdrop the background would be filled for
            // nothing: a whole pass over the pixels on the software renderer.
            if (drawn.empty() || !drawn.front()->HidesTheView(v)) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, to8(bg.r), to8(bg.g), to8(bg.b), 255);
                SDL_RenderFillRect(renderer_, nullptr);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (Renderer2D* r : drawn) {
                r->Draw(v);
                ++lastDrawCount_;
            }
        };
        // A landscape window: its sides show the level going on, dimmed,
        // instead of black bars. Drawn apart, so the column is drawn exactly
        // as it is without them.
        if (!logical && viewport_.y == 0 && viewport_.x > 0) {
            SDL_RenderSetViewport(renderer_, nullptr);
            const float ppu = view.pixelsPerUnit, w = float(outW);
            RenderView wide = view;
            // Moves the centre so that a world point lands on the same window pixel as in the
            // column. With a window 1000 wide and a column at 301, 399 wide, the middles differ by
            // 0.5 pixel, or 0.005 units at 100 pixels per unit.
            wide.center.x -= (viewport_.x + viewport_.width * 0.5f - w * 0.5f) / ppu;
            wide.width = w;
            float left = wide.center.x - w * 0.5f / ppu;
            SDL_Rect sides[2] = {{0, 0, vp.x, outH}, {vp.x + vp.w, 0, outW - vp.x - vp.w, outH}};
            for (const SDL_Rect& side : sides) {
                if (side.w <= 0) continue;
                // Narrowed to the one side, so that Collect leaves out what only the column or the
                // other side shows.
                wide.world = {left + float(side.x) / ppu, view.world.y, float(side.w) / ppu,
                              view.world.height};
                SDL_RenderSetClipRect(renderer_, &side);
                drawWorld(wide, wide.world);
                // Blending is still on from drawWorld, so 120 of 255 black leaves about 53% of the
                // level's brightness.
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kSideDim);
                SDL_RenderFillRect(renderer_, nullptr);
            }
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderSetViewport(renderer_, &vp);
        }
        drawWorld(view, view.world);
    }

    // A layer may remove itself (or another) while drawing.
    std::vector<OverlayEntry> layers = overlays_;
    // The copy lacks layers added during this loop; they first draw in the next frame.
    for (auto& o : layers) {
        bool still = std::any_of(overlays_.begin(), overlays_.end(),
                                 [&](const OverlayEntry& e) { return e.id == o.id; });
        if (still && o.draw) o.draw(renderer_, vp.w, vp.h);
    }
    // Ends only after the overlays, so they see the same in-between poses as the world pass.
    world_.EndDraw();
    if (!logical) SDL_RenderSetViewport(renderer_, nullptr);
}

}  // namespace engine
