#pragma once
#include <cstdint>

#include "game/core/ChangeEvent.h"

// The bulb count's change notification with the new count.
using LightChangeEvent = ChangeEvent<int32_t>;
