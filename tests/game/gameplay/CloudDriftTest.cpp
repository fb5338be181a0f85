#include "GameplayFixture.h"
#include "game/gameplay/CloudDrift.h"

namespace {

class CloudDriftTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level = world.CreateObject("Level");
    }
    // A picture of the level, drawn sliced to size like the maps' pictures.
    engine::SpriteRenderer* Picture(const char* sprite, engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* o = world.CreateObject(sprite, level);
        o->transform().SetPosition({pos.x, pos.y, 0});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::Sprite::Load(sprite));
        r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        r->size = size;
        return r;
    }
    float Left(engine::SpriteRenderer* r) { return r->bounds().x; }

    engine::GameObject* level = nullptr;
};

// Clouds drift right on unscaled time, a dialog's stopped clock or not, and
// go round the sky: out at its right edge, in again just off its left one.
TEST_F(CloudDriftTest, CloudsGoRoundTheSkyOnUnscaledTime) {
    engine::SpriteRenderer* sky = Picture("Art/Background/sky", {5, 3}, {20, 10});
    engine::SpriteRenderer* cloud = Picture("Art/Background/cloud", {10, 5}, {2, 1});
    engine::SpriteRenderer* hills = Picture("Art/Background/hills_far", {5, 1}, {20, 3});
    const float skyLeft = Left(sky), skyRight = skyLeft + sky->bounds().width;
    const float hillsAt = Left(hills), startY = cloud->bounds().y;
    level->AddComponent<CloudDrift>();
    Step();
    const float speed = 2 * CloudDrift::kSpeedPerWidth;

    world.time().SetTimeScale(0);
    float before = Left(cloud);
    Seconds(1);
    EXPECT_NEAR(Left(cloud) - before, speed, 1e-3) << "the clouds keep moving under a dialog";
    world.time().SetTimeScale(1);

    // Round once: every step moves it by one step's drift, except the one
    // that takes it from beyond the right edge to beside the left one.
    const float span = skyRight - (skyLeft - 2);
    const float perStep = speed * float(engine::Time::kFixedDeltaTime);
    int wraps = 0;
    float last = Left(cloud);
    for (int i = 0; i < int(span / perStep) + 10; ++i) {
        Step();
        float now = Left(cloud);
        if (now < last) {
            ++wraps;
            EXPECT_GE(last + perStep, skyRight - 1e-3) << "it left from inside the sky";
            EXPECT_NEAR(now + 2, skyLeft, perStep + 1e-3) << "it came back from the left edge";
        } else {
            EXPECT_NEAR(now - last, perStep, 1e-4);
        }
        last = now;
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_FLOAT_EQ(cloud->bounds().y, startY);
    EXPECT_FLOAT_EQ(Left(hills), hillsAt);
}

// A cloud that collides is part of the level's play, not decor: it stays.
TEST_F(CloudDriftTest, ACloudWithAColliderStaysPut) {
    Picture("Art/Background/sky", {5, 3}, {20, 10});
    engine::SpriteRenderer* solid = Picture("Art/Background/cloud", {10, 5}, {2, 1});
    solid->gameObject()->AddComponent<engine::BoxCollider2D>();
    const float at = Left(solid);
    level->AddComponent<CloudDrift>();
    Seconds(2);
    EXPECT_FLOAT_EQ(Left(solid), at);
}

}  // namespace
