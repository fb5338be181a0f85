/*
 * Keeps a record of state and calls for each player instead of making sound. Ids are indexes into
 * players_, which only grows: a released player keeps its slot and its record, and its id is not
 * handed out again. Calls that change a player go through At, which refuses released ones, while
 * Find still returns them for inspection. Suspend notes which players it paused and later resumes
 * those that are still paused.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// %g drops trailing zeros, so the recorded text is "1" for 1 and "0.5" for 0.5.
std::string Volume(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

std::shared_ptr<void> SilentAudioBackend::Decode(const std::string& file, std::string& error) {
    // Reject what the mixer would reject at its first look, so the headless
    // game logs the same broken files as the desktop one.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    char head[12] = {};
    // The count is checked as well as the bytes, so a file too short for its header is refused.
    // Bytes 4 to 7 of a WAV file hold a size and are not compared.
    in.read(head, sizeof head);
    bool wav =
        in.gcount() == 12 && !std::memcmp(head, "RIFF", 4) && !std::memcmp(head + 8, "WAVE", 4);
    bool ogg = in.gcount() >= 4 && !std::memcmp(head, "OggS", 4);
    if (!wav && !ogg) {
        error = "not a WAV or OGG file";
        return nullptr;
    }
    // The file name serves as the decoded data, because the clip loader takes null for a failure.
    return std::make_shared<std::string>(file);
}

// The pointer holds until the next CreatePlayer, which may move the vector's elements.
SilentAudioBackend::Player* SilentAudioBackend::At(int player) {
    if (player < 0 || player >= int(players_.size()) || players_[player].released) return nullptr;
    return &players_[player];
}

const SilentAudioBackend::Player* SilentAudioBackend::Find(int player) const {
    if (player < 0 || player >= int(players_.size())) return nullptr;
    return &players_[player];
}

int SilentAudioBackend::CreatePlayer() {
    players_.emplace_back();
    return int(players_.size()) - 1;
}

void SilentAudioBackend::ReleasePlayer(int player) {
    if (Player* p = At(player)) {
        p->state = State::Stopped;
        p->released = true;
    }
}

void SilentAudioBackend::Play(int player, const AudioClip& clip, bool loop, float volume) {
    Player* p = At(player);
    if (!p) return;
    p->clip = clip.path();
    p->loop = loop;
    p->volume = volume;
    p->state = State::Playing;
    p->calls.push_back("Play " + clip.path() + (loop ? " loop " : " once ") + Volume(volume));
}

void SilentAudioBackend::PlayOneShot(int player, const AudioClip& clip, float volume) {
    Player* p = At(player);
    if (!p) return;
    // The state is left alone, so a one-shot does not make IsPlaying true.
    p->oneShots.push_back(clip.path());
    p->calls.push_back("OneShot " + clip.path() + " " + Volume(volume));
}

void SilentAudioBackend::Pause(int player) {
    Player* p = At(player);
    if (!p) return;
    // Only a playing voice can pause; a stopped one stays stopped, though the call is still
    // recorded.
    if (p->state == State::Playing) p->state = State::Paused;
    p->calls.push_back("Pause");
}

void SilentAudioBackend::UnPause(int player) {
    Player* p = At(player);
    if (!p) return;
    if (p->state == State::Paused) p->state = State::Playing;
    p->calls.push_back("UnPause");
}

void SilentAudioBackend::Stop(int player) {
    Player* p = At(player);
    if (!p) return;
    p->state = State::Stopped;
    p->calls.push_back("Stop");
}

void SilentAudioBackend::SetVolume(int player, float volume) {
    Player* p = At(player);
    if (!p) return;
    p->volume = volume;
    p->calls.push_back("Volume " + Volume(volume));
}

bool SilentAudioBackend::IsPlaying(int player) const {
    const Player* p = Find(player);
    return p && !p->released && p->state == State::Playing;
}

void SilentAudioBackend::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
        for (int i = 0; i < int(players_.size()); ++i) {
            Player& p = players_[i];
            if (p.released || p.state != State::Playing) continue;
            p.state = State::Paused;
            p.calls.push_back("Suspend");
            suspendedPlayers_.push_back(i);
        }
        return;
    }
    for (int i : suspendedPlayers_) {
        Player& p = players_[i];
        // A player stopped, released or started again during the suspension is left as it is.
        if (p.released || p.state != State::Paused) continue;
        p.state = State::Playing;
        p.calls.push_back("Resume");
    }
    suspendedPlayers_.clear();
}

}  // namespace engine
