#include "game/gameplay/mechanisms/PlaySoundBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioClip.h"
#include "game/gameplay/AudioManager.h"

TRAPWISE_REGISTER_COMPONENT(PlaySoundBehavior)

void PlaySoundBehavior::Trigger() {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

bool PlaySoundBehavior::Deserialize(engine::FieldReader& reader) {
    std::string path;
    if (!reader.Read("clip", path)) return false;
    if (path.empty()) return true;
    clip = engine::AudioClip::Load(path);
    // A missing sound is no reason to lose the level; it stays silent.
    return true;
}
