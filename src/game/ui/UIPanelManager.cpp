#include "game/ui/UIPanelManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(UIPanelManager)

