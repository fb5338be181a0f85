#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/Resources.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Demo.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Runs the demo for two seconds and renders it as the window would show it at
// 540x960; the picture is left in the build folder ("render_demo.png") for a
// person to look at.
TEST(RenderDemo, TheCharacterLandsOnTheGroundInAConfinedView) {
    Resources::SetRoot(TRAPWISE_ASSETS_DIR);
    TextureCache::Instance().Clear();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    LogCapture log;
    World world;
    GameObject* root = LoadRenderDemo(world);
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);

    GameObject* hero = world.Find("RenderDemo/Hero");
    ASSERT_NE(hero, nullptr);
    // The grass is at y = -3; the character is a unit tall.
    EXPECT_NEAR(hero->transform().position().y, -2.5f, 0.05f);
    Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    // The polygon's floor is at -6 and the view is 12 units tall.
    EXPECT_NEAR(cam->transform().position().y, 0, 1e-3);
    EXPECT_NEAR(cam->transform().position().x, 0, 1e-2);

    {
        SoftwareTarget target(540, 960);
        auto& rs = world.System<RenderSystem>();
        rs.AttachRenderer(target.renderer);
        rs.Render();
        IMG_SavePNG(target.surface, "render_demo.png");
        // At 80 pixels per unit: the character's belly, the grass, the dirt.
        Vec2 belly = cam->WorldToScreenPoint({0.0f, -2.7f});
        SDL_Color c = target.Pixel(int(belly.x), int(belly.y));
        EXPECT_TRUE(Near(c, {255, 162, 112, 255}, 24)) << ToString(c);
        Vec2 grass = cam->WorldToScreenPoint({2.6f, -3.1f});
        EXPECT_TRUE(Near(target.Pixel(int(grass.x), int(grass.y)), {92, 184, 92, 255}, 24));
        Vec2 dirt = cam->WorldToScreenPoint({0.5f, -5.5f});
        c = target.Pixel(int(dirt.x), int(dirt.y));
        EXPECT_TRUE(Near(c, {198, 138, 78, 255}, 24)) << ToString(c);
        EXPECT_GT(rs.lastDrawCount(), 6);
        rs.DetachRenderer();
    }
    for (auto& l : log.lines) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
