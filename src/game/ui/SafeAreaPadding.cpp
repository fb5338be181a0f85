/*
 * Insets the object's RectTransform by the gaps between the screen and its safe area. The gaps are
 * added to the offsets already there, so the prefab's own margins are kept.
 */
#include "game/ui/SafeAreaPadding.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

TRAPWISE_REGISTER_COMPONENT(SafeAreaPadding)

void SafeAreaPadding::Awake() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) {
        engine::Log::Warning("SafeAreaPadding: '" + gameObject()->Path() +
                             "' has no RectTransform");
        return;
    }
    engine::UiSystem& ui = world().System<engine::UiSystem>();
    engine::Rect s = ui.safeArea();
    engine::Vec2 screen = ui.screenSize();
    // On a screen 2400 high with a safe area 2240 high at y 60, the top edge comes down by 100 and
    // the bottom edge goes up by 60.
    if (top)
        rt->SetOffsetMax(rt->offsetMax() -
                         engine::Vec2{screen.x - s.width - s.x, screen.y - s.height - s.y});
    if (bottom) rt->SetOffsetMin(rt->offsetMin() + engine::Vec2{s.x, s.y});
}

bool SafeAreaPadding::Deserialize(engine::FieldReader& reader) {
    return reader.Read("top", top) && reader.Read("bottom", bottom);
}
