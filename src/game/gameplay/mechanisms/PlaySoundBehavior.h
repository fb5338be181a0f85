#pragma once
#include <memory>
#include <string>

#include "game/gameplay/mechanisms/BaseBehavior.h"

namespace engine {
class AudioClip;
}

// Plays a clip on the effects player, when sound is on.
class PlaySoundBehavior : public BaseBehavior {
  public:
    std::shared_ptr<engine::AudioClip> clip;

    void Trigger() override;
    // "clip": the sound's resource path ("Audio/jump").
    bool Deserialize(engine::FieldReader& reader) override;
};
