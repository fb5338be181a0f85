#pragma once
#include "game/core/BaseManager.h"

// Development switches, written only by the test panel; never persisted.
class TestManager : public BaseManager<TestManager> {
public:
    bool unlockLevel = false;
    bool blockAd = false;
};
