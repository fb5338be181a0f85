#pragma once
#include "game/core/BaseManager.h"

class PlayerManager : public BaseManager<PlayerManager> {
public:

};
