/*
 * Prepares the engine in two steps: component types are registered once for the process, then each
 * new World gets its audio backend and systems. The fuzz harnesses register at start-up and set up
 * a fresh World on every run.
 */
#include "engine/app/EngineSetup.h"

#include "engine/app/StoreRetry.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
}

void SetUpWorld(World& world, bool silentAudio) {
    // The current backend is shared by the process, not owned by the World, so each set-up
    // replaces the one before.
    AudioBackend::SetCurrent(AudioBackend::Create(silentAudio));
    // Created up front so their frame hooks run in a fixed order from frame one.
    world.System<InputSystem>();
    world.System<PhysicsWorld>();
    world.System<TweenSystem>();
    world.System<RenderSystem>();
    world.System<UiSystem>();
    world.System<StoreRetry>();
}

}  // namespace engine
