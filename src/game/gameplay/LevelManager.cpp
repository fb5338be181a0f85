#include "game/gameplay/LevelManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(LevelManager)

