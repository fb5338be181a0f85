#pragma once
#include "game/core/BaseManager.h"

class LevelManager : public BaseManager<LevelManager> {
public:

};
