#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
        Render();
        IMG_SavePNG(surface_, (std::string(dir) + "/" + name + ".png").c_str());
    }
    // The picture as it stands, drawn afresh.
    std::vector<uint32_t> Pixels() {
        Render();
        const auto* p = static_cast<const uint32_t*>(surface_->pixels);
        std::vector<uint32_t> out;
        for (int y = 0; y < kH; ++y)
            out.insert(out.end(), p + size_t(y) * size_t(surface_->pitch / 4),
                       p + size_t(y) * size_t(surface_->pitch / 4) + kW);
        return out;
    }

  private:
    void Render() {
        world_.System<engine::RenderSystem>().Render();
        SDL_RenderFlush(renderer_);
    }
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

// Share of the pixels that differ between two pictures.
double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return a.empty() ? 0 : double(n) / double(a.size());
}

// From the touch of the flag to the success screen and in it, the picture
// never stands still: the flag sparkles on while the input is held, the
// panel comes in, the confetti falls and the character bobs. After a death
// the clouds drift on once the character has fallen out of view, until the
// failure screen's rain and character move. Each picture is compared
// with the one 0.2 s before (the flag's sparkle rests on its last frame for
// 0.2 s). With TRAPWISE_SCREENSHOT_DIR set, every tenth of a second is
// written as outcome_<win|loss>_NN.png.
TEST_F(RoadScreensShot, TheEndOfALevelKeepsMoving) {
    Replay runIntoTheWater;
    runIntoTheWater.Add({1, ReplayEvent::Kind::RightDown, {}});
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        BackToList();
        Shot shot(rig.world());
        TapTile(0);
        if (win)
            PlaySolution(0);
        else
            Game()->controls->replay = &runIntoTheWater;
        const char* outcome = win ? "FinishLevel" : "FailLevel";
        ASSERT_TRUE(RunUntil([&] { return Count(outcome, "1") == 1; }, 20));
        const int checkFrom = 2;  // tenths after the outcome
        std::vector<std::vector<uint32_t>> seen{shot.Pixels()};
        for (int i = 1; i <= 40; ++i) {
            rig.host.Seconds(0.1);
            seen.push_back(shot.Pixels());
            if (i >= checkFrom) {
                // A still picture changes no pixel; a drifting cloud's edges are a few hundred.
                EXPECT_GT(Changed(seen[size_t(i) - 2], seen[size_t(i)]), 0.0001)
                    << "the picture stood still " << i / 10.0 << " s after the outcome";
            }
            char name[48];
            std::snprintf(name, sizeof name, "outcome_%s_%02d", win ? "win" : "loss", i);
            shot.SaveIfAsked(name);
        }
        EXPECT_TRUE(On(win ? UIPanelName::GameSuccess : UIPanelName::GameFailure));
    }
}

}  // namespace
