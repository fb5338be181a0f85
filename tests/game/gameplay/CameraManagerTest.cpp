/*
 * Checks how the camera makes room for a banner at the bottom of the screen: first the arithmetic
 * in BannerAdaptation, then its use by CameraManager and BaseLevel. The manager takes the lens as
 * the size without a banner and works out a larger one on the first frame. When a level starts,
 * its Init hands over the character to follow and the polygon that bounds the view, and the lens
 * takes the larger size. Frames must therefore run before Init for the sizes to be known.
 */
#include <cmath>

#include "GameplayFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera2D.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BannerAdaptation.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/CameraManager.h"

namespace {

TEST(BannerAdaptation, TheWorkedExampleOnA1080WideScreen) {
    // The arguments are screen height, screen width, canvas width, banner height in canvas units
    // and lens size. The banner takes 168 of 2340 pixels, so the lens grows to 10 x 2340 / 2172 =
    // 10.7735. One world unit is then 2172 / 20 = 108.6 pixels, and the strip is 168 / 108.6 =
    // 1.547 units high.
    BannerAdaptation a = BannerAdaptation::Compute(2340, 1080, 1080, 168, 10);
    EXPECT_EQ(a.noBannerOrthographicSize, 10);
    EXPECT_NEAR(a.showBannerOrthographicSize, 10.7735f, 1e-4f);
    EXPECT_FLOAT_EQ(a.heightResolution, 2340);
    EXPECT_NEAR(a.pixelUnit, 108.6f, 0.05f);
    EXPECT_NEAR(a.bannerHeightUnit, 1.5470f, 1e-4f);
    EXPECT_EQ(a.bannerPixels, 168);
}

// On every width, the strip the camera leaves free is the strip the banner
// covers (168 canvas units, drawn at width / 1080 pixels each), and the world
// above it is as tall as the lens showed on the whole screen.
TEST(BannerAdaptation, TheReservedStripIsTheBannerOnEveryWidth) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{1080, 2340}, Screen{540, 1170}, Screen{720, 1280}, Screen{1440, 2560},
                     Screen{1080, 1920}}) {
        const float lens = 8;
        BannerAdaptation a = BannerAdaptation::Compute(s.h, s.w, 1080, 168, lens);
        int bannerPx = int(std::lround(168.0f * s.w / 1080));
        EXPECT_EQ(a.bannerPixels, bannerPx) << s.w;
        // The orthographic size is half the height of the view, hence the 2. On 720 x 1280 the
        // banner is 112 pixels, the lens 8 x 1280 / 1168, and a world unit 73 pixels: the 1168
        // pixels left show 16 units, twice the lens.
        float pixelsPerWorld = s.h / (2 * a.showBannerOrthographicSize);
        EXPECT_NEAR((s.h - bannerPx) / pixelsPerWorld, 2 * lens, 1e-3f) << s.w;
        EXPECT_NEAR(a.bannerHeightUnit * pixelsPerWorld, bannerPx, 0.5f) << s.w;
    }
}

TEST(BannerAdaptation, AScreenTooSmallForTheStripKeepsTheLens) {
    // A banner of 168 pixels on a screen 100 high would leave a negative height to divide by, so
    // the lens stays as it was and no strip is reserved.
    BannerAdaptation a = BannerAdaptation::Compute(100, 1080, 1080, 168, 10);
    EXPECT_EQ(a.showBannerOrthographicSize, 10);
    EXPECT_EQ(a.bannerHeightUnit, 0);
    EXPECT_FALSE(std::isnan(a.pixelUnit));
}

class CameraTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        engine::GameObject* root = world.CreateObject("CameraManager");
        cameras = root->AddComponent<CameraManager>();
        follow = cameras->virtualCamera.get();
        ASSERT_NE(follow, nullptr);  // made on a main camera of its own
        camera = follow->targetCamera();
        ASSERT_NE(camera, nullptr);
        // Set before any frame runs, since the first frame takes this as the size without a
        // banner.
        follow->SetLensOrthographicSize(10);
    }
    // A level: character, camera polygon and description label.
    BaseLevel* Level() {
        engine::GameObject* root = world.CreateObject("Level");
        auto* level = root->AddComponent<BaseLevel>();
        PlayerController* pc = Character(2);
        pc->gameObject()->SetParent(root);
        level->player = pc;
        engine::GameObject* bounds = world.CreateObject("Bounds", root);
        auto* polygon = bounds->AddComponent<engine::PolygonCollider2D>();
        polygon->SetIsTrigger(true);
        polygon->SetPoints({{-10, -20}, {10, -20}, {10, 20}, {-10, 20}});
        level->cameraConfiner = polygon;
        engine::GameObject* label = world.CreateObject("Desc", root);
        level->tvLevelDesc = label->AddComponent<engine::Text>();
        return level;
    }
    std::shared_ptr<const LevelConfig> Config(const std::string& name) {
        auto c = std::make_shared<LevelConfig>();
        c->name = name;
        return c;
    }
    CameraManager* cameras = nullptr;
    engine::FollowCamera2D* follow = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, SizesAreUnknownUntilTheFirstFrameAndAnEarlyShapeLeavesTheLens) {
    EXPECT_EQ(cameras->noBannerOrthographicSize(), -1);
    EXPECT_EQ(cameras->showBannerOrthographicSize(), -1);
    EXPECT_EQ(cameras->BannerHeightUnit(), 0);
    BaseLevel* level = Level();
    // The sizes are still -1, their mark for "not known yet". Passing that on would give the
    // camera a negative lens, so the lens must be left alone.
    cameras->SetBoundingShape2D(level->cameraConfiner.get());
    EXPECT_EQ(follow->lensOrthographicSize(), 10);
    Step();
    EXPECT_EQ(cameras->noBannerOrthographicSize(), 10);
    // The default screen is 1920 high, so the lens becomes 10 x 1920 / 1752 = 10.959.
    EXPECT_NEAR(cameras->showBannerOrthographicSize(), 10 * 1920.0f / (1920 - 168), 1e-4f);
}

TEST_F(CameraTest, SizesFollowTheScreenTheCameraDrawsOn) {
    camera->SetViewport({0, 0, 540, 960});
    Step();
    // Half the pixels, so half the banner's pixels: the same view as 1080 x 1920.
    EXPECT_NEAR(cameras->showBannerOrthographicSize(), 10 * 960.0f / (960 - 84), 1e-4f);
    BannerAdaptation full = BannerAdaptation::Compute(1920, 1080, 1080, 168, 10);
    EXPECT_NEAR(cameras->BannerHeightUnit(), full.bannerHeightUnit, 1e-4f);
}

TEST_F(CameraTest, InitFollowsTheCharacterInsideThePolygonAboveTheBanner) {
    // A frame must pass before Init, or the sizes would still be unknown and the lens would not
    // change.
    Step();
    BaseLevel* level = Level();
    level->Init(Config("no_such_level"));
    EXPECT_EQ(level->Player(), level->player.get());
    EXPECT_EQ(follow->follow(), &level->player->transform());
    EXPECT_NEAR(follow->lensOrthographicSize(), cameras->showBannerOrthographicSize(), 1e-6f);
    engine::Vec3 at = level->cameraConfiner->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-6f);
    // The polygon moves down by half the strip's height in world units: the strip is 168 / (1752 /
    // 20) = 1.918 high here, so y is about -0.959.
    EXPECT_NEAR(at.y, -0.5f * cameras->BannerHeightUnit(), 1e-6f);
    EXPECT_NEAR(at.z, 1, 1e-6f);
    EXPECT_GT(cameras->BannerHeightUnit(), 0);
    // Init changes the following camera's lens; the real camera gets the size only as frames run.
    Step(3);
    EXPECT_NEAR(camera->orthographicSize, cameras->showBannerOrthographicSize(), 1e-4f);
    // A level without phrases shows the key itself.
    EXPECT_EQ(level->tvLevelDesc->text(), "level/no_such_level/desc");
}

TEST_F(CameraTest, ALevelWithoutItsPartsStillInits) {
    Step();
    auto* level = world.CreateObject("Empty")->AddComponent<BaseLevel>();
    level->Init(Config("empty"));
    // Without a character Init logs one line and carries on, and the config is stored all the
    // same. The polygon and the label are missing too.
    EXPECT_EQ(log.Count("no player to follow"), 1);
    EXPECT_EQ(level->levelConfig()->name, "empty");
}

}  // namespace
