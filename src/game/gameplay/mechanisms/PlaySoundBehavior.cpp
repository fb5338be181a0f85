/*
 * Loads a clip while the level is read and plays it through the AudioManager when fired.
 * Deserialize runs the custom reader registered below, which turns the path in "clip" into a
 * loaded clip, so Trigger itself does no loading.
 */
#include "game/gameplay/mechanisms/PlaySoundBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioClip.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(PlaySoundBehavior)

void PlaySoundBehavior::Trigger() {
    // Without an AudioManager instance the trigger passes silently.
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("PlaySoundBehavior", "#ff40c0c0", "a behaviour: plays a sound")
        .Custom<PlaySoundBehavior>("clip", "file", "Audio/jump.wav", "the sound",
                                   [](engine::FieldReader& r, PlaySoundBehavior& c) {
                                       std::string path;
                                       // Only a failed read of the field is reported as failure;
                                       // an empty path leaves clip as it was and still succeeds.
                                       if (!r.Read("clip", path)) return false;
                                       // A missing sound is no reason to lose the level; it stays
                                       // silent.
                                       if (!path.empty()) c.clip = engine::AudioClip::Load(path);
                                       return true;
                                   }));
}  // namespace

bool PlaySoundBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
