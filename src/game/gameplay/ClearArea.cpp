/*
 * Works out the pixel rows between which the level is unobstructed, scaling UI units by the
 * viewport's width and moving the top down when the description reaches lower.
 */
#include "game/gameplay/ClearArea.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ClearArea ClearArea::OnScreen(const engine::Camera& camera, float bannerHeight,
                              engine::Text* description) {
    const engine::PixelRect& view = camera.viewport();
    // A viewport 540 pixels wide gives 0.5, so the top bar takes 122.5 pixels.
    const float scale = view.width / kReferenceWidth;
    ClearArea a;
    a.top = view.y + kTopBar * scale;
    a.bottom = view.y + view.height - (bannerHeight + kControls) * scale;
    if (description) a.top = std::max(a.top, TextBottom(*description));
    return a;
}

float ClearArea::TextBottom(engine::Text& text) {
    engine::GameObject* obj = text.gameObject();
    auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    // OnScreen keeps the larger value, so a 0 from here leaves the top bar as the limit.
    if (!rt || !obj->activeInHierarchy() || !text.enabled() || text.text().empty()) return 0;
    const engine::Rect screen = rt->ScreenRect();
    const float height = rt->rect().height;
    if (screen.height <= 0 || height <= 0) return 0;
    const float scale = screen.height / height;
    // Lines hang from the top of the label; its halo reaches past the last.
    const float lines = float(text.Lines().size()) * text.lineHeight();
    // Three lines of 40 with an outline of 2 make 124 units, cut to 100 in a label 100 tall.
    return screen.y + std::min(height, lines + 2 * text.outlineWidth) * scale;
}
