#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/gameplay/ClearArea.h"

namespace {

class ClearAreaLayout : public LevelRoad {};

// The clear area the level checker judges by is the game screen's own: no
// button of the top bar reaches below its top, no control above its bottom.
TEST_F(ClearAreaLayout, TheGameScreensButtonsStayOutOfIt) {
    TapTile(0);
    rig.host.Frame();
    engine::Camera* camera = engine::Camera::Main(rig.world());
    ASSERT_NE(camera, nullptr);
    const ClearArea area = ClearArea::OnScreen(*camera, AdManager::BannerHeight, nullptr);
    struct Case {
        const char* path;
        bool top;  // of the top bar; else a control at the bottom
    } cases[] = {{"Top/btPause", true},      {"Top/btTip", true},
                 {"Top/LevelPill", true},    {"Top/ControlsSign", true},
                 {"Controls/btLeft", false}, {"Controls/btRight", false},
                 {"Controls/btJump", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* o = rig.Panel(std::string(kGame) + c.path);
        ASSERT_NE(o, nullptr);
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_GT(r.height, 0);
        if (c.top)
            EXPECT_LE(r.y + r.height, area.top + 0.5f);
        else
            EXPECT_GE(r.y, area.bottom - 0.5f);
    }
    // Tight, too: the area is no smaller than the buttons make it.
    engine::Rect jump = rig.Panel(std::string(kGame) + "Controls/btJump")
                            ->GetComponent<engine::RectTransform>()
                            ->ScreenRect();
    EXPECT_NEAR(jump.y, area.bottom, 1.0f);
}

}  // namespace
