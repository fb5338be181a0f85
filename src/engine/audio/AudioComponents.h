#pragma once

namespace engine {

// Names the audio components for prefabs and level maps ("AudioSource").
void RegisterAudioComponents();

}  // namespace engine
