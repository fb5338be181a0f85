#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../ui/PanelFixture.h"
#include "engine/app/HeadlessHost.h"
#include "engine/i18n/Localization.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameBoot.h"
#include "game/core/StringExtension.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelManager.h"
#include "support/LogCapture.h"

namespace {

constexpr int kW = 1080, kH = 1920;

// Draws the UI of a world with SDL's software renderer, as the window would.
class Shot {
  public:
    Shot() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Shot() {
        engine::TextureCache::Instance().ReleaseTextures(renderer_);
        engine::TextTextureCache::Instance().ReleaseTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Draw(engine::World& world) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        world.System<engine::UiSystem>().Draw(renderer_, kW, kH);
        SDL_RenderFlush(renderer_);
    }
    SDL_Color At(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Only when a folder is asked for: TRAPWISE_SCREENSHOT_DIR.
    void SaveIfAsked(const std::string& name) const {
        const char* dir = std::getenv("TRAPWISE_SCREENSHOT_DIR");
        if (dir && *dir) IMG_SavePNG(surface_, (std::string(dir) + "/" + name).c_str());
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

int Brightness(SDL_Color c) {
    return (c.r + c.g + c.b) / 3;
}

// The sample screen with the sample dialog over it and a toast on top, in
// both languages, drawn as the player would see it.
TEST(SampleDialogShot, DialogOverAPanelWithAToastInBothLanguages) {
    for (const char* language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        uitest::TempDir data;
        engine::HeadlessHost host(uitest::Options(data, TRAPWISE_ASSETS_DIR));
        engine::Resources::ClearCache();
        Analytics::InstallRecording();
        LogCapture log;
        auto& loc = engine::Localization::Instance();
        loc.Configure({});
        ASSERT_TRUE(loc.SetLanguage(language));
        host.Boot([](engine::World& w) { LoadBootScene(w); });
        host.Frames(2);

        UIPanelManager* manager = UIPanelManager::Instance();
        for (const char* path : {"UIPanel/Sample/SampleScreen", "UIPanel/Sample/SampleDialog"})
            ASSERT_TRUE(
                manager->AddConfig(ResManager::Instance()->Load<UIPanelConfig>(path), true));
        ASSERT_TRUE(manager->Push(UIPanelName::Home, nullptr, {.clearTask = true}));
        host.Frames(2);
        Shot shot;
        shot.Draw(host.world());
        SDL_Color grassBefore = shot.At(60, 1800);

        host.world().time().SetTimeScale(0);  // as under the pause dialog
        ASSERT_TRUE(manager->Push(UIPanelName::Pause, nullptr, {}));
        ToastManager::Instance()->ShowToast(StringExtension::Translation("toast/level_lock"));
        host.Seconds(0.8);
        shot.Draw(host.world());
        shot.SaveIfAsked(std::string("sample_dialog_") + language + ".png");

        // The mask dims what lies outside the dialog.
        SDL_Color grass = shot.At(60, 1800);
        EXPECT_NEAR(Brightness(grass), Brightness(grassBefore) * (1 - 160 / 255.0), 12);
        // The dialog's body is above the mask, undimmed.
        EXPECT_GT(Brightness(shot.At(300, 1120)), 230);
        // The toast is above the dialog (it rests at the top, under the top bar).
        EXPECT_LT(Brightness(shot.At(150, 240)), 80);
        EXPECT_EQ(log.Count("加载的资源不存在"), 0);
        loc.Configure({});
    }
}

}  // namespace
