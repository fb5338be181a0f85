#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"
#include "game/ui/UIPanelResult.h"

// One live panel and the result its first push handed out.
struct UIPanelData {
    engine::Ref<BaseUIPanel> panel;
    std::shared_ptr<UIPanelResult> result = std::make_shared<UIPanelResult>();
};
