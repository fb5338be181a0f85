#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/LabelsGiveWay.h"

namespace {

class LabelsGiveWayTest : public LevelRoad {
  protected:
    // Holds the character, every frame for a while, where a screen point
    // shows it.
    void HoldCharacterAt(engine::Vec2 screenPx, double seconds) {
        RunUntil(
            [&] {
                engine::Camera* camera = engine::Camera::Main(rig.world());
                engine::Vec2 at = camera->ScreenToWorldPoint(screenPx);
                Player()->transform().SetPosition({at.x, at.y, 0});
                return false;
            },
            seconds);
    }
    static engine::Vec2 Centre(engine::GameObject& o) {
        engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + 30};
    }
};

// Behind the description or the level number the label fades; once the
// character is clear of it, it comes back. The other label is left alone.
TEST_F(LabelsGiveWayTest, ALabelFadesWhileTheCharacterIsBehindIt) {
    TapTile(0);
    engine::GameObject* description = Game()->level()->tvLevelDesc->gameObject();
    engine::GameObject* number = rig.Panel("UIPanel_Game/Top/LevelPill");
    ASSERT_TRUE(description && number);
    struct Case {
        const char* what;
        engine::GameObject* behind;
        engine::GameObject* other;
    } cases[] = {{"the description", description, number},
                 {"the level number", number, description}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldCharacterAt(Centre(*c.behind), 0.3);
        EXPECT_NEAR(LabelsGiveWay::Opacity(c.behind), LabelsGiveWay::kFaded, 1e-3);
        EXPECT_EQ(LabelsGiveWay::Opacity(c.other), 1.0f);
        HoldCharacterAt({540, 1200}, 0.3);
        EXPECT_EQ(LabelsGiveWay::Opacity(c.behind), 1.0f);
    }
}

}  // namespace
