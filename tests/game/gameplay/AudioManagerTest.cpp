/*
 * Checks how AudioManager turns stored switches, toggles and play requests into what a silent
 * backend is asked to play. Preferences go in first, InitManager reads them, and the tests then
 * look at the players' state, the list of effects played and the log. Sound effects are requested
 * either directly or through FeedbackHelper, which reaches the same manager. The last test builds
 * its own world, because it needs a resource root without any sounds while the manager loads.
 */
#include "GameplayFixture.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/FeedbackHelper.h"

namespace {

using State = engine::SilentAudioBackend::State;

// Each test calls InitManager itself, so that it can store preferences before they are read.
class AudioManagerTest : public GameplayFixture {
  protected:
    // What the music player was asked; a player never used is stopped.
    engine::SilentAudioBackend::Player Music() {
        const auto* p = backend().Find(audio->musicPlayer()->player());
        return p ? *p : engine::SilentAudioBackend::Player{};
    }
    SoundAssets assets;
};

TEST_F(AudioManagerTest, FreshInstallPlaysTheMusicWithBothSwitchesOn) {
    audio->InitManager();
    EXPECT_TRUE(audio->music());
    EXPECT_TRUE(audio->sound());
    EXPECT_EQ(Music().clip, "Audio/bgm");
    EXPECT_TRUE(Music().loop);
    EXPECT_EQ(Music().state, State::Playing);
    EXPECT_NE(boot->Find("AudioManager"), nullptr);
}

TEST_F(AudioManagerTest, OnlyAStoredOneIsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // 2 and -1 are there to show that the test is "equals 1", not "is not zero". Calling
    // InitManager again on the same manager reads the values anew.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        engine::PlayerPrefs::SetInt(PrefsKeys::Music, c.stored);
        engine::PlayerPrefs::SetInt(PrefsKeys::Sound, c.stored);
        audio->InitManager();
        EXPECT_EQ(audio->music(), c.on) << c.stored;
        EXPECT_EQ(audio->sound(), c.on) << c.stored;
    }
}

TEST_F(AudioManagerTest, StoredMusicOffStaysSilentUntilToggledOn) {
    engine::PlayerPrefs::SetInt(PrefsKeys::Music, 0);
    audio->InitManager();
    // Stopped here, Paused further down: music that was off from the start has never played, while
    // music switched off later keeps its player and is paused.
    EXPECT_EQ(Music().state, State::Stopped);
    std::vector<bool> heard;
    audio->onMusicValueChange.Subscribe([&](bool v) { heard.push_back(v); });
    audio->ToggleMusic();
    EXPECT_EQ(Music().state, State::Playing);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::Music, -1), 1);
    audio->ToggleMusic();
    EXPECT_EQ(Music().state, State::Paused);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::Music, -1), 0);
    // One notification for each toggle, carrying the new value; the stored value changes along
    // with it.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AudioManagerTest, SwitchesSurviveARestart) {
    audio->InitManager();
    audio->ToggleSound();
    audio->ToggleMusic();
    // The next run's manager reads what this one stored.
    audio->InitManager();
    EXPECT_FALSE(audio->sound());
    EXPECT_FALSE(audio->music());
}

TEST_F(AudioManagerTest, SoundOffGatesEveryEffectAndItsLogLine) {
    audio->InitManager();
    audio->ToggleSound();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::Sound, -1), 0);
    // A count taken before the muted calls, compared after them. The log lines of all three
    // channels begin with "PlaySound", so this one search covers them together.
    int lines = log.Count("PlaySound");
    FeedbackHelper::Jump();
    FeedbackHelper::Dead();
    audio->PlaySound2(audio->PassLevel);
    audio->PlaySoundButtonClick(audio->Applaud);
    audio->PlaySound(std::string("Audio/jump"));
    EXPECT_EQ(log.Count("PlaySound"), lines);
    EXPECT_TRUE(EffectPlays().empty());
    // The second channel's player is unknown to the backend: with sound off the request does not
    // get that far.
    EXPECT_FALSE(backend().Find(audio->soundPlayer2()->player()));

    audio->ToggleSound();
    FeedbackHelper::Jump();
    EXPECT_EQ(log.Count("PlaySound: jump"), 1);
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/jump"});
}

TEST_F(AudioManagerTest, EachMomentHasItsClipAndTheNextCutsTheLastOff) {
    audio->InitManager();
    FeedbackHelper::Jump();
    FeedbackHelper::Dead();
    FeedbackHelper::PassLevel();
    FeedbackHelper::Applaud();
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"Audio/jump", "Audio/dead",
                                                       "Audio/pass_level", "Audio/applaud"}));
    const auto* p = backend().Find(audio->soundPlayer()->player());
    EXPECT_TRUE(p->oneShots.empty());  // one voice: each replaces the last
    EXPECT_EQ(p->clip, "Audio/applaud");
}

// Each channel has a player of its own, so a clip on one leaves the clip on another in place.
TEST_F(AudioManagerTest, SecondChannelsAndMissingClipsByPath) {
    audio->InitManager();
    audio->PlaySound2(audio->Jump);
    audio->PlaySoundButtonClick(audio->Dead);
    EXPECT_EQ(backend().Find(audio->soundPlayer2()->player())->clip, "Audio/jump");
    EXPECT_EQ(backend().Find(audio->buttonClickPlayer()->player())->clip, "Audio/dead");
    EXPECT_EQ(log.Count("PlaySound2: jump"), 1);
    EXPECT_EQ(log.Count("PlaySoundButtonClick: dead"), 1);
    audio->PlaySound(std::string("Audio/click"));
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/click"});
    audio->PlaySound(std::string("Audio/none"));
    EXPECT_EQ(log.Count("加载的资源不存在 Audio/none"), 1);
    // Still just the click: a path that does not load is logged and adds no play.
    EXPECT_EQ(EffectPlays().size(), 1u);
}

TEST_F(AudioManagerTest, MusicWaitsWhileNotAllowed) {
    audio->InitManager();
    audio->UpdateAllowMusicStatus(false);
    EXPECT_EQ(Music().state, State::Paused);
    // Off and on again leaves the switch on, yet the music must stay silent. It plays only when
    // the switch and the permission are both on, and giving the permission back is enough to
    // resume it.
    audio->ToggleMusic();
    audio->ToggleMusic();  // back on, but still not allowed
    EXPECT_NE(Music().state, State::Playing);
    audio->UpdateAllowMusicStatus(true);
    EXPECT_EQ(Music().state, State::Playing);
}

TEST(AudioManagerMissingClips, MissingSoundsAreReportedAndStaySilent) {
    engine::KeyValueStore store;
    // The store is declared outside the inner block, so the world and its manager are gone before
    // the preferences are unbound, and the store itself dies last.
    engine::PlayerPrefs::Bind(&store);
    LogCapture log;
    {
        engine::World world;
        engine::SetUpWorld(world, true);
        std::string saved = engine::Resources::Root();
        // The root is shared by the whole process, so it is put back as soon as the manager has
        // tried to load its clips.
        engine::Resources::SetRoot(std::filesystem::temp_directory_path().string());
        auto* audio = world.CreateObject("Boot")->AddComponent<AudioManager>();
        audio->InitManager();
        engine::Resources::SetRoot(saved);
        EXPECT_EQ(log.Count("加载的资源不存在 Audio/"),
                  10);  // loaded twice: at boot and for the music
        EXPECT_FALSE(audio->Jump);
        // Playing a clip that failed to load must simply do nothing.
        FeedbackHelper::Jump();
    }
    engine::PlayerPrefs::Bind(nullptr);
}

}  // namespace
