#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/sim/AdOverlayPainter.h"
#include "game/ads/sim/AdOverlaySystem.h"

namespace {

using engine::Vec2;

// Stands for the panels: takes every press that reaches it.
class ClickProbe : public engine::Component {
  public:
    int clicks = 0;
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
};

class AnywhereRaycaster : public engine::Raycaster {
  public:
    explicit AnywhereRaycaster(engine::GameObject* hit) : hit_(hit) {}
    engine::GameObject* Raycast(Vec2) override { return hit_; }

  private:
    engine::GameObject* hit_;
};

// A 540 x 960 window with a panel under the whole screen and the overlays.
class AdOverlayTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        render().SetScreenSize(540, 960);
        input().SetScreenSize({540, 960});
        engine::GameObject* panel = world->CreateObject("Panel");
        probe = panel->AddComponent<ClickProbe>();
        panels = std::make_unique<AnywhereRaycaster>(panel);
        input().AddRaycaster(engine::InputSystem::kUiPriority, panels.get());
        overlays = &world->System<AdOverlaySystem>();
        world->Frame(0);
    }
    void TearDown() override {
        input().RemoveRaycaster(panels.get());
        AdsFixture::TearDown();
    }
    engine::RenderSystem& render() { return world->System<engine::RenderSystem>(); }
    engine::InputSystem& input() { return world->System<engine::InputSystem>(); }
    void Tap(Vec2 at) {
        input().PointerDown(engine::InputSystem::kMousePointerId, at);
        world->Frame(0);
        input().PointerUp(engine::InputSystem::kMousePointerId, at);
        world->Frame(0);
    }
    Vec2 CloseButton() {
        SDL_Rect r = AdOverlayPainter::CloseButton(540, 960);
        return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    }

    ClickProbe* probe = nullptr;
    std::unique_ptr<AnywhereRaycaster> panels;
    AdOverlaySystem* overlays = nullptr;
};

TEST_F(AdOverlayTest, FullScreenAdTakesEveryPressAndClosesOnlyAfterItsCountdown) {
    const Vec2 middle{270, 480};
    Tap(middle);
    ASSERT_EQ(probe->clicks, 1);

    world->time().SetTimeScale(0);  // a dialog is open: the countdown still runs
    int ended = 0, closed = 0;
    FullScreenAdView view;
    view.format = AdType::Interstitial;
    view.unitId = "i";
    view.countdownSeconds = 2;
    view.onCountdownEnd = [&] { ++ended; };
    view.onClose = [&] { ++closed; };
    overlays->ShowFullScreen(view);

    Tap(middle);
    Tap(CloseButton());
    EXPECT_EQ(closed, 0);
    Advance(1.9);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(overlays->state().remainingSeconds, 0.1, 1e-3);
    Advance(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(overlays->state().countdownEnded);

    Tap(middle);
    EXPECT_EQ(closed, 0);
    Tap(CloseButton());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlays->state().fullScreenUp);
    EXPECT_EQ(probe->clicks, 1);  // nothing reached the panel while the ad was up
    Tap(middle);
    EXPECT_EQ(probe->clicks, 2);
    Advance(3);
    EXPECT_EQ(ended, 1);
}

// A rewarded ad may be left before its countdown, as real ones can: it closes
// at once and its countdown never ends, so it earns nothing.
TEST_F(AdOverlayTest, RewardedAdClosedBeforeItsCountdownEarnsNothing) {
    int ended = 0, closed = 0;
    FullScreenAdView view;
    view.format = AdType::Rewarded;
    view.unitId = "r";
    view.countdownSeconds = 2;
    view.onCountdownEnd = [&] { ++ended; };
    view.onClose = [&] { ++closed; };
    overlays->ShowFullScreen(view);

    Advance(1);
    Tap({270, 480});
    EXPECT_EQ(closed, 0) << "only the close button closes it";
    Tap(CloseButton());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlays->state().fullScreenUp);
    Advance(3);
    EXPECT_EQ(ended, 0);
}

TEST_F(AdOverlayTest, BannerStripTakesThePressesOnItAlone) {
    overlays->ShowBanner(B1);
    struct Case {
        float screenWidth;
        Vec2 at;
        bool taken;
    };
    // 168 UI units are 84 pixels at 540 wide; a wider window adds bars at the sides.
    const Case cases[] = {
        {540, {270, 959}, true}, {540, {270, 877}, true}, {540, {270, 875}, false},
        {740, {50, 950}, false}, {740, {370, 950}, true}, {740, {370, 800}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " wide at " + std::to_string(c.at.x) + ", " +
                     std::to_string(c.at.y));
        render().SetScreenSize(c.screenWidth, 960);
        EXPECT_EQ(overlays->Raycast(c.at) != nullptr, c.taken);
    }
    overlays->HideBanner(B1);
    EXPECT_EQ(overlays->Raycast({270, 959}), nullptr);
}

// SDL's software renderer into a surface.
struct Canvas540 {
    Canvas540() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas540() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Color At(int x, int y) const {
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

TEST_F(AdOverlayTest, AdsDrawAboveEveryPanel) {
    Canvas540 target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    render().AttachRenderer(target.renderer);
    render().AddOverlay(engine::RenderSystem::kUIOverlayOrder, [](SDL_Renderer* r, int, int) {
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);  // a red panel over everything
        SDL_RenderFillRect(r, nullptr);
    });
    auto isPanel = [&](int x, int y) {
        SDL_Color c = target.At(x, y);
        return c.r == 255 && c.g == 0 && c.b == 0;
    };
    overlays->ShowBanner(B1);
    render().Render();
    EXPECT_FALSE(isPanel(4, 956));
    EXPECT_FALSE(isPanel(270, 900));
    EXPECT_TRUE(isPanel(4, 870));

    FullScreenAdView view;
    view.unitId = I1;
    overlays->ShowFullScreen(view);
    render().Render();
    for (int y : {4, 300, 500, 700, 956}) EXPECT_FALSE(isPanel(4, y)) << "at 4, " << y;
    render().DetachRenderer();
}

// The banner's sky is the whole sky squeezed into the strip, made at the
// strip's height and stretched sideways: no column at its edges may come out
// partly see-through (a texture cut from a partly covered last column did).
TEST_F(AdOverlayTest, BannerSkyReachesBothEdgesOfTheStrip) {
    Canvas540 target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    render().AttachRenderer(target.renderer);
    render().AddOverlay(engine::RenderSystem::kUIOverlayOrder, [](SDL_Renderer* r, int, int) {
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);  // red under the banner
        SDL_RenderFillRect(r, nullptr);
    });
    overlays->ShowBanner(B1);
    render().Render();
    // 84 rows at 540 wide; the first few are the strip's top line.
    for (int y = 960 - 80; y < 960; ++y) {
        SDL_Color left = target.At(2, y), right = target.At(537, y), edge = target.At(539, y);
        EXPECT_GT(left.b, left.r) << "not sky at 2, " << y;
        for (SDL_Color c : {right, edge}) {
            EXPECT_NEAR(c.r, left.r, 1) << "at row " << y;
            EXPECT_NEAR(c.g, left.g, 1) << "at row " << y;
            EXPECT_NEAR(c.b, left.b, 1) << "at row " << y;
        }
    }
    // The whole gradient, top to bottom: darker blue at the top.
    EXPECT_LT(target.At(2, 960 - 78).r + 20, target.At(2, 958).r);
    render().DetachRenderer();
}

// The whole road on the unscripted network: real latency 0, the overlays as
// the player sees them, a tap on the close button.
TEST_F(AdOverlayTest, RewardedAdIsWatchedToTheEndAndClosedByThePlayer) {
    SimulatedAdSettings settings;
    settings.initializeLatency = 0;
    for (auto* p : {&settings.banner, &settings.interstitial, &settings.rewarded})
        *p = SimulatedLoadProfile{0, 0, 0};
    settings.countdownSeconds = 1;
    network = std::make_shared<SimulatedAdNetwork>(settings);
    network->SetPresenter([this] { return overlays; });
    AdsSdk::Install(network);
    auto* ads = world->CreateObject("Main")->AddComponent<AdManager>();
    ads->InitManager();
    Advance(0.2);
    EXPECT_EQ(overlays->state().bannerUnit, B1);
    ASSERT_TRUE(ads->isRewarded);

    std::vector<bool> answers;
    ads->ShowRewarded("灯泡", "商店获得灯泡", [&](bool earned) { answers.push_back(earned); });
    Pump();
    ASSERT_TRUE(overlays->state().fullScreenUp);
    EXPECT_EQ(overlays->state().format, AdType::Rewarded);
    EXPECT_EQ(overlays->state().unitId, R1);
    Tap({270, 480});
    EXPECT_EQ(probe->clicks, 0);
    Advance(1.1);
    Tap(CloseButton());
    Pump();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(overlays->state().fullScreenUp);
    EXPECT_EQ(overlays->state().bannerUnit, B1);
}

}  // namespace
