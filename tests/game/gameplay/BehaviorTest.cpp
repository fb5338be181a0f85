/*
 * Triggers the level mechanisms one by one and checks their effect on bodies, transforms, events,
 * tile layers, springs and sound. Most follow one path: add the behaviour to an object, set its
 * public fields, call Trigger, then advance the world with Step or Seconds and look at the result.
 * Effects that take time are also checked for how they end: with the behaviour, with the level or
 * with the moved object destroyed. The springs differ, as they are set off by bodies touching them
 * and work as a linked pair.
 */
#include "GameplayFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/TileLayer.h"
#include "game/gameplay/mechanisms/ChangeBodyTypeBehavior.h"
#include "game/gameplay/mechanisms/LoopMoveBehavior.h"
#include "game/gameplay/mechanisms/ObjectActiveBehavior.h"
#include "game/gameplay/mechanisms/OtherPlayerMoveBehavior.h"
#include "game/gameplay/mechanisms/PlaySoundBehavior.h"
#include "game/gameplay/mechanisms/SetJumpActiveBehavior.h"
#include "game/gameplay/mechanisms/SetMoveLeftActiveBehavior.h"
#include "game/gameplay/mechanisms/SetMoveRightActiveBehavior.h"
#include "game/gameplay/mechanisms/SetTileLayerEnableBehavior.h"
#include "game/gameplay/mechanisms/SingleMoveBehavior.h"
#include "game/gameplay/mechanisms/SpringExpand.h"
#include "game/gameplay/mechanisms/SpringShrink.h"

namespace {

using engine::RigidbodyType2D;

class BehaviorTest : public GameplayFixture {
  protected:
    // A floor block that a behaviour can let fall.
    ChangeBodyTypeBehavior* Floor(float delay) {
        // Static to begin with, so the block stays put until the behaviour makes it Dynamic.
        engine::GameObject* floor = Box("Floor", {0, 5}, {2, 0.5f});
        floor->AddComponent<engine::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        auto* b = floor->AddComponent<ChangeBodyTypeBehavior>();
        b->bodyType = RigidbodyType2D::Dynamic;
        b->delaySeconds = delay;
        return b;
    }
    RigidbodyType2D TypeOf(ChangeBodyTypeBehavior* b) {
        return b->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType();
    }
};

TEST_F(BehaviorTest, BodyTypeChangesAtOnceWithoutADelay) {
    // A negative delay counts as no delay: the type must have changed when Trigger returns, with
    // no step in between.
    for (float delay : {0.0f, -1.0f}) {
        ChangeBodyTypeBehavior* b = Floor(delay);
        Step();
        b->Trigger();
        EXPECT_EQ(TypeOf(b), RigidbodyType2D::Dynamic) << delay;
    }
}

TEST_F(BehaviorTest, DelayedBodyTypeChangeWaitsOnGameTime) {
    ChangeBodyTypeBehavior* b = Floor(1.5f);
    Step();
    b->Trigger();
    // 200 steps of 0.02 s would be 4 s, well past the 1.5 s delay, but none of it counts at time
    // scale 0. Afterwards 1.4 s is still too early and 1.6 s is enough.
    world.time().SetTimeScale(0);
    Step(200);
    world.time().SetTimeScale(1);
    Seconds(1.4);
    EXPECT_EQ(TypeOf(b), RigidbodyType2D::Static);
    Seconds(0.2);
    EXPECT_EQ(TypeOf(b), RigidbodyType2D::Dynamic);
    float y = b->transform().position().y;
    Seconds(0.5);
    EXPECT_LT(b->transform().position().y, y);  // falls
}

TEST_F(BehaviorTest, DelayedBodyTypeChangeDiesWithItsBehaviour) {
    ChangeBodyTypeBehavior* b = Floor(1.5f);
    // Taken now, because b is destroyed below and the body has to be read from the object that
    // stays.
    engine::GameObject* floor = b->gameObject();
    Step();
    b->Trigger();
    Seconds(1);
    // Only the component goes, after 1 s of the 1.5 s. The floor and its body live on, so a change
    // that still fired would show up as Dynamic.
    world.Destroy(b);
    Seconds(2);
    EXPECT_EQ(floor->GetComponent<engine::Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
}

TEST_F(BehaviorTest, DelayedBodyTypeChangeDiesWithItsLevel) {
    engine::GameObject* level = world.CreateObject("Level");
    ChangeBodyTypeBehavior* b = Floor(1.5f);
    // As a child of the level, the floor is destroyed with it while the change is still pending.
    b->gameObject()->SetParent(level);
    Step();
    b->Trigger();
    Seconds(1);
    world.Destroy(level);
    Seconds(2);  // would fire here, on a body that is gone (the sanitizer build watches)
    EXPECT_EQ(world.Find("Level"), nullptr);
}

TEST_F(BehaviorTest, ObjectActiveWorksOnAHiddenObject) {
    engine::GameObject* o = world.CreateObject("Bridge");
    auto* show = o->AddComponent<ObjectActiveBehavior>();
    show->active = true;
    // Hidden before the trigger: the behaviour must be able to show the very object it sits on, so
    // Trigger cannot depend on that object being active.
    o->SetActive(false);
    show->Trigger();
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(BehaviorTest, SingleMoveStopsAtTheTarget) {
    engine::GameObject* o = world.CreateObject("Platform");
    auto* move = o->AddComponent<SingleMoveBehavior>();
    move->targetPosition = {4, 2, 0};
    move->time = 1;
    move->Trigger();
    Seconds(0.5);
    // Halfway through the one second the platform is halfway from 0 to 4. After the end it must
    // rest exactly on the target, hence the comparison without a tolerance.
    EXPECT_NEAR(o->transform().position().x, 2, 0.1f);
    Seconds(2);
    EXPECT_EQ(o->transform().position(), (engine::Vec3{4, 2, 0}));
}

TEST_F(BehaviorTest, LoopMoveGoesBackAndForthUntilTheLevelGoes) {
    engine::GameObject* o = world.CreateObject("Platform");
    o->transform().SetPosition({1, 0, 0});
    auto* move = o->AddComponent<LoopMoveBehavior>();
    move->targetPosition = {3, 0, 0};
    move->time = 1;
    move->Trigger();
    Step();  // the sequence starts on the next tween update
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Seconds(0.5);
        xs.push_back(o->transform().position().x);
    }
    // 0.5 s per sample: halfway out, target, halfway back, home, and again.
    std::vector<float> expected{2, 3, 2, 1, 2, 3, 2, 1};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 0.1f) << i;
    // The loop has no end of its own, so destroying the object is what has to stop it.
    world.Destroy(o);
    Step(100);  // nothing moves a deleted transform
}

TEST_F(BehaviorTest, ControlBehavioursSendTheirEventsWithTheFlag) {
    engine::GameObject* o = world.CreateObject("Controls");
    auto* jump = o->AddComponent<SetJumpActiveBehavior>();
    auto* left = o->AddComponent<SetMoveLeftActiveBehavior>();
    auto* right = o->AddComponent<SetMoveRightActiveBehavior>();
    jump->active = false;
    left->active = true;
    right->active = false;
    jump->Trigger();
    left->Trigger();
    right->Trigger();
    ASSERT_EQ(received, (std::vector<std::string>{"SetJumpActive", "SetMoveLeftActive",
                                                  "SetMoveRightActive"}));
    // The last argument to ArgAt is each time the opposite of the flag expected, so it cannot be
    // mistaken for the flag that was sent.
    EXPECT_EQ(ArgAt<bool>(receivedArgs[0], 0, true), false);
    EXPECT_EQ(ArgAt<bool>(receivedArgs[1], 0, false), true);
    EXPECT_EQ(ArgAt<bool>(receivedArgs[2], 0, true), false);
    EXPECT_EQ(receivedArgs[0].size(), 1u);
}

TEST_F(BehaviorTest, TileLayerStopsDrawingAndKeepsItsCollision) {
    engine::GameObject* o = world.CreateObject("Tiles");
    auto* layer = o->AddComponent<engine::TileLayer>();
    // Two cells of tile 0, which is a real tile and not an empty cell: solid(0, 0) holds below
    // even with drawing off.
    layer->SetTiles(2, 1, {0, 0});
    auto* hide = o->AddComponent<SetTileLayerEnableBehavior>();
    hide->enable = false;
    hide->Trigger();
    EXPECT_FALSE(layer->rendererEnabled());
    EXPECT_TRUE(layer->solid(0, 0));
    hide->enable = true;
    hide->Trigger();
    EXPECT_TRUE(layer->rendererEnabled());
}

TEST_F(BehaviorTest, RivalRunsByItselfExceptWhilePaused) {
    Ground();
    PlayerController* rival = Character(0, "OtherPlayer");
    rival->gameObject()->AddComponent<OtherPlayerMoveBehavior>()->move = 1;
    Step();
    EXPECT_EQ(rival->moveHorizontal(), 1);
    // No fixed step runs at time scale 0, and a step taken then writes nothing.
    rival->OnInputMove(0);
    world.time().SetTimeScale(0);
    rival->gameObject()->GetComponent<OtherPlayerMoveBehavior>()->FixedUpdate();
    EXPECT_EQ(rival->moveHorizontal(), 0);
    world.time().SetTimeScale(1);
    Seconds(1);
    EXPECT_GT(rival->transform().position().x, 3);
}

// A spring: relaxed area above a compressed solid pad.
class SpringTest : public GameplayFixture {
  protected:
    // The two halves point at each other, since each one switches the other on. The pressed half
    // is hidden last, when both are linked, so each test starts with a relaxed spring.
    void SetUp() override {
        GameplayFixture::SetUp();
        Ground();
        engine::GameObject* relaxed = Box("Relaxed", {0, 0.5f}, {1.2f, 0.6f}, 0, true);
        engine::GameObject* pressed = Box("Pressed", {0, 0.2f}, {1.2f, 0.4f});
        expand = relaxed->AddComponent<SpringExpand>();
        shrink = pressed->AddComponent<SpringShrink>();
        expand->springShrink = shrink;
        shrink->springExpand = expand;
        shrink->force = {0, 1700};
        pressed->SetActive(false);
    }
    SpringExpand* expand = nullptr;
    SpringShrink* shrink = nullptr;
};

TEST_F(SpringTest, PushesAnyBodyUpAndRelaxesAfterEachPush) {
    // Two tags, to show that the push is not reserved for the player. The second body uses the
    // same spring, so it also needs the first push to have left it relaxed.
    for (const char* tag : {"Player", "Crate"}) {
        engine::GameObject* o = Body(tag, {0, 3}, tag);
        auto* rb = o->GetComponent<engine::Rigidbody2D>();
        float top = 0;
        bool pressedSeen = false;
        for (int i = 0; i < 40; ++i) {
            Step();
            // Collected over all the steps, because the pressed half is visible for only about 0.1
            // s and is hidden again when the loop ends.
            pressedSeen |= shrink->gameObject()->activeSelf();
            top = std::max(top, rb->velocity().y);
        }
        EXPECT_TRUE(pressedSeen) << tag;
        // The force of 1700 acting for one step gives 1700 x 0.02 = 34 on a body of 1 kg; the
        // bound of 20 leaves room for the fall before it.
        EXPECT_GT(top, 20) << tag;  // 1700 x 0.02 / 1 kg, less gravity
        EXPECT_TRUE(expand->gameObject()->activeSelf()) << tag;
        EXPECT_FALSE(shrink->gameObject()->activeSelf()) << tag;
        world.Destroy(o);
        Step();
    }
}

TEST_F(SpringTest, RelaxesOneHundredMillisecondsAfterThePush) {
    engine::GameObject* o = Body("Crate", {0, 0.9f}, "Crate");
    int pushedAt = -1, relaxedAt = -1;
    for (int i = 0; i < 40 && relaxedAt < 0; ++i) {
        Step();
        auto* rb = o->GetComponent<engine::Rigidbody2D>();
        // The push is taken to be the first step with an upward speed above 10, which a body that
        // is only falling cannot reach. The relaxed half showing again counts only from then on,
        // as it is also visible before the push.
        if (pushedAt < 0 && rb->velocity().y > 10) pushedAt = i;
        if (pushedAt >= 0 && expand->gameObject()->activeSelf()) relaxedAt = i;
    }
    ASSERT_GE(pushedAt, 0);
    // 0.1 s is five steps of 0.02 s, and the tolerance lets one step more or less pass: 4 to 6. If
    // the spring never relaxed, relaxedAt is still -1, the difference is negative and the check
    // fails.
    EXPECT_NEAR((relaxedAt - pushedAt) * 0.02, 0.1, 0.021);
}

TEST_F(SpringTest, AShapeWithoutABodyDoesNotPushOrRelax) {
    // Puts the spring in its pressed state by hand, so that a release would be visible.
    expand->gameObject()->SetActive(false);
    shrink->gameObject()->SetActive(true);
    // Box adds a collider but no Rigidbody2D, so the collision reported here has nothing to push.
    // Half a second is five times the usual release time, yet the pad must still be pressed.
    engine::GameObject* wall = Box("Wall", {5, 5}, {1, 1});
    engine::Collision2D hit;
    hit.collider = wall->GetComponent<engine::Collider2D>();
    shrink->OnCollisionEnter2D(hit);
    Seconds(0.5);
    EXPECT_TRUE(shrink->gameObject()->activeSelf());
}

class SoundBehaviorTest : public SoundFixture {};

TEST_F(SoundBehaviorTest, PlaysItsClipOnlyWhileSoundIsOn) {
    auto* play = world.CreateObject("Sound")->AddComponent<PlaySoundBehavior>();
    play->clip = engine::AudioClip::Load("Audio/applaud");
    play->Trigger();
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/applaud"});
    audio->ToggleSound();
    play->Trigger();
    // The count stays at 1: the second trigger, with sound off, adds nothing.
    EXPECT_EQ(EffectPlays().size(), 1u);
}

}  // namespace
