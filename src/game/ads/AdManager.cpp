#include "game/ads/AdManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(AdManager)

