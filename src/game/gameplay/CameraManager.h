#pragma once
#include "game/core/BaseManager.h"

class CameraManager : public BaseManager<CameraManager> {
public:

};
