/*
 * Plays out what happens when something reaches a finish: who is frozen, who dies, and which
 * events follow at once or about two seconds later. The tests push characters or a crate into the
 * finish, step the world until it is used, and compare the whole list of recorded events. A
 * parameterised suite then plays two endings one after the other and checks that the first decides
 * the result.
 */
#include "GameplayFixture.h"
#include "game/gameplay/GameFinish.h"

namespace {

class GameFinishTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Ground();
        // The box spans x from 3.5 to 4.5 and stands on the ground. A character one unit wide
        // touches it when its centre is at 3.
        engine::GameObject* f = Box("Finish", {4, 0.5f}, {1, 1});
        finishAnim = AddAnimator(f);
        finish = f->AddComponent<GameFinish>();
    }
    GameFinish* finish = nullptr;
    engine::Animator* finishAnim = nullptr;
};

TEST_F(GameFinishTest, ThePlayerFreezesAndWinsTwoSecondsLater) {
    PlayerController* player = Character();
    player->OnInputMove(1);
    // The limit keeps a finish that is never reached from hanging the test; the ASSERT below then
    // reports it.
    for (int i = 0; i < 100 && !finish->used(); ++i) Step();
    ASSERT_TRUE(finish->used());
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(received, std::vector<std::string>{"SuccessEvent"});
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/pass_level"});
    EXPECT_EQ(finishAnim->currentState(), "Finish");

    engine::Vec3 at = player->transform().position();
    player->OnInputMove(1);
    // The two waits bracket the delay: nothing yet at 1.9 seconds, the event there by 2.1.
    Seconds(1.9);
    EXPECT_EQ(Count("Success"), 0);
    EXPECT_NEAR(player->transform().position().x, at.x, 1e-4f);
    Seconds(0.2);
    EXPECT_EQ(received, (std::vector<std::string>{"SuccessEvent", "Success"}));
}

// The crate's right edge starts at 3.4, so at speed 5 it closes the 0.1 gap within the first
// steps.
TEST_F(GameFinishTest, AnyShapeUsesItUpAndThePlayerWinsNothingAfter) {
    Body("Crate", {3, 0.4f}, "Untagged", Layers::Ground)
        ->GetComponent<engine::Rigidbody2D>()
        ->SetVelocity({5, 0});
    Step(20);
    ASSERT_TRUE(finish->used());
    PlayerController* player = Character(2.8f);
    player->OnInputMove(1);
    Seconds(3);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(player->enabled());
}

TEST_F(GameFinishTest, ARivalReachingItFirstKillsThePlayer) {
    PlayerController* player = Character(-5);
    PlayerController* rival = Character(2, "OtherPlayer");
    rival->OnInputMove(1);
    for (int i = 0; i < 100 && !finish->used(); ++i) Step();
    ASSERT_TRUE(finish->used());
    EXPECT_FALSE(rival->enabled());  // frozen at the finish
    EXPECT_FALSE(rival->isDead());
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/dead"});
    EXPECT_EQ(received, (std::vector<std::string>{"FailureEvent", "FailureEvent"}));
    Seconds(2.1);
    EXPECT_EQ(received, (std::vector<std::string>{"FailureEvent", "FailureEvent", "Failure"}));
}

// A try ends once: the first of death, win and the rival's win decides it.
// A won try stays won and a lost one is never won; a rival's win reports the
// failure twice and once more after a death, as the game screen counts it.
// The player wins at this finish, the rival runs to another.
enum class Act { Die, Win, Rival };
// The events are the full expected list in order. It must not be empty, as its first entry also
// tells whether the player should be dead.
struct TryCase {
    const char* name;
    std::vector<Act> acts;
    std::vector<std::string> events;
};

class OneOutcome : public GameFinishTest, public ::testing::WithParamInterface<TryCase> {};

// The player at 2 runs right and the rival at -2 runs left, each one unit short of a finish, so
// they never cross.
TEST_P(OneOutcome, TheFirstEndDecidesTheTry) {
    const TryCase& c = GetParam();
    engine::GameObject* other = Box("Rival's finish", {-4, 0.5f}, {1, 1});
    auto* rivalsFinish = other->AddComponent<GameFinish>();
    PlayerController* player = Character(2);
    PlayerController* rival = Character(-2, "OtherPlayer");
    Step();
    for (Act act : c.acts) {
        if (act == Act::Die) player->OnDead();
        if (act == Act::Win) player->OnInputMove(1);
        if (act == Act::Rival) rival->OnInputMove(-1);
        // Die has no finish of its own and waits on the rival's. A death that comes first
        // therefore runs all 100 steps before the rival sets off, while one after the rival's win
        // runs none.
        for (int i = 0; i < 100 && !(act == Act::Win ? finish : rivalsFinish)->used(); ++i) Step();
        Step();
    }
    // Longer than the two second delay, so an event set off by the last act is recorded too.
    Seconds(2.5);
    EXPECT_EQ(received, c.events);
    EXPECT_EQ(player->isDead(), c.events.front() == "FailureEvent");
}

INSTANTIATE_TEST_SUITE_P(
    Tries, OneOutcome,
    ::testing::Values(
        TryCase{
            "DeathThenRival", {Act::Die, Act::Rival}, {"FailureEvent", "Failure", "FailureEvent"}},
        TryCase{
            "RivalThenDeath", {Act::Rival, Act::Die}, {"FailureEvent", "FailureEvent", "Failure"}},
        TryCase{
            "RivalThenFlag", {Act::Rival, Act::Win}, {"FailureEvent", "FailureEvent", "Failure"}},
        TryCase{"DeathThenFlag", {Act::Die, Act::Win}, {"FailureEvent", "Failure"}},
        TryCase{"WinThenDeath", {Act::Win, Act::Die}, {"SuccessEvent", "Success"}},
        TryCase{"WinThenRival", {Act::Win, Act::Rival}, {"SuccessEvent", "Success"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
