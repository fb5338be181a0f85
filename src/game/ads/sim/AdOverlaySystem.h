#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/Raycaster.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/ads/sim/AdOverlayPainter.h"
#include "game/ads/sim/AdOverlayState.h"
#include "game/ads/sim/IAdPresenter.h"

// The simulated ads on screen, one per world: the banner strip and the
// full-screen ads, drawn above every panel. While a full-screen ad is up it
// takes every press; the banner strip takes the presses on it. Countdowns run
// on the unscaled clock, so an ad counts down while a dialog holds time at 0.
class AdOverlaySystem : public engine::FrameSystem, public IAdPresenter, public engine::Raycaster {
  public:
    static constexpr int kInputPriority = 1000;  // above the UI's

    explicit AdOverlaySystem(engine::World& world);
    ~AdOverlaySystem() override;

    // The overlays of the world the host drives, or null without one.
    static IAdPresenter* ForCurrentWorld();

    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void ShowFullScreen(FullScreenAdView view) override;
    void HideFullScreen() override;

    engine::GameObject* Raycast(engine::Vec2 screenPx) override;
    void OnAfterUpdate() override;

    // A click (window pixels) that the overlay took.
    void Click(engine::Vec2 screenPx);
    // What is shown now, with the countdown as of the last frame.
    const AdOverlayState& state() const { return state_; }
    // The unit last put on screen per format (by AdType), empty before the
    // first: the ads themselves do not show them, the developers' panel does.
    const std::array<std::string, 3>& shownUnits() const { return shownUnits_; }
    void Draw(SDL_Renderer* renderer, int w, int h);

  private:
    engine::GameObject* InputObject();
    engine::Vec2 ToViewport(engine::Vec2 screenPx) const;

    engine::World& world_;
    AdOverlayState state_;
    FullScreenAdView view_;
    double shownAt_ = 0;
    engine::Ref<engine::GameObject> input_;
    std::array<std::string, 3> shownUnits_;
    uint64_t drawCount_ = 0;  // without a UI
    AdOverlayPainter painter_{world_};
};
