/*
 * Opens the test panel on F9 in a debug build, provided the panel on this object tops the stack.
 */
#include "game/screens/TestPanelKey.h"

#include <SDL.h>

#include "BuildSettings.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "game/ui/BaseUIPanel.h"
#include "game/ui/UIPanelHelper.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(TestPanelKey)

void TestPanelKey::Update() {
    if constexpr (!build::kDebugBuild) return;
    auto* input = world().FindSystem<engine::InputSystem>();
    if (!input || !input->GetKeyDown(SDL_SCANCODE_F9)) return;
    UIPanelManager* manager = UIPanelManager::Instance();
    auto* panel = gameObject()->GetComponent<BaseUIPanel>();
    // The stack is checked for being empty before its top is asked for; a covered panel ignores
    // the key.
    if (!manager || !panel || manager->stack().empty() || manager->TopPanel().panel != panel)
        return;
    UIPanelHelper::Instance().PushTest();
}
