/*
 * Registers the component that holds the development switches; it adds no behaviour.
 */
#include "game/core/TestManager.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(TestManager)
