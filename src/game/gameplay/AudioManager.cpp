#include "game/gameplay/AudioManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(AudioManager)

