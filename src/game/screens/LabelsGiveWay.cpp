/*
 * Fades a label by comparing rectangles on the screen: each late update takes the character's
 * drawn box and each label's box, and where they overlap moves the alpha of the label's
 * CanvasGroup towards faded, otherwise back to shown. The level is asked for anew every frame, so
 * its player and description are those of the current run. Progress is kept in the group's alpha
 * itself, so a fade can turn round halfway.
 */
#include "game/screens/LabelsGiveWay.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/ClearArea.h"
#include "game/gameplay/PlayerController.h"

namespace {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const Box& o) const {
        // Strict comparisons: boxes that only share an edge do not overlap.
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Where the character is drawn on the screen; false when it draws nothing.
bool CharacterBox(PlayerController& player, const engine::Camera& camera, Box& box) {
    auto* r = player.gameObject()->GetComponent<engine::Renderer2D>();
    if (!r || !r->enabled()) return false;
    engine::Rect b = r->bounds();
    // World y grows upwards and screen y downwards, so the top left corner is taken at y + height.
    engine::Vec2 a = camera.WorldToScreenPoint({b.x, b.y + b.height});
    engine::Vec2 c = camera.WorldToScreenPoint({b.x + b.width, b.y});
    box = {a.x, a.y, c.x, c.y};
    return true;
}

bool LabelBox(engine::GameObject& label, Box& box) {
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt || !label.activeInHierarchy()) return false;
    engine::Rect r = rt->ScreenRect();
    box = {r.x, r.y, r.x + r.width, r.y + r.height};
    // A description is as tall as its lines, not its box.
    if (auto* text = label.GetComponent<engine::Text>())
        box.bottom = std::min(box.bottom, ClearArea::TextBottom(*text));
    // A label with no area, such as one whose text ends at its top, hides nothing.
    return box.right > box.left && box.bottom > box.top;
}

}  // namespace

float LabelsGiveWay::Opacity(const engine::GameObject* label) {
    auto* group = label ? label->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : 1.0f;
}

void LabelsGiveWay::Fade(engine::GameObject* label, bool behind, float dt) {
    if (!label) return;
    auto* group = label->GetComponent<engine::CanvasGroup>();
    if (!group) {
        // Without a group the label is fully shown already, so one is added only when a fade
        // begins.
        if (!behind) return;
        group = label->AddComponent<engine::CanvasGroup>();
    }
    const float target = behind ? kFaded : 1.0f;
    // The full way, 0.8, takes kFadeTime: a frame of 0.015 s moves alpha by 0.08. The clamp stops
    // it at the target.
    const float step = dt * (1 - kFaded) / kFadeTime;
    group->alpha += std::clamp(target - group->alpha, -step, step);
}

void LabelsGiveWay::LateUpdate() {
    BaseLevel* l = level ? level() : nullptr;
    PlayerController* player = l ? l->Player() : nullptr;
    engine::Camera* camera = engine::Camera::Main(world());
    Box character;
    const bool seen = player && camera && CharacterBox(*player, *camera, character);
    const float dt = world().time().unscaledDeltaTime();
    engine::GameObject* description = nullptr;
    if (l && l->tvLevelDesc.get()) description = l->tvLevelDesc->gameObject();
    for (engine::GameObject* label : {levelLabel.get(), description}) {
        Box box;
        Fade(label, seen && label && LabelBox(*label, box) && box.Overlaps(character), dt);
    }
}
