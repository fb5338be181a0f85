#pragma once
#include "game/core/BaseManager.h"

class AudioManager : public BaseManager<AudioManager> {
public:

};
