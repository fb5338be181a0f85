/*
 * Builds one tile per level from a template, then scrolls so that the player's progress is in
 * view. The lock and crown of every tile derive from a single number, the pass index, unless the
 * test switch opens everything. SetData creates the tiles and starts the scroll; UpdateData later
 * refreshes the same tiles without moving the list. The scroll goal is worked out in two steps:
 * ScrollTarget picks a position from the progress, and RestingPosition adjusts it to what can
 * scroll and to where rows begin.
 */
#include "game/screens/UIElement_LevelList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/TestManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/UIElement_LevelItem.h"
#include "game/screens/UrgeMore.h"

TRAPWISE_REGISTER_COMPONENT(UIElement_LevelList)

namespace {
// Without a level manager progress counts as 0: only the first level is open and none is passed.
int PassLevelIndex() {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->PassLevelIndex() : 0;
}
bool UnlockAll() {
    TestManager* test = TestManager::Instance();
    return test && test->unlockLevel;
}
}  // namespace

void UIElement_LevelList::SetData(std::shared_ptr<const LevelListConfig> levelListConfig) {
    if (!levelListConfig) {
        engine::Log::Warning("UIElement_LevelList on '" + gameObject()->Path() +
                             "': no level list to show");
    } else {
        for (int i = 0; i < int(levelListConfig->levelList.size()); ++i) {
            bool isUnlock = GetLevelUnlockStatus(i);
            bool isPassed = GetLevelPassedStatus(i);
            UIElement_LevelItem* item =
                GeneratorLevelItem(levelListConfig->levelList[size_t(i)], i, isUnlock, isPassed);
            // A tile that cannot be built keeps its place, so indices stay right.
            levelItemList.emplace_back(item);
        }
    }
    // Turned on after the tiles are made, and also when there is no list to show.
    if (UrgeMore* more = urgeMore.get()) more->gameObject()->SetActive(true);
    AutoScroll();
}

void UIElement_LevelList::UpdateData() {
    for (int i = 0; i < int(levelItemList.size()); ++i)
        if (UIElement_LevelItem* item = levelItemList[size_t(i)].get())
            item->UpdateData(GetLevelUnlockStatus(i), GetLevelPassedStatus(i));
}

// Gives the bottom edge of row p / c - 3, counted from 0, or the top padding when there is no such
// row. With 4 columns, cells 200 high, spacing 20 and padding 30, 17 passed levels make 4 rows, so
// y = 2 * 200 + 30 + 20 = 450. Up to two full rows of progress need no scroll.
std::optional<float> UIElement_LevelList::ScrollTarget(int p, int c, float h, float s, float t) {
    if (c < 1 || p <= 2 * c) return std::nullopt;
    int rows = p / c;
    float y = float(rows - 2) * h + t;
    // There is one gap fewer than rows scrolled past; the test keeps the gap count from going
    // negative.
    if (rows - 3 > 0) y += float(rows - 3) * s;
    return y;
}

void UIElement_LevelList::AutoScroll() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    engine::ScrollRect* scroll = scrollView.get();
    if (!grid || !scroll || !scroll->content()) return;
    std::optional<float> y = ScrollTarget(PassLevelIndex(), grid->constraintCount, grid->cellSize.y,
                                          grid->spacing.y, float(grid->padding.top));
    if (!y) return;
    engine::RectTransform* target = scroll->content();
    // The tiles may have just been added, and the content's height is read below, so the layout
    // has to be brought up to date first.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
    // The target can put the first row right at the top edge (9 to 11 won),
    // or lie past what can scroll, and the list springs back to wherever its
    // end puts a row: either way a row of crowns would be cut.
    const engine::RectTransform* view = scroll->viewport();
    // How far the content can move before its end meets the view's bottom; negative when
    // everything fits.
    const float room = target->size().y - (view ? view->size().y : 0.0f);
    y = RestingPosition(*y, room, grid->cellSize.y, grid->spacing.y, float(grid->padding.top),
                        CrownReach());
    // The tween's callbacks go through this reference, so they do nothing to a content object that
    // has been destroyed.
    engine::Ref<engine::RectTransform> rt = target;
    scroll_ = engine::Tween::To<float>(
                  world(), [rt] { return rt ? rt->transform().localPosition().y : 0.0f; },
                  [rt](float v) {
                      if (!rt) return;
                      engine::Vec3 p = rt->transform().localPosition();
                      rt->transform().SetLocalPosition({p.x, v, p.z});
                  },
                  *y, kScrollSeconds)
                  .SetLink(*this)
                  .SetTarget(*target);
}

float UIElement_LevelList::RestingPosition(float y, float room, float h, float s, float t,
                                           float reach) {
    // When the content is shorter than the view, the upper bound becomes 0 and the list stays at
    // its top.
    y = std::clamp(y, 0.0f, std::max(0.0f, room));
    const float pitch = h + s;
    if (pitch <= 0) return y;
    // Rows from the top: row k's cell starts t + k * pitch down the content,
    // and the row reaches from its crown to its cell's bottom.
    const int below = int(std::floor((y - t) / pitch));
    // Two rows can be cut at y: the one whose cell starts at or above it, and the next, whose
    // crown may reach up past it. With the sizes above and a reach of 25, y = 450 just clears row
    // 1, but row 2 spans 445 to 670, so the list rests at 445. The result is never larger than y,
    // so it stays within the room.
    for (int k : {below, below + 1}) {
        if (k < 0) continue;
        const float top = t + float(k) * pitch;
        if (top - reach < y && y < top + h) return std::max(0.0f, top - reach);
    }
    return y;
}

// Measured on the template, so it holds before any tile exists; a missing part gives 0.
float UIElement_LevelList::CrownReach() const {
    const UIElement_LevelItem* item = levelItemTemplate.get();
    const engine::Image* crown = item ? item->ivCrown.get() : nullptr;
    if (!crown) return 0;
    auto* cell = item->gameObject()->GetComponent<engine::RectTransform>();
    auto* art = crown->gameObject()->GetComponent<engine::RectTransform>();
    if (!cell || !art) return 0;
    const engine::Rect a = art->CanvasRect(), c = cell->CanvasRect();
    // Canvas y grows upwards, so this is crown top minus cell top, and 0 for a crown that stays
    // inside its cell.
    return std::max(0.0f, (a.y + a.height) - (c.y + c.height));
}

// A pass index of 3 opens indices 0 to 3, while only 0 to 2 count as passed: the level after the
// last one won is playable but has no crown.
bool UIElement_LevelList::GetLevelUnlockStatus(int index) const {
    return index == 0 || UnlockAll() || PassLevelIndex() >= index;
}

bool UIElement_LevelList::GetLevelPassedStatus(int index) const {
    return UnlockAll() || index < PassLevelIndex();
}

UIElement_LevelItem* UIElement_LevelList::GeneratorLevelItem(
    std::shared_ptr<const LevelConfig> levelConfig, int index, bool isUnlock, bool isPassed) {
    UIElement_LevelItem* prototype = levelItemTemplate.get();
    engine::RectTransform* parent = content.get();
    if (!prototype || !parent) {
        engine::Log::Warning("UIElement_LevelList on '" + gameObject()->Path() +
                             "': no tile template or no content to put tiles in");
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Instantiate(world(), *prototype->gameObject(), parent->gameObject());
    if (!copy) return nullptr;
    copy->SetName("LevelItem" + std::to_string(index + 1));
    // The copy is made visible whatever the template's own state is.
    copy->SetActive(true);
    auto* item = copy->GetComponent<UIElement_LevelItem>();
    // Init comes after activation and hands over the level's config. A copy without the tile
    // component yields null here, which the caller stores as an empty place.
    if (item) item->Init(std::move(levelConfig), index, isUnlock, isPassed);
    return item;
}

// Reading stops at the first reference that fails, and the later ones keep their earlier values.
bool UIElement_LevelList::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "content", content) &&
           ReadRef(reader, "levelItemTemplate", levelItemTemplate) &&
           ReadRef(reader, "urgeMore", urgeMore) && ReadRef(reader, "scrollView", scrollView) &&
           ReadRef(reader, "gridLayout", gridLayout);
}
