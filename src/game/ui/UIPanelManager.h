#pragma once
#include "game/core/BaseManager.h"

class UIPanelManager : public BaseManager<UIPanelManager> {
public:

};
