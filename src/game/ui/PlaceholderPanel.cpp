/*
 * Registers the empty panel as a component; its behaviour is BaseUIPanel's.
 */
#include "game/ui/PlaceholderPanel.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(PlaceholderPanel)
