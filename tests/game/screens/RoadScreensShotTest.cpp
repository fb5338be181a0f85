#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LevelRoad.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTextureCache.h"

namespace {

// Draws the world and its UI with SDL's software renderer at 1080 x 1920, as
// the window would; writes PNGs only when TRAPWISE_SCREENSHOT_DIR names a folder.
class Shot {
  public:
    static constexpr int kW = 1080, kH = 1920;
    explicit Shot(engine::World& world) : world_(world) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        world_.System<engine::RenderSystem>().AttachRenderer(renderer_);
    }
    ~Shot() {
        world_.System<engine::RenderSystem>().DetachRenderer();
        engine::TextureCache::Instance().ReleaseTextures(renderer_);
        engine::TextTextureCache::Instance().ReleaseTextures(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void SaveIfAsked(const std::string& name) {
        const char* dir = std::getenv("TRAPWISE_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        world_.System<engine::RenderSystem>().Render();
        SDL_RenderFlush(renderer_);
        IMG_SavePNG(surface_, (std::string(dir) + "/" + name + ".png").c_str());
    }

  private:
    engine::World& world_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class RoadScreensShot : public LevelRoad {
  protected:
    // Every visible text of the panel on top fits its box: one line where
    // the box holds one, no line cut off below.
    void ExpectTextsFit(const std::string& screen) {
        engine::GameObject* panel = rig.manager().TopPanel().panel->gameObject();
        for (engine::Text* t : panel->GetComponentsInChildren<engine::Text>()) {
            if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
            engine::Vec2 box = t->rectTransform().size();
            EXPECT_LE(t->preferredHeight(), box.y + 1)
                << screen << ": '" << t->text() << "' does not fit " << t->gameObject()->Path();
            if (box.y < 2 * t->lineHeight()) {
                EXPECT_LE(t->preferredWidth(), box.x + 1)
                    << screen << ": '" << t->text() << "' is wider than "
                    << t->gameObject()->Path();
            }
        }
    }
    void Look(Shot& shot, const std::string& language, const std::string& screen) {
        SCOPED_TRACE(screen);
        rig.host.Seconds(1.0);
        ExpectTextsFit(screen);
        shot.SaveIfAsked(screen + "_" + language);
    }
};

TEST_F(RoadScreensShot, EveryScreenAndDialogInBothLanguages) {
    for (const char* language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::Instance().SetLanguage(language));
        BackToList();
        Shot shot(rig.world());
        TapTile(0);
        Look(shot, language, "game");
        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
        Look(shot, language, "pause");
        ASSERT_TRUE(rig.Tap("UIPanel_Pause/Content/btClose"));
        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btTip"));
        Look(shot, language, "tip_locked");
        ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btClose"));
        PlayerManager::Instance()->AddLight(1);
        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btTip"));
        Look(shot, language, "tip_open");
        ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btClose"));
        UIPanelHelper::Instance().PushGameFailure(0, true);
        Look(shot, language, "failure");
        UIPanelHelper::Instance().PushGameSuccess(0, true);
        Look(shot, language, "success");
        BackToList();
        ASSERT_TRUE(rig.Tap("UIPanel_LevelList/Top/TopSettings"));
        Look(shot, language, "settings");
    }
    engine::Localization::Instance().SetLanguage("en");
}

}  // namespace
