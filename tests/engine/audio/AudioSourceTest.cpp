/*
 * Drives AudioSource through the silent backend and compares what the backend wrote down with what
 * the source was asked to do. A test loads generated clips, puts a source on an object in a world,
 * calls it, then reads the player's record: call texts, one-shots, clip and state. Sources play
 * through whichever backend is current, so the folder fixture must be set up before clips are
 * loaded or played. Captured log lines cover the cases that have to report something.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "AudioTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;
using Calls = std::vector<std::string>;
using State = SilentAudioBackend::State;

namespace {

// Members are destroyed in reverse order, so the world and its sources go first, while the
// folder's backend and files are still in place.
class AudioSourceTest : public ::testing::Test {
  protected:
    // Looks the player up by the id the source holds at this moment, so call it again after each
    // step. A missing player fails the test but still yields an empty record, which lets the
    // caller's comparisons run on without a null pointer.
    const SilentAudioBackend::Player& Record(AudioSource* s) {
        const auto* p = folder.silent->Find(s->player());
        EXPECT_NE(p, nullptr);
        // Static because a reference to it leaves the function.
        static const SilentAudioBackend::Player none;
        return p ? *p : none;
    }
    AudioSource* NewSource(const char* name = "Speaker") {
        auto* s = world.CreateObject(name)->AddComponent<AudioSource>();
        return s;
    }
    AudioFolder folder;
    LogCapture logs;
    World world;
};

TEST_F(AudioSourceTest, RecordsPlayLoopPauseStopAndVolumePerSource) {
    auto bgm = AudioClip::Load("Audio/bgm");
    auto beep = AudioClip::Load("Audio/beep");
    ASSERT_TRUE(bgm && beep);
    EXPECT_EQ(bgm->name(), "bgm");

    AudioSource* music = NewSource("Music");
    AudioSource* sfx = NewSource("Sfx");
    music->SetClip(bgm);
    music->SetLoop(true);
    // Loop and volume set before Play make no entries of their own; they appear inside the Play
    // entry as "loop 0.5".
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    sfx->SetClip(beep);
    sfx->Play();
    sfx->SetVolume(2);  // clamped
    sfx->SetMute(true);
    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying());

    EXPECT_NE(music->player(), sfx->player());
    EXPECT_EQ(Record(music).calls, (Calls{"Play Audio/bgm loop 0.5", "Pause", "UnPause"}));
    EXPECT_EQ(Record(music).state, State::Playing);
    // The volume of 2 arrives as 1, and mute is sent as volume 0 rather than as a call of its own.
    EXPECT_EQ(Record(sfx).calls, (Calls{"Play Audio/beep once 1", "Volume 1", "Volume 0", "Stop"}));
    EXPECT_EQ(logs.lines.size(), 0u);
}

TEST_F(AudioSourceTest, ANewClipReplacesThePlayingOne) {
    AudioSource* s = NewSource();
    s->SetClip(AudioClip::Load("Audio/beep"));
    s->Play();
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->Play();
    EXPECT_EQ(Record(s).clip, "Audio/bgm");
    // Both Play entries are in one record, so the second clip reused the source's player.
    EXPECT_EQ(Record(s).calls.size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTakeTheScaledVolume) {
    AudioSource* s = NewSource();
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->SetVolume(0.5f);
    s->Play();
    auto beep = AudioClip::Load("Audio/beep");
    // The scale multiplies the source's volume: 0.5 * 0.5 gives 0.25, and the call without a scale
    // gives 0.5. The null clip leaves no entry.
    s->PlayOneShot(beep, 0.5f);
    s->PlayOneShot(beep);
    s->PlayOneShot(nullptr);
    EXPECT_EQ(Record(s).oneShots, (Calls{"Audio/beep", "Audio/beep"}));
    EXPECT_EQ(Record(s).calls, (Calls{"Play Audio/bgm once 0.5", "OneShot Audio/beep 0.25",
                                      "OneShot Audio/beep 0.5"}));
    EXPECT_EQ(Record(s).clip, "Audio/bgm");  // the source's own clip goes on
}

TEST_F(AudioSourceTest, ClipsThatDoNotLoadAreNullWithOneLineAndPlayNothing) {
    const struct {
        const char* path;
        const char* logNeedle;  // the line names the file
    } cases[] = {
        {"Audio/missing", "Audio/missing"},
        {"Audio/broken", "broken.ogg"},
        {"../outside", "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        logs.lines.clear();
        auto clip = AudioClip::Load(c.path);
        EXPECT_EQ(clip, nullptr);
        EXPECT_GE(logs.Count(c.logNeedle), 1);
        EXPECT_LE(logs.lines.size(), 2u);  // ours, plus the resource folder's refusal
        AudioSource* s = NewSource();
        s->SetClip(clip);
        s->Play();
        s->PlayOneShot(clip);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->player(), -1);  // never reached the backend
    }
    // The broken file names the decoder's reason.
    logs.lines.clear();
    // The same path already failed in the loop above; a repeated failure has to log its line
    // again.
    AudioClip::Load("Audio/broken");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].text.find("not a WAV or OGG file"), std::string::npos);
}

TEST_F(AudioSourceTest, LoadingTheSameClipTwiceSharesIt) {
    auto a = AudioClip::Load("Audio/beep");
    auto b = AudioClip::Load("Audio/beep");
    EXPECT_EQ(a, b);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnableAndDisableStops) {
    GameObject* obj = world.CreateObject("Ambience");
    // Inactive before the component is added, so clip and loop are set by the time the source is
    // first enabled. SetActive(true) then starts it without a call to Play.
    obj->SetActive(false);
    auto* s = obj->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->SetLoop(true);
    obj->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Record(s).calls, (Calls{"Play Audio/bgm loop 1", "Stop"}));

    // Playing an inactive source is refused with a line, as Unity does.
    logs.lines.clear();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(logs.Count("Ambience"), 1);
}

TEST_F(AudioSourceTest, DestroyReleasesThePlayer) {
    AudioSource* s = NewSource();
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->Play();
    // Kept in a local because the source is deleted with its object during the Frame call below.
    int id = s->player();
    world.Destroy(s->gameObject());
    world.Frame(0.016);
    EXPECT_TRUE(folder.silent->Find(id)->released);
    EXPECT_FALSE(folder.silent->IsPlaying(id));
}

TEST_F(AudioSourceTest, ABackendSwapLeavesSourcesWorking) {
    AudioSource* s = NewSource();
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->Play();
    auto fresh = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* now = fresh.get();
    AudioBackend::SetCurrent(std::move(fresh));
    // Record and the destructor's owner look at the backend through this pointer, so it has to
    // follow the one now in place.
    folder.silent = now;
    EXPECT_FALSE(s->isPlaying());  // the old device went with its backend
    s->Stop();                     // nothing to stop, nothing breaks
    s->SetClip(AudioClip::Load("Audio/bgm"));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The source took a new player from the new backend instead of holding on to its old id.
    EXPECT_EQ(now->playerCount(), 1);
}

TEST(AudioRegistry, AudioSourceIsRegistered) {
    RegisterAudioComponents();
    EXPECT_NE(ComponentRegistry::Instance().Find("AudioSource"), nullptr);
}

TEST(AudioBackendChoice, SilentWhenAsked) {
    LogCapture logs;
    // Silence was asked for, so no line is due; falling back to silence for want of a device does
    // log one.
    auto b = AudioBackend::Create(true);
    EXPECT_TRUE(b->silent());
    EXPECT_TRUE(logs.lines.empty());
}

}  // namespace
