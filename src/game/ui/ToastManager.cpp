#include "game/ui/ToastManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(ToastManager)

