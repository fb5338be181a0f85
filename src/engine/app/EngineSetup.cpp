#include "engine/app/EngineSetup.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterAudioComponents();
}

void SetUpWorld(World&, bool silentAudio) { AudioBackend::SetCurrent(AudioBackend::Create(silentAudio)); }

}  // namespace engine
