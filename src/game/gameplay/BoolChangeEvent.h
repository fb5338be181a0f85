#pragma once
#include "game/core/ChangeEvent.h"

// A switch's change notification with its new value.
using BoolChangeEvent = ChangeEvent<bool>;
