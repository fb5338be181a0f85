/*
 * Lays out, draws and hit-tests the UI. The constructor hooks it into the input system and into a
 * render overlay, whose callback sets the viewport and then draws. Draw and Raycast both run
 * UpdateLayout first, then walk the object trees of the root canvases, combining each object's
 * scale and offset with its parent's. Drawing goes from the back canvas to the front and from
 * parent to child; hit-testing goes the other way round, so what was painted last is found first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"

namespace engine {
namespace {
UiAffine LocalAffine(const RectTransform& rt) {
    Vec3 s = rt.transform().localScale();
    Vec3 p = rt.transform().localPosition();
    return {{s.x, s.y}, {p.x, p.y}};
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world), raycaster_(*this) {
    // The input system outlives every use of the raycaster, and the world
    // tears systems down together, so it is never unregistered.
    world_.System<InputSystem>().AddRaycaster(InputSystem::kUiPriority, &raycaster_);
    RenderSystem& rs = world_.System<RenderSystem>();
    overlayId_ =
        rs.AddOverlay(RenderSystem::kUIOverlayOrder, [this, &rs](SDL_Renderer* r, int w, int h) {
            // Taken anew on each draw, so a viewport that moved or changed size is in place before
            // the layout runs.
            const PixelRect& vp = rs.viewport();
            SetViewport({vp.x, vp.y, vp.width, vp.height});
            Draw(r, w, h);
        });
}

UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(Vec2 px) {
    SetViewport({0, 0, px.x, px.y});
}

void UiSystem::SetViewport(Rect px) {
    // At least one pixel each way, so sizes derived from the viewport are not zero.
    if (px.width < 1) px.width = 1;
    if (px.height < 1) px.height = 1;
    viewport_ = px;
}

// Until SetSafeArea is called this is the whole viewport, measured from its own corner rather than
// the window's.
Rect UiSystem::safeArea() const {
    if (safeAreaSet_) return safeArea_;
    return {0, 0, viewport_.width, viewport_.height};
}

void UiSystem::SetSafeArea(Rect px) {
    safeArea_ = px;
    safeAreaSet_ = true;
}

void UiSystem::Register(Canvas& c) {
    // Registering a canvas twice changes nothing; it keeps its first sequence number.
    for (auto& e : canvases_)
        if (e.canvas == &c) return;
    canvases_.push_back({&c, nextSeq_++});
    SortCanvases();
}

void UiSystem::Unregister(Canvas& c) {
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == &c; });
}

// Equal sorting orders fall back to registration order, the later canvas in front. Drawing does
// not check the order, so this must run again when a sortingOrder changes.
void UiSystem::SortCanvases() {
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) {
                         if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
                             return a.canvas->sortingOrder() < b.canvas->sortingOrder();
                         return a.seq < b.seq;
                     });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& e : canvases_) out.push_back(e.canvas);
    return out;
}

void UiSystem::AddLayout(LayoutController& l) {
    if (std::find(layouts_.begin(), layouts_.end(), &l) == layouts_.end()) layouts_.push_back(&l);
    // Sorting waits for the next UpdateLayout, so adding many controllers costs one sort.
    layoutsSorted_ = false;
}

void UiSystem::RemoveLayout(LayoutController& l) {
    std::erase(layouts_, &l);
}

void UiSystem::OnComponentDestroyed(Component& c) {
    // OnDisable already unregistered them; this catches components that were
    // never enabled being deleted while still listed. Every destroyed
    // component comes here (all of a big level at once): only these two kinds
    // pay for a walk of the lists.
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) Unregister(*canvas);
    if (auto* layout = dynamic_cast<LayoutController*>(&c)) RemoveLayout(*layout);
}

void UiSystem::RefreshCanvases() {
    for (auto& e : canvases_) e.canvas->Refresh();
}

void UiSystem::UpdateLayout() {
    RefreshCanvases();
    if (!layoutsSorted_) {
        // Lower phases run first; controllers of the same phase keep the order in which they were
        // added.
        std::stable_sort(layouts_.begin(), layouts_.end(),
                         [](LayoutController* a, LayoutController* b) {
                             return a->LayoutPhase() < b->LayoutPhase();
                         });
        layoutsSorted_ = true;
    }
    // A controller may enable another; walk a copy.
    std::vector<LayoutController*> batch = layouts_;
    for (LayoutController* l : batch) {
        // An earlier ApplyLayout may have removed this controller, even by destroying it, so the
        // pointer is looked up in the live list before use. Controllers added meanwhile wait for
        // the next call.
        if (std::find(layouts_.begin(), layouts_.end(), l) == layouts_.end()) continue;
        if (l->LayoutDirty()) l->ApplyLayout();
    }
}

GameObject* UiSystem::Raycast(Vec2 screenPx) {
    // Layout may have changed since the last draw, and the hit must match the current positions.
    UpdateLayout();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& c = *it->canvas;
        // A canvas inside another rectangle is left to the walk of the tree above it; starting
        // here as well would visit it twice.
        if (!c.isActiveAndEnabled() || c.rectTransform().parentRect()) continue;
        Vec2 p = c.ScreenToCanvas(screenPx);
        if (GameObject* hit = RaycastNode(*c.gameObject(), {}, c, p, false, true)) return hit;
    }
    return nullptr;
}

GameObject* UiSystem::RaycastNode(GameObject& obj, const UiAffine& parent, Canvas& canvas, Vec2 pt,
                                  bool blocked, bool root) {
    if (!obj.activeSelf()) return nullptr;
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) return nullptr;
    rt->EnsureLayout();
    // The root's own position and scale are left out, since canvas coordinates start there. Below
    // it mappings combine: a parent of scale 2 and offset 10 with a child of scale 3 at 5 gives
    // scale 6 and offset 20.
    UiAffine aff = root ? parent : parent.Then(LocalAffine(*rt));
    for (auto* g : obj.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Being blocked does not end the walk, because a group further down with
        // ignoreParentGroups can lift it. That is why blocked is tested only after the children.
        blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
    }
    Rect r = aff.Map(rt->rect());
    // A mask hides its whole subtree outside its rectangle. Without one, children are tested even
    // where they stick out of their parent.
    if (obj.GetComponent<RectMask2D>() && !r.Contains(pt)) return nullptr;
    const auto& kids = obj.children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k)
        if (GameObject* hit = RaycastNode(**k, aff, canvas, pt, blocked, false)) return hit;
    if (blocked || !r.Contains(pt)) return nullptr;
    // One active graphic that accepts raycasts is enough, and the hit is its object, not the
    // graphic.
    for (auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return &obj;
    }
    return nullptr;
}

void UiSystem::Draw(SDL_Renderer* renderer, int w, int h) {
    if (!renderer) return;
    // The cached textures cannot be used with the new renderer.
    if (renderer_ && renderer_ != renderer) TextTextureCache::Instance().ReleaseTextures(renderer_);
    renderer_ = renderer;
    // The target is the viewport itself: drawing starts at its corner.
    if (w > 0 && h > 0 && (viewport_.width != float(w) || viewport_.height != float(h)))
        SetViewport({viewport_.x, viewport_.y, float(w), float(h)});
    UpdateLayout();
    // Raised before drawing, so the text of this draw carries the same number that Sweep compares
    // with below.
    ++drawCount_;
    for (auto& e : canvases_) {
        Canvas& c = *e.canvas;
        if (c.isActiveAndEnabled() && !c.rectTransform().parentRect())
            DrawNode(*c.gameObject(), {}, c, 1, true, nullptr);
    }
    // Leaves no clip behind for whatever draws next.
    SDL_RenderSetClipRect(renderer, nullptr);
    TextTextureCache::Instance().Sweep(drawCount_);
}

void UiSystem::DrawNode(GameObject& obj, const UiAffine& parent, Canvas& canvas, float alpha,
                        bool root, const SDL_Rect* clip) {
    if (!obj.activeSelf()) return;
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) return;
    rt->EnsureLayout();
    UiAffine aff = root ? parent : parent.Then(LocalAffine(*rt));
    for (auto* g : obj.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25, while ignoreParentGroups starts
        // again at the group's own 0.5.
        alpha = g->ignoreParentGroups ? a : alpha * a;
    }
    if (alpha <= 0) return;
    UiDrawContext ctx;
    ctx.renderer = renderer_;
    ctx.screen = canvas.CanvasToScreen(aff.Map(rt->rect()));
    // Drawing starts at the viewport's corner: with the viewport at x 100, a window position of
    // 150 becomes 50.
    ctx.screen.x -= viewport_.x;
    ctx.screen.y -= viewport_.y;
    ctx.alpha = alpha;
    // The vertical scale stands for both axes, and its sign is dropped so that a flipped object
    // still has a positive scale.
    ctx.scale = canvas.scaleFactor() * std::abs(aff.scale.y);
    ctx.canvasScale = canvas.scaleFactor();
    ctx.frame = drawCount_;
    // Only what can show is drawn: inside the clip, or the target when unclipped.
    const Rect& sr = ctx.screen;
    // Rectangles that merely touch an edge count as outside. Only the object's own graphics are
    // skipped; its children are still walked, since they may reach into view.
    bool visible = clip ? !(sr.x >= clip->x + clip->w || sr.x + sr.width <= clip->x ||
                            sr.y >= clip->y + clip->h || sr.y + sr.height <= clip->y)
                        : !(sr.x >= viewport_.width || sr.x + sr.width <= 0 ||
                            sr.y >= viewport_.height || sr.y + sr.height <= 0);
    if (visible)
        for (auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled()) g->Draw(ctx);
        }
    // Lives in this call's frame because childClip may point to it throughout the recursion below.
    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    if (obj.GetComponent<RectMask2D>()) {
        own = {int(ctx.screen.x), int(ctx.screen.y), int(ctx.screen.width + 0.5f),
               int(ctx.screen.height + 0.5f)};
        // Nested masks can only shrink the clip: a mask from 80 to 130 inside a clip from 0 to 100
        // leaves 80 to 100.
        if (clip) SDL_IntersectRect(&own, clip, &own);
        childClip = &own;
        SDL_RenderSetClipRect(renderer_, &own);
    }
    // Children may be added by a draw; index instead of iterating.
    for (size_t i = 0; i < obj.children().size(); ++i)
        DrawNode(*obj.children()[i], aff, canvas, alpha, false, childClip);
    // Puts back the clip from above, or none, so that this mask does not cut off the siblings
    // drawn next.
    if (childClip != clip) SDL_RenderSetClipRect(renderer_, clip);
}

}  // namespace engine
