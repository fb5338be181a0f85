/*
 * Keeps what the simulated ads show in one state: the presenter calls write it, the frame update
 * runs its countdown, and raycasts, clicks and drawing read it. A full-screen view stays stored
 * with its start time and callbacks until it is hidden or replaced. Presses are tested against
 * rectangles the painter works out from the viewport size, so window pixels are converted first.
 */
#include "game/ads/sim/AdOverlaySystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/sim/AdOverlayInput.h"
#include "game/ads/sim/AdOverlayPainter.h"

namespace {

// Half-open on both axes: with x = 0 and w = 10, 0 and 9.9 are inside and 10 is not, so an empty
// rectangle holds no point.
bool Inside(const SDL_Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

}  // namespace

AdOverlaySystem::AdOverlaySystem(engine::World& world) : world_(world) {
    // Like the UI's, these registrations live as long as the world's systems,
    // which go together, so they are never taken back.
    world_.System<engine::InputSystem>().AddRaycaster(kInputPriority, this);
    world_.System<engine::RenderSystem>().AddOverlay(
        engine::RenderSystem::kAdOverlayOrder,
        [this](SDL_Renderer* r, int w, int h) { Draw(r, w, h); });
}

AdOverlaySystem::~AdOverlaySystem() = default;

IAdPresenter* AdOverlaySystem::ForCurrentWorld() {
    engine::World* w = engine::World::Current();
    return w ? &w->System<AdOverlaySystem>() : nullptr;
}

engine::GameObject* AdOverlaySystem::InputObject() {
    if (!input_) {
        engine::GameObject* obj = world_.CreateObject("AdOverlay");
        obj->MarkDontDestroyOnLoad();
        obj->AddComponent<AdOverlayInput>()->overlays = this;
        input_ = obj;
    }
    return input_.get();
}

void AdOverlaySystem::ShowBanner(const std::string& unitId) {
    state_.bannerUnit = unitId;
    // Kept after the banner is hidden, unlike bannerUnit.
    shownUnits_[size_t(AdType::Banner)] = unitId;
    InputObject();
}

void AdOverlaySystem::HideBanner(const std::string& unitId) {
    // Hiding a unit that another banner has since replaced leaves the newer one up.
    if (state_.bannerUnit == unitId) state_.bannerUnit.reset();
}

// Replaces a view already up, whose callbacks are dropped uncalled. A negative countdown becomes 0
// and ends at the next OnAfterUpdate, not in here.
void AdOverlaySystem::ShowFullScreen(FullScreenAdView view) {
    view_ = std::move(view);
    shownAt_ = world_.time().unscaledTime();
    state_.fullScreenUp = true;
    state_.format = view_.format;
    state_.unitId = view_.unitId;
    shownUnits_[size_t(view_.format)] = view_.unitId;
    state_.countdownSeconds = std::max(0.0, view_.countdownSeconds);
    state_.remainingSeconds = state_.countdownSeconds;
    state_.countdownEnded = false;
    InputObject();
}

void AdOverlaySystem::HideFullScreen() {
    state_.fullScreenUp = false;
    // Drops both callbacks, so a hidden ad can neither end its countdown nor be closed.
    view_ = FullScreenAdView{};
}

void AdOverlaySystem::OnAfterUpdate() {
    if (!state_.fullScreenUp || state_.countdownEnded) return;
    double elapsed = world_.time().unscaledTime() - shownAt_;
    // Measured from the start, so frame steps add no error: 5 s shown at 10.0 leaves 2.5 at 12.5,
    // and 0 at 15.2.
    state_.remainingSeconds = std::max(0.0, state_.countdownSeconds - elapsed);
    if (state_.remainingSeconds > 0) return;
    state_.countdownEnded = true;
    // The flag set above makes this run once per showing. The callback is copied because it may
    // show or hide an ad, which overwrites view_ while it runs.
    if (auto onEnd = view_.onCountdownEnd) onEnd();
}

engine::Vec2 AdOverlaySystem::ToViewport(engine::Vec2 screenPx) const {
    const auto* rs = world_.FindSystem<engine::RenderSystem>();
    return rs ? rs->ScreenToViewport(screenPx) : screenPx;
}

engine::GameObject* AdOverlaySystem::Raycast(engine::Vec2 screenPx) {
    if (state_.fullScreenUp) return InputObject();
    if (state_.bannerUnit) {
        const auto* rs = world_.FindSystem<engine::RenderSystem>();
        if (!rs) return nullptr;
        const engine::PixelRect& vp = rs->viewport();
        if (Inside(AdOverlayPainter::BannerStrip(int(vp.width), int(vp.height)),
                   ToViewport(screenPx)))
            return InputObject();
    }
    return nullptr;
}

void AdOverlaySystem::Click(engine::Vec2 screenPx) {
    // An interstitial waits out its countdown; a rewarded ad may be left
    // early, giving up its reward, as players of real ones can.
    if (!state_.fullScreenUp) return;
    if (!state_.countdownEnded && state_.format != AdType::Rewarded) return;
    const auto* rs = world_.FindSystem<engine::RenderSystem>();
    if (!rs) return;
    const engine::PixelRect& vp = rs->viewport();
    if (!Inside(AdOverlayPainter::CloseButton(int(vp.width), int(vp.height)), ToViewport(screenPx)))
        return;
    // Taken out before HideFullScreen empties the view, and called after it: onClose may present
    // the ad underneath, which a later hide would take away again.
    auto onClose = std::move(view_.onClose);
    HideFullScreen();
    if (onClose) onClose();
}

void AdOverlaySystem::Draw(SDL_Renderer* renderer, int w, int h) {
    // The UI draws first in the frame; its count keeps the ads' lines cached.
    const auto* ui = world_.FindSystem<engine::UiSystem>();
    painter_.Draw(renderer, w, h, state_, world_.time().unscaledTime(),
                  ui ? ui->drawCount() : ++drawCount_);
}
