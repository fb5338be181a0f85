/*
 * Plays the audio switches and the settings dialog with taps in the booted game, then compares
 * what the screen shows, what is stored and what analytics heard. The tests open a dialog from the
 * level list or from a running level and let some game time pass before using it. Tap also runs a
 * frame, so its effects are read straight after it.
 */
#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "game/gameplay/AudioManager.h"
#include "game/services/ButtonPosition.h"

namespace {

using AudioSwitchFlow = LevelRoad;

// Both switches in both dialogs: the pair flips at once, the value is stored
// and the change is reported with the new state.
TEST_F(AudioSwitchFlow, SwitchesArePersistedAndReported) {
    struct Case {
        UIPanelName dialog;
        const char* row;  // under the dialog's content
        const char* key;
        const char* event;
        std::string_view position;
    };
    // Both dialogs work on the same stored key and the same event; only the reported button
    // position tells them apart.
    const Case cases[] = {
        {UIPanelName::Pause, "Music", "music", "chang_music", ButtonPosition::PauseMusic},
        {UIPanelName::Pause, "Sound", "sound", "chang_sound", ButtonPosition::PauseSound},
        {UIPanelName::Settings, "Music", "music", "chang_music", ButtonPosition::SettingMusic},
        {UIPanelName::Settings, "Sound", "sound", "chang_sound", ButtonPosition::SettingSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) +
                     (c.dialog == UIPanelName::Pause ? " in pause" : " in settings"));
        // The two dialogs are reached from different screens, so each row starts again from the
        // level list.
        BackToList();
        std::string content;
        if (c.dialog == UIPanelName::Pause) {
            TapTile(0);
            ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
            content = "UIPanel_Pause/Content/";
        } else {
            ASSERT_TRUE(rig.Tap("UIPanel_LevelList/Top/TopSettings"));
            content = "UIPanel_Settings/Content/";
        }
        ASSERT_TRUE(On(c.dialog));
        rig.host.Seconds(0.7);
        const std::string on = content + c.row + "/btOn", off = content + c.row + "/btOff";
        // The switches start on, so the first round taps btOn and expects off, and the second taps
        // btOff to turn it on again. Each row thus leaves the setting as the next row needs it.
        for (bool expected : {false, true}) {
            // Forgets the taps that opened the dialog and the previous round, so the lists below
            // must hold exactly one entry.
            rig.recorder->Clear();
            ASSERT_TRUE(rig.Tap(expected ? off : on));
            EXPECT_EQ(rig.Visible(on), expected);
            EXPECT_EQ(rig.Visible(off), !expected);
            EXPECT_EQ(Stored(c.key), expected ? 1 : 0);
            EXPECT_EQ(rig.Params(c.event, "enable"),
                      std::vector<std::string>{expected ? "True" : "False"});
            EXPECT_EQ(rig.ButtonTaps(), std::vector<std::string>{std::string(c.position)});
        }
    }
}

// Music off in the settings shows the off switch in the pause dialog opened later.
TEST_F(AudioSwitchFlow, TheOtherDialogOpensWithTheCurrentState) {
    // Only music is toggled, so the sound row must still show its on switch below.
    AudioManager::Instance()->ToggleMusic();
    TapTile(0);
    ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
    EXPECT_FALSE(rig.Visible("UIPanel_Pause/Content/Music/btOn"));
    EXPECT_TRUE(rig.Visible("UIPanel_Pause/Content/Music/btOff"));
    EXPECT_TRUE(rig.Visible("UIPanel_Pause/Content/Sound/btOn"));
}

// The settings dialog fades out deaf to taps, and only then pops; its links
// go to the device services.
TEST_F(AudioSwitchFlow, SettingsLinksAndCloseAfterTheFade) {
    ASSERT_TRUE(rig.Tap("UIPanel_LevelList/Top/TopSettings"));
    rig.host.Seconds(0.7);
    for (const char* link : {"btFeedback", "btPrivacy", "btTerms"})
        ASSERT_TRUE(rig.Tap(std::string("UIPanel_Settings/Content/") + link)) << link;
    EXPECT_EQ(rig.links->calls.size(), 3u);
    ASSERT_TRUE(rig.Tap("UIPanel_Settings/Content/btClose"));
    // Tap has run just one frame, so the dialog must still be on the stack here.
    EXPECT_TRUE(On(UIPanelName::Settings)) << "popped before its fade";
    EXPECT_FALSE(rig.Tap("UIPanel_Settings/Content/btClose")) << "took a tap while fading";
    rig.host.Seconds(0.3);
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    auto taps = rig.ButtonTaps();
    // The recording also holds the earlier taps of this test, hence a count and not a comparison
    // of the whole list. Two taps on the button must give one report, since the second fell into
    // the fade.
    EXPECT_EQ(std::count(taps.begin(), taps.end(), ButtonPosition::SettingClose), 1);
}

}  // namespace
