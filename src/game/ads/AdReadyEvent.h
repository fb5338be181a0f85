#pragma once
#include "game/core/ChangeEvent.h"

// A readiness notification with its value.
using AdReadyEvent = ChangeEvent<bool>;
