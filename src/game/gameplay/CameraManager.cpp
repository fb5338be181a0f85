#include "game/gameplay/CameraManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(CameraManager)

