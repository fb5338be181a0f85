/*
 * Runs sources on the real mixer and checks the fallback when no audio device opens. The first
 * test takes one source through play, pause and stop, then loads the mixer with many looping
 * sources and a broken file. The second asks for a driver that does not exist and expects a silent
 * backend with one log line. Both steer SDL through its environment variable, which has to be set
 * before the backend is created.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Smoke test of the real mixer on SDL's dummy driver, which opens a device
// without sound hardware.
TEST(MixerBackend, PlaysAndStopsAGeneratedWav) {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioFolder folder;
    LogCapture logs;
    auto backend = AudioBackend::Create(false);
    ASSERT_FALSE(backend->silent()) << (logs.lines.empty() ? "" : logs.lines[0].text);
    // Replaces the silent backend that AudioFolder installed, so folder.silent must not be used
    // from here on.
    AudioBackend::SetCurrent(std::move(backend));

    auto beep = AudioClip::Load("Audio/bgm");
    ASSERT_NE(beep, nullptr);
    World world;
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->SetClip(beep);
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(AudioClip::Load("Audio/beep"), 0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // More sources than the first allocation of channels.
    std::vector<AudioSource*> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(world.CreateObject("S")->AddComponent<AudioSource>());
        many.back()->SetClip(beep);
        // Looping keeps the half-second clip from running out before all the sources are checked.
        many.back()->SetLoop(true);
        many.back()->Play();
    }
    for (auto* m : many) EXPECT_TRUE(m->isPlaying());

    // The mixer names its reason for a broken file.
    logs.lines.clear();
    // The real decoder refuses the file here, and the result is the same as with the silent
    // backend: null and one line.
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].text.find("broken.ogg"), std::string::npos);
}

TEST(MixerBackend, NoDeviceFallsBackToSilentWithOneLine) {
    const char* old = getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    // The 1 overwrites an existing value, so the bad driver name is used whatever the environment
    // says.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture logs;
    auto backend = AudioBackend::Create(false);
    EXPECT_TRUE(backend->silent());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].text.find("runs silent"), std::string::npos);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
