#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/gameplay/AudioManager.h"

namespace {

using FocusPause = LevelRoad;

// Out of focus the game stands still, music held, a held control let go,
// and nothing is reported; back in focus it goes on where it stood.
TEST_F(FocusPause, TheGameStandsStillInTheBackground) {
    TapTile(0);
    rig.host.Seconds(0.5);
    engine::UiTestDriver driver(rig.world());
    engine::GameObject* right = rig.Panel("UIPanel_Game/Controls/btRight");
    ASSERT_TRUE(driver.Press(*right));
    rig.host.Seconds(0.2);
    PlayerController* player = Player();
    ASSERT_EQ(player->moveHorizontal(), 1);
    engine::AudioSource* music = AudioManager::Instance()->musicPlayer();
    ASSERT_TRUE(music->isPlaying());
    rig.recorder->Clear();

    const double time = rig.world().time().time();
    const float x = player->transform().position().x;
    rig.host.SetFocused(false);
    rig.host.Frames(120);
    rig.host.Seconds(2);
    EXPECT_EQ(rig.world().time().time(), time);
    EXPECT_EQ(player->transform().position().x, x);
    EXPECT_FALSE(music->isPlaying());

    rig.host.SetFocused(true);
    EXPECT_TRUE(music->isPlaying());
    rig.host.Frame();
    EXPECT_GT(rig.world().time().time(), time);
    EXPECT_EQ(player->moveHorizontal(), 0) << "the held control was not let go";
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    EXPECT_TRUE(rig.recorder->calls.empty()) << rig.recorder->calls.front().name;
}

// Music the player switched off stays off after the return.
TEST_F(FocusPause, MusicSwitchedOffStaysOff) {
    AudioManager::Instance()->ToggleMusic();
    engine::AudioSource* music = AudioManager::Instance()->musicPlayer();
    ASSERT_FALSE(music->isPlaying());
    rig.host.SetFocused(false);
    rig.host.SetFocused(true);
    EXPECT_FALSE(music->isPlaying());
}

}  // namespace
