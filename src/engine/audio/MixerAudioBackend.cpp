/*
 * Plays clips through SDL_mixer, where a player's id is its channel number. The first used_.size()
 * channels are reserved for players and the one-shot voices follow, so the split moves when
 * Allocate adds players. Open sets up the device and the channels before handing the backend out.
 * Play and PlayOneShot accept only clips with this backend's serial. Pause, UnPause and Stop act
 * on the player's channel and then on the one-shots it owns.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Scales 0..1 to SDL_mixer's 0..128 with rounding: 0.5 gives 64 and 0.003 gives 0. The negated
// test sends NaN to 0 as well.
int MixVolume(float v) {
    if (!(v > 0)) return 0;
    return std::min(MIX_MAX_VOLUME, int(std::lround(v * MIX_MAX_VOLUME)));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The browser mixes at the clips' own rate and channels (22.05 kHz mono,
    // no clip pans) and SDL converts the mix to the page's audio as it plays:
    // converting each clip whole when it loads took a fifth of a second of
    // the first frame in wasm.
    const int opened = Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, 512, nullptr, 0);
#else
    const int opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
#endif
    if (opened != 0) {
        why = Mix_GetError();
        // Left initialised: quitting here waits for SDL's device hot-plug
        // thread (about 100 ms of launch on machines without a sound card).
        return nullptr;
    }
    // A missing decoder is only a warning, since WAV clips still load without it.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: no OGG decoder (") + Mix_GetError() +
                     "); .ogg clips will not load");
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->Allocate(16);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Clips that outlive us free their chunks safely after the close.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Sets the number of player channels and puts the one-shot channels above them. Growing from 16 to
// 32 players turns channels 16 to 31 into player channels and makes 48 in all; one-shots sounding
// there are halted and the owner list starts afresh.
void MixerAudioBackend::Allocate(int players) {
    int old = int(used_.size());
    // One-shots on channels that become player channels would be orphaned.
    for (int ch = old; ch < players && ch < old + int(oneShotOwner_.size()); ++ch)
        Mix_HaltChannel(ch);
    used_.resize(players, false);
    oneShotOwner_.assign(kOneShotVoices, -1);
    Mix_AllocateChannels(players + kOneShotVoices);
    // Mix_PlayChannel passes over reserved channels when asked for any free one, which keeps
    // one-shots off the players.
    Mix_ReserveChannels(players);
}

std::shared_ptr<void> MixerAudioBackend::Decode(const std::string& file, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The deleter travels with the pointer, so the clip that holds it as void still frees a chunk.
    return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

bool MixerAudioBackend::Valid(int player) const {
    return player >= 0 && player < int(used_.size()) && used_[player];
}

int MixerAudioBackend::CreatePlayer() {
    auto it = std::find(used_.begin(), used_.end(), false);
    if (it == used_.end()) {
        Allocate(int(used_.size()) * 2);
        it = std::find(used_.begin(), used_.end(), false);
    }
    *it = true;
    int ch = int(it - used_.begin());
    // The channel may have had an earlier owner, so its sound and volume are reset.
    Mix_HaltChannel(ch);
    Mix_Volume(ch, MIX_MAX_VOLUME);
    return ch;
}

void MixerAudioBackend::ReleasePlayer(int player) {
    if (!Valid(player)) return;
    // Stop ignores an id that is not in use, so the mark is cleared only after it.
    Stop(player);
    used_[player] = false;
}

// Gives f the channel and the index into oneShotOwner_: with 16 players, index 3 is channel 19. An
// owner stays listed after its sound ends, until the voice is taken again or stopped.
template <class F>
void MixerAudioBackend::ForOneShotsOf(int player, F&& f) {
    int base = int(used_.size());
    for (int i = 0; i < int(oneShotOwner_.size()); ++i)
        if (oneShotOwner_[i] == player) f(base + i, i);
}

void MixerAudioBackend::Play(int player, const AudioClip& clip, bool loop, float volume) {
    if (!Valid(player) || clip.backend() != serial() || !clip.data()) return;
    Mix_Volume(player, MixVolume(volume));
    if (Mix_PlayChannel(player, static_cast<Mix_Chunk*>(clip.data()), loop ? -1 : 0) < 0)
        Log::Warning("Audio: cannot play " + clip.file() + ": " + Mix_GetError());
}

void MixerAudioBackend::PlayOneShot(int player, const AudioClip& clip, float volume) {
    if (!Valid(player) || clip.backend() != serial() || !clip.data()) return;
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.data()), 0);
    if (ch < int(used_.size())) return;  // every voice busy: the one-shot is dropped
    // The channel is known only once the sound has started, and it still has the volume of its
    // last one-shot.
    Mix_Volume(ch, MixVolume(volume));
    oneShotOwner_[ch - int(used_.size())] = player;
}

void MixerAudioBackend::Pause(int player) {
    if (!Valid(player)) return;
    Mix_Pause(player);
    ForOneShotsOf(player, [](int ch, int) {
        if (Mix_Playing(ch)) Mix_Pause(ch);
    });
}

void MixerAudioBackend::UnPause(int player) {
    if (!Valid(player)) return;
    Mix_Resume(player);
    ForOneShotsOf(player, [](int ch, int) { Mix_Resume(ch); });
}

void MixerAudioBackend::Stop(int player) {
    if (!Valid(player)) return;
    Mix_HaltChannel(player);
    ForOneShotsOf(player, [this](int ch, int i) {
        Mix_HaltChannel(ch);
        oneShotOwner_[i] = -1;
    });
}

void MixerAudioBackend::SetVolume(int player, float volume) {
    if (Valid(player)) Mix_Volume(player, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int player) const {
    return Valid(player) && Mix_Playing(player) && !Mix_Paused(player);
}

void MixerAudioBackend::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (!suspended) {
        for (int ch : suspendedChannels_) Mix_Resume(ch);
        suspendedChannels_.clear();
        return;
    }
    // Called with -1 this only returns the number of channels, so the loop covers players and
    // one-shots alike.
    const int channels = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < channels; ++ch) {
        if (!Mix_Playing(ch) || Mix_Paused(ch)) continue;
        Mix_Pause(ch);
        suspendedChannels_.push_back(ch);
    }
}

}  // namespace engine
