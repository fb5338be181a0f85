/*
 * Registers AudioSource with the component registry under the name "AudioSource".
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
}

}  // namespace engine
